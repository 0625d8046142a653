// Modal dialogs laid out from a dialog template, with data exchange between members and
// controls.
#pragma once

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
    std::string GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const std::string& text);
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

    void EndDialog(int result);
    void reject() override;

private:
    void Build();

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
// and fails the exchange.
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, float& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDX_Text(CDataExchange* pDX, int id, std::string& value);
// Check box state (0 or 1).
void DDX_Check(CDataExchange* pDX, int id, int& value);
// Index of the checked radio button of the group that starts at id, -1 for none.
void DDX_Radio(CDataExchange* pDX, int id, int& value);
// Range check of the last exchanged value, on saving only.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum);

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
