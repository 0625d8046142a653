/*
 * Builds a frame around a test view and document that each register command handlers in their own
 * maps, plus an application with its own handlers. The tests check the order in which SendCommand
 * offers a command: view, then document, then frame, then application, with the first handler
 * found running. Handlers append to a shared log, cleared in SetUp, so the log shows which handler
 * ran. Further tests check that an update handler can stop a command and that showing a menu
 * refreshes its items' enabled state. They also check that a file exception from a handler is
 * shown in a box while the command still counts as handled.
 */
#include "platform/Document.h"
#include "platform/File.h"
#include "platform/FrameWnd.h"
#include "platform/MessageBox.h"
#include "platform/WinApp.h"
#include "resources/Resource.h"

#include <QMenu>
#include <gtest/gtest.h>
#include <string>

namespace {

// Shared by every handler, so the order of entries is the order of the calls.
std::string g_log;

// A view and a document that handle commands in their own maps, as the program's do.
class RoutedView : public CView, public CCmdTarget {
public:
    explicit RoutedView(QWidget* parent) : CView(parent) {
        OnCommand(ID_SLICE_UP, &RoutedView::OnSliceUp);
        OnCommand(ID_APP_ABOUT, &RoutedView::OnAbout);
        OnUpdateCommand(ID_PLANE_XY, &RoutedView::OnUpdatePlaneXY);
        // The update handler exists from the start, but the command handler for ID_TAG_SAVE is
        // added only by AddSaveHandler.
        OnUpdateCommand(ID_TAG_SAVE, &RoutedView::OnUpdateTagSave);
        OnCommand(ID_TAG_SPHERE, &RoutedView::OnTagSphere);
    }
    [[noreturn]] void OnTagSphere() {
        throw CFileException(CFileException::fileNotFound, "/no/spheres.sph");
    }
    void OnDraw(CDC*) override {}
    void OnSliceUp() { g_log += "view:up "; }
    void OnAbout() { g_log += "view:about "; }
    void OnUpdatePlaneXY(CCmdUI* ui) {
        g_log += "update:xy ";
        ui->SetCheck(1);
    }
    void OnUpdateTagSave(CCmdUI* ui) { ui->Enable(m_bSaveEnabled); }
    void OnTagSave() { g_log += "view:save "; }
    bool m_bSaveEnabled = false;

    void AddSaveHandler() { OnCommand(ID_TAG_SAVE, &RoutedView::OnTagSave); }
};

class RoutedDoc : public CDocument {
public:
    RoutedDoc() {
        OnCommand(ID_SLICE_UP, &RoutedDoc::OnSliceUp);
        OnCommand(ID_HEADER_INFORMATION, &RoutedDoc::OnHeader);
    }
    void OnSliceUp() { g_log += "doc:up "; }
    void OnHeader() { g_log += "doc:header "; }
};

class RoutedApp : public CWinApp {
public:
    RoutedApp() {
        OnCommand(ID_HEADER_INFORMATION, &RoutedApp::OnHeader);
        OnCommand(ID_APP_ABOUT, &RoutedApp::OnAbout);
    }
    void OnHeader() { g_log += "app:header "; }
    void OnAbout() { g_log += "app:about "; }
};

class FrameRouting : public ::testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        // The factory records the view the frame creates, so tests can reach it.
        CCreateContext context{[this](QWidget* parent) { return m_view = new RoutedView(parent); },
                               &m_doc};
        ASSERT_TRUE(m_frame.LoadFrame(IDR_MAINFRAME, &context));
    }
    RoutedApp m_app;
    RoutedDoc m_doc;
    RoutedView* m_view = nullptr;
    CFrameWnd m_frame;
};

// Matches items by the command id stored in their data. A missing item reads as disabled.
bool Enabled(const QMenu* menu, UINT id) {
    for (const QAction* action : menu->actions())
        if (action->data().toUInt() == id)
            return action->isEnabled();
    return false;
}

} // namespace

TEST_F(FrameRouting, ViewThenDocumentThenFrameThenApplication) {
    EXPECT_EQ(m_frame.GetActiveView(), m_view);
    EXPECT_EQ(m_view->GetDocument(), &m_doc);
    // Both the view and the document handle this command; only the view's entry should appear.
    EXPECT_TRUE(m_frame.SendCommand(ID_SLICE_UP));
    // The document is asked before the application.
    EXPECT_TRUE(m_frame.SendCommand(ID_HEADER_INFORMATION));
    // The view is asked before the application.
    EXPECT_TRUE(m_frame.SendCommand(ID_APP_ABOUT));
    EXPECT_FALSE(m_frame.SendCommand(ID_VIEW_TOOLBAR)) << "a frame without a tool bar";
    // Handled without adding to the log.
    EXPECT_TRUE(m_frame.SendCommand(ID_APP_EXIT));
    EXPECT_FALSE(m_frame.SendCommand(ID_EDIT_UNDO));
    EXPECT_EQ(g_log, "view:up doc:header view:about ");
}

TEST_F(FrameRouting, ADisabledCommandIsNotRun) {
    m_view->AddSaveHandler();
    // A handler now exists, but the update handler disables it, so nothing runs and false is
    // returned.
    EXPECT_FALSE(m_frame.SendCommand(ID_TAG_SAVE));
    m_view->m_bSaveEnabled = true;
    EXPECT_TRUE(m_frame.SendCommand(ID_TAG_SAVE));
    EXPECT_EQ(g_log, "view:save ");
}

TEST_F(FrameRouting, OpeningAMenuRunsItsUpdateHandlers) {
    QMenu* tag = m_frame.Menus().at(3);
    m_view->AddSaveHandler();
    m_view->m_bSaveEnabled = true;
    emit tag->aboutToShow();
    EXPECT_TRUE(Enabled(tag, ID_TAG_SAVE));
    m_view->m_bSaveEnabled = false;
    emit tag->aboutToShow();
    EXPECT_FALSE(Enabled(tag, ID_TAG_SAVE));
    EXPECT_FALSE(Enabled(tag, ID_TAG_LOAD)) << "no handler";
    CCmdUI xy(ID_PLANE_XY);
    m_frame.GetCommandState(&xy);
    EXPECT_EQ(xy.m_nCheck, 1);
    EXPECT_FALSE(xy.m_bEnabled) << "an update handler that only checks leaves no handler enabled";
}

TEST_F(FrameRouting, AFileErrorLeftByACommandIsReportedAndEndsOnlyTheCommand) {
    platform::test::InterceptMessageBoxes(true);
    // The exception is caught and reported, and the command still counts as handled.
    EXPECT_TRUE(m_frame.SendCommand(ID_TAG_SPHERE));
    const auto& boxes = platform::test::ShownBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Quarvel");
    EXPECT_EQ(boxes[0].icon, platform::Icon::Stop);
    EXPECT_EQ(boxes[0].text, "/no/spheres.sph was not found.");
    platform::test::InterceptMessageBoxes(false);
}
