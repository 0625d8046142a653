// A document with its template, message boxes, dialogs and file dialogs intercepted.
#pragma once

#include "TestFiles.h"
#include "document/QuarvelDoc.h"
#include "platform/Dialog.h"
#include "platform/DocTemplate.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

// Turns on interception of message boxes, dialogs and file dialogs before each test and turns it
// off after, so scripted drivers answer them.
class DocumentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::test::InterceptMessageBoxes(true);
        platform::test::InterceptDialogs(true);
        platform::test::InterceptFileDialogs(true);
    }
    void TearDown() override {
        platform::test::InterceptMessageBoxes(false);
        platform::test::InterceptDialogs(false);
        platform::test::InterceptFileDialogs(false);
    }
    std::vector<platform::test::ShownBox>& Boxes() { return platform::test::ShownBoxes(); }
    bool Open(const std::string& path) { return m_template.OpenDocumentFile(path); }
    // Loads a 3 x 4 x 5 Qel volume.
    void LoadSmallQel() {
        ASSERT_TRUE(Open(m_dir.Write("small.qel", QelBytes(SmallHeader(3, 4, 5)))));
        ASSERT_FALSE(m_doc.m_bEmpty);
        Boxes().clear();
    }

    CQuarvelDoc m_doc;
    // Holds the address of m_doc and is declared after it, so m_doc is already built when the
    // template is constructed.
    CSingleDocTemplate m_template{&m_doc};
    TestFolder m_dir;
};
