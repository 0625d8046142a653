/*
 * Starts the application through the shell fixture and checks its menus, toolbar, status-bar
 * prompts and keys. Item brings each menu up to date with UpdateMenu before FindAction searches
 * it, so the enabled and checked states match what the frame shows. Prompts are read from
 * status-bar pane 5 after synthetic mouse moves or enter and leave events. The pane is often set
 * to "x" first so that a pane left untouched cannot pass. Dialogs and file choices are answered by
 * drivers or answers queued before the command that opens them.
 */
#include "ShellFixture.h"

#include "document/QuarvelDoc.h"
#include "resources/Resource.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

namespace {

// A menu's items as text, "-" for a separator, "[...]" around a drop-down menu's items.
std::string Describe(const QMenu* menu) {
    // Builds the description depth first, joining entries with '|' and recursing into each
    // drop-down.
    std::string text;
    for (const QAction* action : menu->actions()) {
        if (!text.empty())
            text += '|';
        if (action->isSeparator())
            text += '-';
        else if (action->menu())
            text += action->text().toStdString() + '[' + Describe(action->menu()) + ']';
        else if (action->isVisible())
            text += action->text().toStdString();
    }
    return text;
}

QAction* FindAction(const QMenu* menu, UINT id) {
    // Searches each drop-down before testing the item itself and returns the first visible item
    // whose data holds the command id, or null; an item that owns a drop-down never matches.
    for (QAction* action : menu->actions()) {
        if (action->menu())
            if (QAction* found = FindAction(action->menu(), id))
                return found;
        if (!action->menu() && action->isVisible() && action->data().toUInt() == id)
            return action;
    }
    return nullptr;
}

class ShellMenu : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(Start());
        Boxes().clear();
    }
    // The item after its menu has been opened.
    QAction* Item(UINT id) {
        // Only the top-level menus and their direct drop-downs are updated, one level deep.
        for (QMenu* menu : Frame()->Menus()) {
            Frame()->UpdateMenu(menu);
            for (QAction* a : menu->actions())
                if (a->menu())
                    Frame()->UpdateMenu(a->menu());
            if (QAction* action = FindAction(menu, id))
                return action;
        }
        return nullptr;
    }
    // Pane 5 of the status bar holds the message text.
    std::string MessagePane() { return Frame()->GetStatusBar()->GetPaneText(5); }
    // The pointer's move as the open menu receives it.
    static void MoveTo(QMenu* menu, QPoint local) {
        // The move carries both the local and the global position and no buttons, and is sent
        // straight to the menu rather than queued.
        QMouseEvent move(QEvent::MouseMove, local, menu->mapToGlobal(local), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(menu, &move);
    }
    // After a modal box no window is active: keys need the frame active.
    void Activate() {
        Frame()->activateWindow();
        QApplication::setActiveWindow(Frame());
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }
};

} // namespace

// Five menus, in order; UpdateMenu runs before each description so that hidden items drop out.
TEST_F(ShellMenu, MenusHoldTheirItemsInOrder) {
    const std::vector<QMenu*> menus = Frame()->Menus();
    ASSERT_EQ(menus.size(), 5u);
    const char* expected[][2] = {
        {"&File", "&Open...\tCtrl+O|-|&Print...\tCtrl+P|Print Pre&view|P&rint Setup...|-|"
                  "&Export[&Bitmaps|&PVL for Drishti|&ImageJ|&Crop]|-|Recent File|-|E&xit"},
        {"&Edit", "&Copy\tCtrl+C"},
        {"&View", "&Toolbar|S&tatus Bar|S&lice Bars|&Originin|-|&Slice|&Zoom|"
                  "&Contrast/Brightness"},
        {"&Tag", "&Load|&Save|&Clear|&Radius[&1|&2|&3|&4|&5|&6|&7|&8|&9|1&0|15|20|30]|&Enable|"
                 "&Disable|Sphere"},
        {"&Help", "&About Quarvel..."},
    };
    for (std::size_t i = 0; i < menus.size(); ++i) {
        EXPECT_EQ(menus[i]->title().toStdString(), expected[i][0]);
        Frame()->UpdateMenu(menus[i]);
        EXPECT_EQ(Describe(menus[i]), expected[i][1]);
    }
}

TEST_F(ShellMenu, ItemsWithoutHandlersAreDisabledAndFrameworkItemsEnabled) {
    // With no recent file, the first recent-file item is disabled; the toolbar and status bar
    // start shown and checked.
    EXPECT_FALSE(Item(ID_FILE_MRU_FILE1)->isEnabled());
    for (UINT id : {ID_FILE_OPEN, ID_FILE_PRINT_SETUP, ID_APP_EXIT, ID_VIEW_TOOLBAR,
                    ID_VIEW_STATUS_BAR, ID_APP_ABOUT})
        EXPECT_TRUE(Item(id)->isEnabled()) << id;
    EXPECT_TRUE(Item(ID_VIEW_TOOLBAR)->isChecked());
    EXPECT_TRUE(Item(ID_VIEW_STATUS_BAR)->isChecked());
    // SendCommand returns false for each command that has no handler.
    for (UINT id :
         {ID_FILE_SAVE, ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_PASTE, ID_NEXT_PANE, ID_PREV_PANE})
        EXPECT_FALSE(Frame()->SendCommand(id)) << id;
}

TEST_F(ShellMenu, BarCommandsHideAndShowTheBarsWithTheirCheckMarks) {
    // Running each command twice hides the bar and then shows it again, with the check mark
    // following.
    for (UINT id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        QWidget* bar = Frame()->GetControlBar(id);
        ASSERT_TRUE(Frame()->SendCommand(id));
        EXPECT_TRUE(bar->isHidden());
        EXPECT_FALSE(Item(id)->isChecked());
        ASSERT_TRUE(Frame()->SendCommand(id));
        EXPECT_FALSE(bar->isHidden());
        EXPECT_TRUE(Item(id)->isChecked());
    }
}

TEST_F(ShellMenu, TheItemUnderThePointerShowsItsPromptGreyedOrNot) {
    // Without a volume Print, Zoom and Recent File are greyed.
    const struct {
        UINT id;
        const char* prompt;
    } cases[] = {
        {ID_VIEW_ORIGIN_BARS, "View Origin Bars"},
        {ID_VIEW_SLICE_BARS, ""},
        {ID_TAG_LOAD, ""},
        {ID_FILE_PRINT, "Print the active document"},
        {ID_FILE_OPEN, "Open an existing document"},
        {ID_VIEW_ZOOM, "Zoom"},
        {ID_FILE_MRU_FILE1, "Open this document"},
    };
    // Greyed items still show their prompt, an empty prompt clears the pane, and hiding the menu
    // puts back "Ready".
    for (const auto& c : cases) {
        QAction* action = Item(c.id);
        ASSERT_NE(action, nullptr);
        QMenu* menu = qobject_cast<QMenu*>(action->parent());
        ASSERT_NE(menu, nullptr);
        // Setting "x" first makes a pane that the move leaves untouched fail the check.
        Frame()->SetMessageText("x");
        menu->popup(Frame()->mapToGlobal(QPoint(10, 10)));
        QApplication::processEvents();
        MoveTo(menu, menu->actionGeometry(action).center());
        EXPECT_EQ(MessagePane(), c.prompt) << c.id;
        menu->hide();
        EXPECT_EQ(MessagePane(), "Ready") << c.id;
    }
}

TEST_F(ShellMenu, ASeparatorOrAPointOffTheMenuShowsReady) {
    QMenu* file = Frame()->Menus()[0];
    file->popup(Frame()->mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    const QList<QAction*> items = file->actions();
    // items[1] is the separator after Open.
    QAction* separator = items[1];
    ASSERT_TRUE(separator->isSeparator());
    for (const QPoint away : {file->actionGeometry(separator).center(),
                              QPoint(file->width() + 20, file->height() / 2)}) {
        // A move onto Open comes before each point away, so the "Ready" that follows replaces a
        // prompt rather than lingering.
        MoveTo(file, file->actionGeometry(items[0]).center());
        EXPECT_EQ(MessagePane(), "Open an existing document");
        MoveTo(file, away);
        EXPECT_EQ(MessagePane(), "Ready");
    }
    file->hide();
}

TEST_F(ShellMenu, AClosingDropDownHandsThePaneBackToItsParentsItem) {
    QMenu* file = Frame()->Menus()[0];
    file->popup(Frame()->mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();
    QAction* exportItem = nullptr;
    // Export is the only item in File with a drop-down.
    for (QAction* action : file->actions())
        if (action->menu())
            exportItem = action;
    ASSERT_NE(exportItem, nullptr);
    file->setActiveAction(exportItem); // opens the drop-down
    QMenu* exports = exportItem->menu();
    ASSERT_TRUE(exports->isVisible());
    Frame()->SetMessageText("x");
    exports->hide();
    // Setting "x" before the hide shows the pane was rewritten for Export's empty prompt, not left
    // over.
    EXPECT_EQ(MessagePane(), ""); // "&Export" is highlighted and has no prompt
    file->hide();
    EXPECT_EQ(MessagePane(), "Ready");
}

TEST_F(ShellMenu, ToolBarHoldsTheButtonsTheirTooltipsAndPrompts) {
    CToolBar* bar = Frame()->GetToolBar();
    // The 21 entries include separators (id 0) at indexes 6 and 13.
    const UINT ids[] = {ID_FILE_OPEN,
                        ID_SCALE_OFFSET,
                        ID_EDIT_COPY,
                        ID_FILE_PRINT,
                        ID_TOOL_ZOOM,
                        ID_TOOL_CONTRAST,
                        0,
                        ID_TOOL_SLICE,
                        ID_SLICE_UP,
                        ID_SLICE_DOWN,
                        ID_PLANE_XY,
                        ID_PLANE_XZ,
                        ID_PLANE_YZ,
                        0,
                        ID_VOXEL_AVERAGE,
                        ID_TOGGLE_TAG_ENABLE,
                        ID_TOOL_SLICE_BARS,
                        ID_TOOL_ORIGIN,
                        ID_HEADER_INFORMATION,
                        ID_COPY_METADATA,
                        ID_APP_ABOUT};
    ASSERT_EQ(bar->GetCount(), 21);
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(bar->GetItemID(i), ids[i]) << i;
    const struct {
        int index;
        const char* tooltip;
        const char* prompt;
    } cases[] = {
        {0, "Open", "Open an existing document"},
        {1, "", ""},
        {2, "Copy", "Copy the selection and put it on the Clipboard"},
        {3, "Print", "Print the active document"},
        {8, "", "Slice Up"},
        {20, "About", "Display program information, version number and copyright"},
    };
    // Every button is 23 by 22; index 1 has neither a tooltip nor a prompt, and index 8 has a
    // prompt but no tooltip.
    for (const auto& c : cases) {
        QAction* action = bar->GetButtonAction(c.index);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->toolTip().toStdString(), c.tooltip) << c.index;
        QWidget* button = bar->widgetForAction(action);
        EXPECT_EQ(button->size(), QSize(23, 22));
        // Enter shows the button's prompt, and Leave puts back "Ready".
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(button, &enter);
        EXPECT_EQ(MessagePane(), c.prompt) << c.index;
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        EXPECT_EQ(MessagePane(), "Ready");
    }
}

TEST_F(ShellMenu, IdleUpdateEnablesOnlyHandledButtons) {
    CToolBar* bar = Frame()->GetToolBar();
    // After one idle update, Open and About are enabled, while the scale-offset button, which has
    // no handler, stays disabled.
    Frame()->OnIdleUpdateCmdUI();
    EXPECT_TRUE(bar->GetButtonAction(0)->isEnabled());
    EXPECT_TRUE(bar->GetButtonAction(20)->isEnabled());
    EXPECT_FALSE(bar->GetButtonAction(1)->isEnabled());
}

TEST_F(ShellMenu, AboutBoxByMenuAndByButton) {
    int shown = 0;
    auto driver = [&](CDialog& d) {
        ++shown;
        EXPECT_EQ(d.TemplateId(), IDD_ABOUTBOX);
        EXPECT_EQ(d.windowTitle(), "About Quarvel");
        EXPECT_EQ(d.GetDlgItemText(IDOK), "OK");
        QStringList texts;
        bool icon = false;
        for (const QLabel* label : d.findChildren<QLabel*>()) {
            texts << label->text();
            icon = icon || !label->pixmap().isNull();
        }
        EXPECT_TRUE(icon);
        EXPECT_TRUE(texts.contains("Quarvel Version 1.11"));
        d.ClickButton(IDOK);
        EXPECT_FALSE(d.isVisible());
    };
    // Three drivers for three showings, one from the menu and two from the toolbar button; each
    // checks the template, title, icon and version text and closes with OK.
    platform::test::QueueDialogDriver(driver);
    platform::test::QueueDialogDriver(driver);
    platform::test::QueueDialogDriver(driver);
    Item(ID_APP_ABOUT)->trigger();
    // The idle update runs before the button is triggered, bringing the toolbar up to date as in
    // IdleUpdateEnablesOnlyHandledButtons.
    Frame()->OnIdleUpdateCmdUI();
    Frame()->GetToolBar()->GetButtonAction(20)->trigger();
    Frame()->GetToolBar()->GetButtonAction(20)->trigger();
    EXPECT_EQ(shown, 3);
}

TEST_F(ShellMenu, KeysWithoutHandlersChangeNothing) {
    const std::string path = Volume("keys.qel");
    ASSERT_TRUE(m_app->OpenDocumentFile(path));
    Activate();
    const QString title = Frame()->windowTitle();
    // With a volume open, none of these keys may change the title, show a box or run a dialog.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Z, Qt::ControlModifier},    {Qt::Key_X, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier},    {Qt::Key_Backspace, Qt::AltModifier},
        {Qt::Key_Delete, Qt::ShiftModifier}, {Qt::Key_Insert, Qt::ShiftModifier},
        {Qt::Key_F6, Qt::NoModifier},        {Qt::Key_F6, Qt::ShiftModifier},
        {Qt::Key_S, Qt::ControlModifier},
    };
    for (const auto& [key, modifiers] : keys)
        QTest::keyClick(Frame(), key, modifiers);
    EXPECT_EQ(Frame()->windowTitle().toStdString(), title.toStdString());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(platform::test::DialogsRun(), 0);
}

TEST_F(ShellMenu, CtrlNKeepsTheVolumeAndGivesTheDefaultTitle) {
    ASSERT_TRUE(m_app->OpenDocumentFile(Volume("kept.qel")));
    Activate();
    // Ctrl+N gives the default title, while the document keeps its volume (m_bEmpty stays false).
    QTest::keyClick(Frame(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Frame()->windowTitle().toStdString(), "Untitled - Quarvel");
    auto* doc = static_cast<CQuarvelDoc*>(Frame()->GetActiveDocument());
    EXPECT_FALSE(doc->m_bEmpty);
}

TEST_F(ShellMenu, FileOpenUsesTheTemplatesFilter) {
    // The filter pairs each description with its patterns through '|'. NameFilters turns each pair
    // into a Qt filter, with the patterns separated by spaces and *.* becoming *.
    EXPECT_EQ(m_app->GetDocTemplate()->GetFilter(),
              "Qel Files (*.qel;*.realqel;*.rvk)|*.qel;*.realqel;*.rvk|All Files (*.*)|*.*||");
    EXPECT_EQ(platform::NameFilters(m_app->GetDocTemplate()->GetFilter()),
              QStringList({"Qel Files (*.qel *.realqel *.rvk)", "All Files (*)"}));
    // The queued answer is returned as the file chosen, and its name then appears in the frame
    // title.
    platform::test::QueueFileDialogAnswer(Volume("chosen.qel"));
    Item(ID_FILE_OPEN)->trigger();
    EXPECT_EQ(Frame()->windowTitle(), "chosen.qel - Quarvel");
}
