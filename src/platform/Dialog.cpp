/*
 * Builds modal dialogs from registered templates and moves data between dialog members and
 * controls. Build creates one Qt widget per template control, sized in dialog units, and wires its
 * signal to ClickButton, OnButtonClicked, OnEditChanged or the ControlSink callbacks. It records
 * controls with positive ids in m_items, which lookups by id go through. DoModal builds the
 * dialog, runs OnInitDialog and then exec. UpdateData runs DoDataExchange; the DDX_ and DDV_
 * helpers read or write controls, and on bad input they show a warning and throw
 * DataExchangeFailure, which UpdateData catches to focus the failing control.
 */
#include "platform/Dialog.h"

#include "core/CFormat.h"
#include "platform/File.h"
#include "platform/MainWindow.h"
#include "platform/MessageBox.h"
#include "platform/Narrow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <cmath>
#include <deque>

namespace platform {
namespace {

// Function-local statics are created on first use and hold the registry and the test hook for the
// program's lifetime.
std::map<int, DialogTemplate>& Templates() {
    static std::map<int, DialogTemplate> templates;
    return templates;
}

// The hook state: whether dialogs are intercepted, the queued drivers taken one per dialog, and
// how many dialogs ran while intercepting.
struct DialogInterception {
    bool on = false;
    std::deque<std::function<void(CDialog&)>> drivers;
    int run = 0;
};

DialogInterception& Interception() {
    static DialogInterception s;
    return s;
}

} // namespace

void RegisterDialogTemplates(const std::vector<DialogTemplate>& templates) {
    // Registering an id again overwrites its entry, including what an earlier FindDialogTemplate
    // pointer sees.
    for (const DialogTemplate& t : templates)
        Templates()[t.id] = t;
}

const DialogTemplate* FindDialogTemplate(int id) {
    auto it = Templates().find(id);
    return it == Templates().end() ? nullptr : &it->second;
}

DialogUnits DialogBaseUnits() {
    const QFontMetricsF metrics{QFont()};
    // The average width is taken over the 52 letters of the default QFont. An average of 6 px
    // gives 1.5 px per horizontal unit, and a height of 16 px gives 2 px per vertical unit.
    const double average =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 52.0;
    return {average / 4.0, metrics.height() / 8.0};
}

namespace test {

void InterceptDialogs(bool on) {
    // Switching the hook on or off also drops any queued drivers and resets the count.
    Interception().on = on;
    Interception().drivers.clear();
    Interception().run = 0;
}

void QueueDialogDriver(std::function<void(CDialog&)> driver) {
    Interception().drivers.push_back(std::move(driver));
}

int DialogsRun() {
    return Interception().run;
}

} // namespace test
} // namespace platform

CDialog::CDialog(int templateId, QWidget* parent)
    : QDialog(parent ? parent : platform::MainWindow()), m_templateId(templateId) {}

CDialog::~CDialog() = default;

void CDialog::Build() {
    // Build runs once. A template id with no registered template leaves the dialog without
    // controls or size.
    if (m_built)
        return;
    m_built = true;
    const platform::DialogTemplate* t = platform::FindDialogTemplate(m_templateId);
    if (!t)
        return;
    const platform::DialogUnits du = platform::DialogBaseUnits();
    // Rounds to the nearest pixel: 3 units at 1.5 px give 4.5, rounded to 5.
    auto px = [](double units, double scale) {
        return static_cast<int>(std::lround(units * scale));
    };
    setWindowTitle(ToQt(t->caption));
    setFixedSize(px(t->cx, du.x), px(t->cy, du.y));
    QButtonGroup* radios = nullptr;
    for (const platform::ControlTemplate& c : t->controls) {
        QWidget* w = nullptr;
        const QString text = ToQt(c.text ? c.text : "");
        const int id = c.id;
        switch (c.kind) {
        case platform::ControlKind::DefPushButton:
        case platform::ControlKind::PushButton: {
            auto* b = new QPushButton(text, this);
            // autoDefault is off on every button, so only a DefPushButton becomes the dialog's
            // default button.
            b->setAutoDefault(false);
            b->setDefault(c.kind == platform::ControlKind::DefPushButton);
            connect(b, &QPushButton::clicked, this, [this, id] { ClickButton(id); });
            w = b;
            break;
        }
        case platform::ControlKind::Edit:
            if (c.style & platform::kStyleMultiLine) {
                auto* e = new QPlainTextEdit(this);
                e->setReadOnly(c.style & platform::kStyleReadOnly);
                connect(e, &QPlainTextEdit::textChanged, this, [this, id] { OnEditChanged(id); });
                w = e;
            } else {
                auto* e = new QLineEdit(this);
                e->setReadOnly(c.style & platform::kStyleReadOnly);
                if (c.style & platform::kStyleCentre)
                    e->setAlignment(Qt::AlignCenter);
                // Number edits accept only strings of digits, so no sign or point can be typed.
                if (c.style & platform::kStyleNumber)
                    e->setValidator(
                        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), e));
                connect(e, &QLineEdit::textChanged, this, [this, id] { OnEditChanged(id); });
                w = e;
            }
            break;
        case platform::ControlKind::Static: {
            auto* l = new QLabel(text, this);
            if (c.style & platform::kStyleRight)
                l->setAlignment(Qt::AlignRight | Qt::AlignTop);
            w = l;
            break;
        }
        case platform::ControlKind::GroupBox:
            w = new QGroupBox(text, this);
            break;
        case platform::ControlKind::CheckBox: {
            auto* b = new QCheckBox(text, this);
            connect(b, &QCheckBox::clicked, this, [this, id] { OnButtonClicked(id); });
            w = b;
            break;
        }
        case platform::ControlKind::RadioButton: {
            auto* b = new QRadioButton(text, this);
            // A new exclusive group starts at the first radio button and at each one with the
            // group style. Radio buttons without that style join the current group, even across
            // other controls in between.
            if (!radios || (c.style & platform::kStyleGroup))
                radios = new QButtonGroup(this);
            radios->addButton(b);
            connect(b, &QRadioButton::clicked, this, [this, id] { OnButtonClicked(id); });
            w = b;
            break;
        }
        case platform::ControlKind::Slider:
            // Sliders and up-down controls report through Sink, which routes them to OnNotify and
            // OnSliderScroll under Guarded.
            w = new CSliderCtrl(id, c.style & platform::kStyleTicks, Sink(), this);
            break;
        case platform::ControlKind::UpDown:
            w = new CSpinButtonCtrl(id, c.style & platform::kStyleSetBuddyInt,
                                    c.style & platform::kStyleArrowKeys, Sink(), this);
            break;
        }
        if (c.style & platform::kStyleNoTabStop)
            w->setFocusPolicy(Qt::ClickFocus);
        w->setGeometry(px(c.x, du.x), px(c.y, du.y), px(c.cx, du.x), px(c.cy, du.y));
        if (c.kind == platform::ControlKind::GroupBox)
            w->lower();
        // Controls with an id of 0 or below are not recorded, so GetDlgItem cannot find them. A
        // repeated id keeps the last control.
        if (id > 0)
            m_items[id] = w;
    }
}

int CDialog::DoModal() {
    Build();
    platform::DialogInterception& hook = platform::Interception();
    const bool intercepted = hook.on;
    std::function<void(CDialog&)> driver;
    if (intercepted) {
        // The count and the driver are taken before OnInitDialog, so a dialog whose OnInitDialog
        // returns FALSE still counts and uses up its driver.
        ++hook.run;
        if (!hook.drivers.empty()) {
            driver = std::move(hook.drivers.front());
            hook.drivers.pop_front();
        }
    }
    if (!OnInitDialog())
        return IDCANCEL;
    if (intercepted) {
        // The zero-delay timer fires inside exec's event loop, once the dialog is open. A dialog
        // still visible after its driver, or with no driver, is cancelled, so a test does not wait
        // on the user.
        QTimer::singleShot(0, this, [this, driver] {
            if (driver)
                driver(*this);
            if (isVisible())
                EndDialog(IDCANCEL);
        });
    }
    return exec();
}

BOOL CDialog::OnInitDialog() {
    // By default the controls are filled from the members.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK() {
    // A failed check keeps the dialog open, with the prompt shown and the control focused.
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

void CDialog::OnButtonClicked(int) {}

void CDialog::OnEditChanged(int) {}

void CDialog::OnNotify(NMHDR*, LRESULT*) {}

void CDialog::OnSliderScroll(int, UINT, int) {}

template <class F> void CDialog::Guarded(F&& handler) {
    // Only CFileException is caught here; other exceptions pass on to the caller.
    try {
        handler();
    } catch (const CFileException& e) {
        platform::ReportFileError(e);
    }
}

platform::ControlSink CDialog::Sink() {
    platform::ControlSink sink;
    sink.notify = [this](NMHDR* header, LRESULT* result) {
        *result = 0;
        Guarded([&] { OnNotify(header, result); });
    };
    sink.scroll = [this](int id, UINT code, int position) {
        Guarded([&] { OnSliderScroll(id, code, position); });
    };
    return sink;
}

void CDialog::EndDialog(int result) {
    done(result);
}

void CDialog::reject() {
    // Escape and the window's close button reach reject. Routing them to OnCancel lets a subclass
    // treat them like the Cancel button.
    OnCancel();
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const DataExchangeFailure&) {
        // m_idLastControl names the control prepared last. Because a DDV check follows its DDX,
        // the focus goes to the value whose check failed.
        if (dx.m_idLastControl)
            GotoDlgCtrl(dx.m_idLastControl);
        return FALSE;
    }
    return TRUE;
}

QWidget* CDialog::GetDlgItem(int id) const {
    auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

std::string CDialog::GetDlgItemText(int id) const {
    QWidget* w = GetDlgItem(id);
    // An id with no control yields null from GetDlgItem, and each cast fails, so the result is an
    // empty string.
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return FromQt(e->text());
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return FromQt(e->toPlainText());
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return FromQt(b->text());
    if (auto* l = qobject_cast<QLabel*>(w))
        return FromQt(l->text());
    return {};
}

void CDialog::SetDlgItemText(int id, const std::string& text) {
    QWidget* w = GetDlgItem(id);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->setText(ToQt(text));
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        e->setPlainText(ToQt(text));
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->setText(ToQt(text));
    else if (auto* l = qobject_cast<QLabel*>(w))
        l->setText(ToQt(text));
}

void CDialog::GotoDlgCtrl(int id) {
    QWidget* w = GetDlgItem(id);
    if (!w)
        return;
    w->setFocus(Qt::OtherFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        e->selectAll();
}

int CDialog::GetFocusId() const {
    QWidget* f = focusWidget();
    // A linear scan of the recorded controls; the focus on an unrecorded widget gives 0.
    for (const auto& [id, w] : m_items)
        if (w == f)
            return id;
    return 0;
}

void CDialog::ClickButton(int id) {
    Guarded([&] {
        // IDOK and IDCANCEL go to OnOK and OnCancel; every other id goes to OnButtonClicked.
        if (id == IDOK)
            OnOK();
        else if (id == IDCANCEL)
            OnCancel();
        else
            OnButtonClicked(id);
    });
}

void CDialog::SetDlgItemInt(int id, int value, BOOL isSigned) {
    // Unsigned output shows a negative value as its wrapped value, so -1 appears as the digits of
    // UINT_MAX.
    SetDlgItemText(id,
                   isSigned ? FormatC("%d", value) : FormatC("%u", static_cast<unsigned>(value)));
}

void CDialog::CheckRadioButton(int first, int last, int check) {
    for (int id = first; id <= last; ++id)
        CheckDlgButton(id, id == check ? 1 : 0);
}

void CDialog::CheckDlgButton(int id, int check) {
    auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    if (!b)
        return;
    // An exclusive group would not let its checked button go.
    QButtonGroup* group = b->group();
    const bool exclusive = group && group->exclusive();
    if (exclusive && !check)
        group->setExclusive(false);
    // Exclusivity is lifted only around an uncheck and then restored, so a group may end with no
    // button checked.
    b->setChecked(check != 0);
    if (exclusive && !check)
        group->setExclusive(true);
}

int CDialog::IsDlgButtonChecked(int id) const {
    auto* b = qobject_cast<QAbstractButton*>(GetDlgItem(id));
    // A missing id or a control that is not a button gives 0.
    return b && b->isChecked() ? 1 : 0;
}

namespace {

std::string EditText(CDataExchange* pDX, int id) {
    // The id is recorded before reading, so a failed parse focuses this edit.
    pDX->PrepareEditCtrl(id);
    return pDX->m_pDlgWnd->GetDlgItemText(id);
}

[[noreturn]] void Prompt(CDataExchange* pDX, const std::string& text) {
    // Shows the warning, then throws DataExchangeFailure to unwind DoDataExchange back to
    // UpdateData.
    platform::AppMessageBox(text, platform::Icon::Warning);
    pDX->Fail();
}

template <typename F> void ExchangeFloat(CDataExchange* pDX, int id, F& value, int digits) {
    if (pDX->m_bSaveAndValidate) {
        const std::optional<double> parsed = ScanDoubleC(EditText(pDX, id));
        if (!parsed)
            Prompt(pDX, "Enter a number.");
        // The parsed double is narrowed to F, so a float member keeps only float precision.
        value = static_cast<F>(*parsed);
    } else {
        pDX->PrepareEditCtrl(id);
        // 6 digits for float and 15 for double: 0.1f shows as 0.1, and 1234567.0 with 6 digits
        // shows as 1.23457e+06.
        pDX->m_pDlgWnd->SetDlgItemText(id, FormatC("%.*g", digits, static_cast<double>(value)));
    }
}

} // namespace

void DDX_Text(CDataExchange* pDX, int id, int& value) {
    if (pDX->m_bSaveAndValidate) {
        const std::optional<int> parsed = ScanIntSaturatedC(EditText(pDX, id));
        // A text that ScanIntSaturatedC cannot read fails the exchange with the integer prompt.
        if (!parsed)
            Prompt(pDX, "Enter an integer.");
        value = *parsed;
    } else {
        pDX->PrepareEditCtrl(id);
        pDX->m_pDlgWnd->SetDlgItemText(id, FormatC("%d", value));
    }
}

void DDX_Text(CDataExchange* pDX, int id, float& value) {
    ExchangeFloat(pDX, id, value, 6);
}

void DDX_Text(CDataExchange* pDX, int id, double& value) {
    ExchangeFloat(pDX, id, value, 15);
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value) {
    if (pDX->m_bSaveAndValidate) {
        // Text is taken as typed, with no check; an empty edit gives an empty string.
        value = EditText(pDX, id);
    } else {
        pDX->PrepareEditCtrl(id);
        pDX->m_pDlgWnd->SetDlgItemText(id, value);
    }
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
    // The id is recorded even for check boxes, so a following range check focuses this control. A
    // missing control leaves the value unchanged.
    pDX->PrepareCtrl(id);
    auto* b = qobject_cast<QAbstractButton*>(pDX->m_pDlgWnd->GetDlgItem(id));
    if (!b)
        return;
    if (pDX->m_bSaveAndValidate)
        value = b->isChecked() ? 1 : 0;
    else
        b->setChecked(value != 0);
}

void DDX_Radio(CDataExchange* pDX, int id, int& value) {
    pDX->PrepareCtrl(id);
    auto* first = qobject_cast<QAbstractButton*>(pDX->m_pDlgWnd->GetDlgItem(id));
    if (!first || !first->group())
        return;
    const QList<QAbstractButton*> buttons = first->group()->buttons();
    if (pDX->m_bSaveAndValidate) {
        // Indexes follow the group's button list. If none is checked, -1 is kept; if several are
        // checked, the last one wins.
        value = -1;
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->isChecked())
                value = i;
    } else {
        for (int i = 0; i < buttons.size(); ++i)
            buttons[i]->setChecked(i == value);
    }
}

void DDX_Slider(CDataExchange* pDX, int id, int& value) {
    // A missing or different control leaves the value unchanged in both directions.
    pDX->PrepareCtrl(id);
    auto* slider = pDX->m_pDlgWnd->GetDlgControl<CSliderCtrl>(id);
    if (!slider)
        return;
    if (pDX->m_bSaveAndValidate)
        value = slider->GetPos();
    else
        slider->SetPos(value);
}

void DDV_MinMaxUInt(CDataExchange* pDX, unsigned value, unsigned minimum, unsigned maximum) {
    // Loading never checks. Saving out of range shows a prompt naming the bounds and throws, and
    // UpdateData then focuses the last prepared control.
    if (!pDX->m_bSaveAndValidate || (value >= minimum && value <= maximum))
        return;
    Prompt(pDX, FormatC("Enter an integer between %u and %u.", minimum, maximum));
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum) {
    // With minimum 1, maximum 10 and value 0, saving shows "Enter an integer between 1 and 10."
    // and fails the exchange.
    if (!pDX->m_bSaveAndValidate || (value >= minimum && value <= maximum))
        return;
    Prompt(pDX, FormatC("Enter an integer between %d and %d.", minimum, maximum));
}
