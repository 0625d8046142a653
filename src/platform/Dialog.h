// Modal dialogs laid out from a dialog template, with data exchange between members and
// controls.
#pragma once

#include "platform/DialogControls.h"
#include "platform/DialogTemplate.h"
#include "platform/Types.h"

#include <QDialog>
#include <functional>
#include <map>
#include <string>

class CDataExchange;

class CDialog : public QDialog {
    Q_OBJECT
public:
    // The template is looked up among the registered ones; no parent means the main window.
    explicit CDialog(int templateId, QWidget* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally; IDOK or IDCANCEL.
    int DoModal();

    // Moves data: FALSE members to controls, TRUE controls to members with checks. FALSE
    // when a check failed (the prompt has been shown and the control focused).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    QWidget* GetDlgItem(int id) const;
    // The control as its own class (CSliderCtrl, CSpinButtonCtrl, ...), or null.
    template <class T> T* GetDlgControl(int id) const { return dynamic_cast<T*>(GetDlgItem(id)); }
    std::string GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const std::string& text);
    // The value as "%d" (signed) or "%u".
    void SetDlgItemInt(int id, int value, BOOL isSigned = TRUE);
    // Checks the button check of the buttons first..last and unchecks the others; a check
    // outside first..last unchecks them all.
    void CheckRadioButton(int first, int last, int check);
    void CheckDlgButton(int id, int check);
    int IsDlgButtonChecked(int id) const;
    // Focuses a control; an edit gets its whole text selected.
    void GotoDlgCtrl(int id);
    // The identifier of the control that holds the dialog's focus, or 0.
    int GetFocusId() const;
    // Clicks a button as the user would.
    void ClickButton(int id);

    int TemplateId() const { return m_templateId; }

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    // A click on a button other than OK and Cancel, or a check box / radio button.
    virtual void OnButtonClicked(int id);
    // The text of an edit was changed by the user or by SetDlgItemText.
    virtual void OnEditChanged(int id);
    // A control's notification (NM_RELEASEDCAPTURE, UDN_DELTAPOS with an NMUPDOWN, ...); the
    // result starts at 0.
    virtual void OnNotify(NMHDR* pNMHDR, LRESULT* pResult);
    // A slider moved: its scroll code and its new position.
    virtual void OnSliderScroll(int id, UINT code, int position);

    void EndDialog(int result);
    void reject() override;

private:
    void Build();
    platform::ControlSink Sink();
    // Runs a handler of the user's action; a file exception that escapes it is reported in
    // the framework's error box and the dialog stays open.
    template <class F> void Guarded(F&& handler);

    int m_templateId;
    bool m_built = false;
    std::map<int, QWidget*> m_items;
};

using CDialogEx = CDialog;

// Thrown by a failed check inside DoDataExchange; caught by UpdateData.
struct DataExchangeFailure {};

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate)
        : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    // Remembers the edit being exchanged, for the focus after a failed check.
    void PrepareEditCtrl(int id) { m_idLastControl = id; }
    void PrepareCtrl(int id) { m_idLastControl = id; }
    [[noreturn]] void Fail() { throw DataExchangeFailure{}; }

    CDialog* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    int m_idLastControl = 0;
};

// Integer, float, double and text exchange with edits; a bad text shows the standard prompt
// and fails the exchange. Digits too many for an int give INT_MAX or INT_MIN, which a range
// check that follows refuses with its own prompt.
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, float& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDX_Text(CDataExchange* pDX, int id, std::string& value);
// Check box state (0 or 1).
void DDX_Check(CDataExchange* pDX, int id, int& value);
// Index of the checked radio button of the group that starts at id, -1 for none.
void DDX_Radio(CDataExchange* pDX, int id, int& value);
// Slider position.
void DDX_Slider(CDataExchange* pDX, int id, int& value);
// Range check of the last exchanged value, on saving only.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum);
// The same check on the value taken as unsigned: a negative value fails it.
void DDV_MinMaxUInt(CDataExchange* pDX, unsigned value, unsigned minimum, unsigned maximum);

namespace platform {

// Registers the templates the program's dialogs are built from.
void RegisterDialogTemplates(const std::vector<DialogTemplate>& templates);
const DialogTemplate* FindDialogTemplate(int id);

// Pixels of a dialog-unit rectangle in the dialog font: a quarter of the average character
// width across, an eighth of the character height down.
struct DialogUnits {
    double x, y;
};
DialogUnits DialogBaseUnits();

namespace test {

// While intercepting, every modal dialog runs the next queued driver once it is open; the
// driver sets texts, clicks buttons and checks focus. A dialog still open when its driver
// returns, or one with no driver queued, is cancelled.
void InterceptDialogs(bool on);
void QueueDialogDriver(std::function<void(CDialog&)> driver);
int DialogsRun();

} // namespace test
} // namespace platform
