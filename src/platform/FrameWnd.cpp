/*
 * Builds the main window from resource tables: menus, shortcuts, icon and title. Every menu item,
 * shortcut and recent-file entry ends in SendCommand with its id. SendCommand first calls
 * GetCommandState, which runs update handlers along Route (active view, its document, this frame,
 * the application); where none of them sets the enabling, the command is enabled when some target
 * has a handler. Only then does OnCmdMsg walk the same route until a target handles the command.
 * Menus refresh when they are about to show, and tool bar buttons refresh whenever the event loop
 * is about to wait. OnCreate ties view and document together, and the destructor undoes that.
 */
#include "platform/FrameWnd.h"

#include "platform/AfxRes.h"
#include "platform/Document.h"
#include "platform/File.h"
#include "platform/MenuPrompts.h"
#include "platform/MessageBox.h"
#include "platform/Narrow.h"
#include "platform/RecentFileList.h"
#include "platform/StatusBar.h"
#include "platform/ToolBar.h"
#include "platform/View.h"
#include "platform/WinApp.h"

#include <QAbstractEventDispatcher>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QUrl>

namespace {

// Marks the menu items made from the recent-file list.
const char* const kRecentEntry = "recentEntry";

// The entry's key code with Qt's modifier bits or-ed in. An entry without modifier flags gives the
// bare key.
QKeySequence KeyOf(const platform::AccelEntry& entry) {
    int key = entry.key;
    if (entry.modifiers & platform::kAccelCtrl)
        key |= Qt::CTRL;
    if (entry.modifiers & platform::kAccelShift)
        key |= Qt::SHIFT;
    if (entry.modifiers & platform::kAccelAlt)
        key |= Qt::ALT;
    return QKeySequence(key);
}

// Each image of the icon resource is read as XPM data into one pixmap of the icon. A missing
// resource gives a null icon.
QIcon IconOf(UINT id) {
    QIcon icon;
    if (const platform::IconResource* resource = platform::FindIcon(id))
        for (const char* const* image : resource->images)
            icon.addPixmap(QPixmap(image));
    return icon;
}

// The prompt of a command: its string up to the first line feed.
std::string PromptOf(UINT id) {
    return platform::StringField(platform::LoadString(id), 0);
}

} // namespace

CFrameWnd::CFrameWnd()
    : m_pMenuPrompts(
          new CMenuPrompts([this](const QAction* item) { ShowMenuPrompt(item); }, this)) {
    // View > Toolbar and View > Status Bar share the same toggle and update handlers.
    OnCommandRange(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck);
    OnUpdateCommand(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu);
    OnUpdateCommand(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu);
    // Idle updates run each time the event loop is about to block. Without a dispatcher, tool bars
    // get none.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                &CFrameWnd::OnIdleUpdateCmdUI);
}

// The document's title callback captures this frame. Clearing it, and removing the view, keeps the
// document from reaching a destroyed frame.
CFrameWnd::~CFrameWnd() {
    if (CView* view = m_pActiveView.data())
        if (CDocument* document = view->GetDocument()) {
            document->RemoveView(view);
            document->m_titleChanged = nullptr;
        }
}

// Steps run in order: PreCreateWindow, the menu (required, so a missing menu fails), the optional
// accelerators, icon, title and size, then OnCreate.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, CCreateContext* pContext) {
    if (!PreCreateWindow())
        return FALSE;
    const platform::MenuResource* menu = platform::FindMenu(nIDResource);
    if (!menu)
        return FALSE;
    for (const platform::MenuEntry& popup : menu->popups) {
        QMenu* drop = menuBar()->addMenu(ToQt(popup.text));
        AddMenuEntries(drop, popup.children);
    }
    if (const std::vector<platform::AccelEntry>* table = platform::FindAccelerators(nIDResource))
        for (const platform::AccelEntry& entry : *table) {
            auto* shortcut = new QShortcut(KeyOf(entry), this);
            const UINT id = entry.id;
            // The id is copied into the lambda, so each shortcut sends its own command.
            connect(shortcut, &QShortcut::activated, this, [this, id] { SendCommand(id); });
        }
    setWindowIcon(IconOf(nIDResource));
    m_strTitle = platform::StringField(platform::LoadString(nIDResource), 0);
    setWindowTitle(ToQt(m_strTitle));
    // Three quarters of the primary screen's free area in each direction: 1920x1040 gives
    // 1440x780.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size() * 3 / 4);
    return OnCreate(pContext) == -1 ? FALSE : TRUE;
}

// Recurses into submenus, so each drop-down and submenu updates its items and shows prompts when
// it opens.
void CFrameWnd::AddMenuEntries(QMenu* menu, const std::vector<platform::MenuEntry>& entries) {
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
    m_pMenuPrompts->Watch(menu);
    for (const platform::MenuEntry& entry : entries) {
        if (!entry.children.empty()) {
            AddMenuEntries(menu->addMenu(ToQt(entry.text)), entry.children);
        } else if (!entry.text) {
            menu->addSeparator();
        } else {
            QAction* action = menu->addAction(ToQt(entry.text));
            // The id in the action's data is what UpdateMenu and the prompts read back.
            action->setData(entry.id);
            // The grayed flag sets only the state before the first UpdateMenu.
            action->setEnabled(!entry.grayed);
            const UINT id = entry.id;
            connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
        }
    }
}

BOOL CFrameWnd::PreCreateWindow() {
    return TRUE;
}

int CFrameWnd::OnCreate(CCreateContext* pContext) {
    // Without a context or a view factory, creation succeeds with no view. Only a factory that
    // returns null fails.
    if (!pContext || !pContext->m_pNewViewClass)
        return 0;
    CView* view = pContext->m_pNewViewClass(this);
    if (!view)
        return -1;
    setCentralWidget(view);
    m_pActiveView = view;
    if (CDocument* document = pContext->m_pCurrentDoc) {
        document->AddView(view);
        document->m_titleChanged = [this] { OnUpdateFrameTitle(); };
    }
    OnUpdateFrameTitle();
    return 0;
}

CDocument* CFrameWnd::GetActiveDocument() const {
    return m_pActiveView ? m_pActiveView->GetDocument() : nullptr;
}

void CFrameWnd::EnableDocking(unsigned align) {
    m_dockAreas = ToolBarAreas(align);
}

void CFrameWnd::DockControlBar(CToolBar* bar) {
    // The bar may dock only where it allowed before and where EnableDocking allowed.
    bar->setAllowedAreas(bar->allowedAreas() & m_dockAreas);
    bar->Dock(Qt::TopToolBarArea);
}

void CFrameWnd::FloatControlBar(CToolBar* bar, QPoint topLeft) {
    bar->Float(topLeft);
}

void CFrameWnd::AddControlBar(UINT id, QWidget* bar) {
    m_bars[id] = bar;
}

QWidget* CFrameWnd::GetControlBar(UINT id) const {
    auto it = m_bars.find(id);
    return it == m_bars.end() ? nullptr : it->second.data();
}

CCmdTarget* CFrameWnd::ViewTarget() const {
    return dynamic_cast<CCmdTarget*>(m_pActiveView.data());
}

CCmdTarget* CFrameWnd::DocumentTarget() const {
    return GetActiveDocument();
}

// The view joins the route only if it is a CCmdTarget. The frame enters through a const_cast
// because Route is const.
std::vector<CCmdTarget*> CFrameWnd::Route() const {
    std::vector<CCmdTarget*> route;
    if (CCmdTarget* view = ViewTarget())
        route.push_back(view);
    if (CCmdTarget* document = DocumentTarget())
        route.push_back(document);
    route.push_back(const_cast<CFrameWnd*>(this));
    if (CWinApp* app = AfxGetApp())
        route.push_back(app);
    return route;
}

bool CFrameWnd::OnCmdMsg(UINT id) {
    for (CCmdTarget* target : Route()) {
        // The frame uses its own tables, not OnCmdMsg, which would start this routing again and
        // never end.
        const bool handled = target == this ? DispatchOwnCommand(id) : target->OnCmdMsg(id);
        if (handled)
            return true;
    }
    return false;
}

bool CFrameWnd::OnUpdateCmdMsg(CCmdUI* pCmdUI) {
    for (CCmdTarget* target : Route()) {
        const bool handled =
            target == this ? DispatchOwnUpdate(pCmdUI) : target->OnUpdateCmdMsg(pCmdUI);
        if (handled)
            return true;
    }
    return false;
}

bool CFrameWnd::HasCommandHandler(UINT id) const {
    for (CCmdTarget* target : Route()) {
        const bool found = target == this ? HasOwnHandler(id) : target->HasCommandHandler(id);
        if (found)
            return true;
    }
    return false;
}

// For example, a command with a handler but no update handler comes out enabled, and one that no
// target handles comes out disabled.
void CFrameWnd::GetCommandState(CCmdUI* pCmdUI) {
    OnUpdateCmdMsg(pCmdUI);
    if (!pCmdUI->m_bEnableChanged)
        pCmdUI->Enable(HasCommandHandler(pCmdUI->m_nID));
}

// A disabled command returns FALSE without running, so the shortcut of a grayed item does nothing.
BOOL CFrameWnd::SendCommand(UINT id) {
    CCmdUI state(id);
    GetCommandState(&state);
    if (!state.m_bEnabled)
        return FALSE;
    // A file error that a command leaves uncaught ends the command, not the program.
    try {
        return OnCmdMsg(id) ? TRUE : FALSE;
    } catch (const CFileException& e) {
        // The error is reported, and the command counts as having run.
        platform::ReportFileError(e);
        return TRUE;
    }
}

void CFrameWnd::OnIdleUpdateCmdUI() {
    // Only bars that are CToolBars get idle updates; the status bar does not.
    for (auto& [id, bar] : m_bars)
        if (auto* toolBar = qobject_cast<CToolBar*>(bar.data()))
            toolBar->OnUpdateCmdUI();
}

void CFrameWnd::UpdateMenu(QMenu* menu) {
    UpdateRecentFileMenu(menu);
    for (QAction* action : menu->actions()) {
        // Hidden items are skipped too, such as the recent-file placeholder while files are
        // listed.
        if (action->isSeparator() || action->menu() || !action->data().isValid() ||
            !action->isVisible())
            continue;
        CCmdUI ui(action->data().toUInt());
        GetCommandState(&ui);
        action->setEnabled(ui.m_bEnabled);
        // An item is made checkable only while checked, so unchecked items show no check mark.
        const bool checked = ui.m_bCheckChanged && ui.m_nCheck != 0;
        action->setCheckable(checked);
        action->setChecked(checked);
    }
}

// The placeholder is the item with ID_FILE_MRU_FILE1 that this function did not create itself. A
// menu without one is left alone.
void CFrameWnd::UpdateRecentFileMenu(QMenu* menu) {
    QAction* placeholder = nullptr;
    for (QAction* action : menu->actions())
        if (action->data().isValid() && action->data().toUInt() == ID_FILE_MRU_FILE1 &&
            !action->property(kRecentEntry).isValid()) {
            placeholder = action;
            break;
        }
    if (!placeholder)
        return;
    // The entries of the last opening are rebuilt each time. QPointer gives null for any already
    // deleted, and deleting null does nothing.
    for (QPointer<QAction>& action : m_recentActions)
        delete action.data();
    m_recentActions.clear();
    const CRecentFileList* list = AfxGetApp() ? AfxGetApp()->m_pRecentFileList.get() : nullptr;
    const std::vector<std::string> texts = list ? list->MenuTexts() : std::vector<std::string>();
    // The placeholder shows only when the list is empty.
    placeholder->setVisible(texts.empty());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        auto* action = new QAction(QFile::decodeName(texts[i].c_str()), menu);
        // Ids are consecutive: the third entry sends ID_FILE_MRU_FILE1 + 2.
        const UINT id = ID_FILE_MRU_FILE1 + static_cast<UINT>(i);
        action->setData(id);
        action->setProperty(kRecentEntry, true);
        connect(action, &QAction::triggered, this, [this, id] { SendCommand(id); });
        menu->insertAction(placeholder, action);
        m_recentActions.push_back(action);
    }
}

void CFrameWnd::SetMessageText(const std::string& text) {
    // The text goes to the pane of ID_SEPARATOR. Without a status bar nothing happens.
    if (auto* bar = qobject_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR)))
        bar->SetPaneText(bar->CommandToIndex(ID_SEPARATOR), text);
}

void CFrameWnd::ShowMenuPrompt(const QAction* item) {
    // No item, as when leaving the menu, restores the idle text. An item without an id clears the
    // pane.
    if (!item)
        SetIdleMessage();
    else
        SetMessageText(item->data().isValid() ? PromptOf(item->data().toUInt()) : "");
}

void CFrameWnd::SetIdleMessage() {
    SetMessageText(platform::LoadString(AFX_IDS_IDLEMESSAGE));
}

void CFrameWnd::OnUpdateFrameTitle() {
    const CDocument* document = GetActiveDocument();
    // The document's title is its file's name.
    setWindowTitle(document ? PathToQt(document->GetTitle()) + ToQt(" - " + m_strTitle)
                            : ToQt(m_strTitle));
}

void CFrameWnd::DragAcceptFiles(BOOL accept) {
    setAcceptDrops(accept != FALSE);
}

void CFrameWnd::InitialUpdateFrame(bool makeVisible) {
    OnUpdateFrameTitle();
    SetIdleMessage();
    if (makeVisible)
        show();
}

std::vector<QMenu*> CFrameWnd::Menus() const {
    std::vector<QMenu*> menus;
    for (QAction* action : menuBar()->actions())
        if (action->menu())
            menus.push_back(action->menu());
    return menus;
}

namespace {

// A bar is shown where it is: a tool bar docked or in its floating window.
bool BarShown(const QWidget* bar) {
    if (const auto* toolBar = qobject_cast<const CToolBar*>(bar))
        return toolBar->IsBarVisible();
    return !bar->isHidden();
}

} // namespace

// Tool bars toggle through ShowBar, so a floating bar counts as shown. Other bars toggle by their
// hidden flag.
void CFrameWnd::OnBarCheck(UINT id) {
    QWidget* bar = GetControlBar(id);
    if (auto* toolBar = qobject_cast<CToolBar*>(bar))
        toolBar->ShowBar(!toolBar->IsBarVisible());
    else if (bar)
        bar->setVisible(bar->isHidden());
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
    QWidget* bar = GetControlBar(pCmdUI->m_nID);
    pCmdUI->Enable(bar != nullptr);
    // Checked exactly when the bar exists and is shown.
    pCmdUI->SetCheck(bar && BarShown(bar) ? 1 : 0);
}

void CFrameWnd::closeEvent(QCloseEvent* event) {
    // Closing is always accepted here.
    event->accept();
}

void CFrameWnd::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CFrameWnd::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    event->acceptProposedAction();
    raise();
    activateWindow();
    // The path's bytes from the URL's own escapes: a name that is not text survives.
    for (const QUrl& url : urls)
        if (url.isLocalFile() && AfxGetApp())
            AfxGetApp()->OpenDocumentFile(
                QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1())
                    .toStdString());
}

bool CFrameWnd::event(QEvent* event) {
    // The message pane shows the program's own prompts, not Qt's status tips.
    if (event->type() == QEvent::StatusTip)
        return true;
    return QMainWindow::event(event);
}
