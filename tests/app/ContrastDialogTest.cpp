/*
 * Runs the view's contrast dialog, with queued drivers, on a uniform 4 by 4 by 2 volume of grey
 * 100. It checks live repaints and what OK and Cancel keep. It also covers the level spin and
 * typed-level checks, reset, and loading palette files of several lengths. Drawn reads pixel (0,
 * 0) after asserting the view has already painted. Ramp gives the expected colour of grey 100 from
 * BuildGreyRamp. LutFile writes palette files of any length.
 */
#include "ViewFixture.h"

#include "core/Palette.h"
#include "platform/FileDialog.h"
#include "resources/Resource.h"
#include "view/ContrastDialog.h"

#include <QAbstractButton>
#include <QTest>

namespace {

// Every voxel has this value, so any drawn pixel shows palette entry 100.
constexpr unsigned char kGrey = 100;

class ContrastDialog : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        // Slice bars are off so the pixel read shows only the volume's colour.
        m_view.m_bSliceBars = FALSE;
        LoadUniform(4, 4, 2, kGrey);
    }
    // The colour of the volume's grey as the view now draws it, painted before the call.
    unsigned Drawn() {
        EXPECT_FALSE(m_view.HasInvalidArea());
        return Pixel(Render(), 0, 0);
    }
    static unsigned Ramp(int level, int contrast, bool negative) {
        RGBQUAD palette[256];
        BuildGreyRamp(palette, level, contrast, negative);
        const RGBQUAD e = palette[kGrey];
        // Packs entry 100 as 0xRRGGBB for comparison with the pixel.
        return (e.rgbRed << 16) | (e.rgbGreen << 8) | e.rgbBlue;
    }
    // A palette file whose entry i is (red i, green 255 - i, blue 7) and extra bytes of 0xFF.
    std::string LutFile(std::size_t length) {
        std::vector<unsigned char> bytes(length, 0xFF);
        // The file holds 256 reds, then 256 greens, then 256 blues. For entry 100, byte 100 is red
        // 100, byte 356 is green 511 - 356 = 155, and byte 612 is blue 7.
        for (std::size_t i = 0; i < 768 && i < length; ++i)
            bytes[i] = i < 256 ? i : i < 512 ? 511 - i : 7;
        return m_dir.Write("p" + std::to_string(length) + ".lut", bytes);
    }
    static void Spin(CDialog& d, int direction) {
        d.GetDlgControl<CSpinButtonCtrl>(IDC_BRIGHTNESS_SPIN)->Step(direction);
    }
    static void ClickNegative(CDialog& d) {
        qobject_cast<QAbstractButton*>(d.GetDlgItem(IDC_NEGATIVE))->click();
    }
    void Run(std::function<void(CDialog&)> driver) {
        platform::test::QueueDialogDriver(std::move(driver));
        m_view.OnContrastBrightness();
    }
};

// Entry 100 of a full palette file: red 100, green 155, blue 7.
constexpr unsigned kLutColour = (kGrey << 16) | ((255 - kGrey) << 8) | 7;

} // namespace

// The slider runs from 0 to 7. Dragging it sets the contrast, marks the palette dirty and repaints
// at once. Two spins raise level 128 to 130. The negative box applies live too. OK keeps all of
// it.
TEST_F(ContrastDialog, LiveChangesRepaintAndOkKeepsThem) {
    Run([&](CDialog& d) {
        EXPECT_EQ(d.TemplateId(), IDD_CONTRAST);
        EXPECT_EQ(d.GetDlgItemText(IDC_BRIGHTNESS), "128");
        auto* slider = d.GetDlgControl<CSliderCtrl>(IDC_CONTRAST_SLIDER);
        EXPECT_EQ(slider->GetRangeMax(), 7);
        slider->DragTo(3);
        EXPECT_EQ(m_view.m_nContrast, 3);
        EXPECT_TRUE(m_view.m_bPaletteDirty);
        EXPECT_EQ(Drawn(), Ramp(128, 3, false));
        Spin(d, +1);
        Spin(d, +1);
        EXPECT_EQ(m_view.m_nLevel, 130);
        EXPECT_EQ(d.GetDlgItemText(IDC_BRIGHTNESS), "130");
        EXPECT_EQ(Drawn(), Ramp(130, 3, false));
        ClickNegative(d);
        EXPECT_TRUE(m_view.m_bNegative);
        EXPECT_EQ(Drawn(), Ramp(130, 3, true));
        d.ClickButton(IDOK);
    });
    EXPECT_EQ(m_view.m_nContrast, 3);
    EXPECT_EQ(m_view.m_nLevel, 130);
    EXPECT_TRUE(m_view.m_bNegative);
    EXPECT_EQ(Drawn(), Ramp(130, 3, true));
    EXPECT_TRUE(m_view.m_bPaletteDirty); // stays set
}

// Cancel puts back level 90, contrast 1, negative off and palette use off. The loaded table stays
// in m_pLut because it was written there directly. In the second run palette use was already on,
// so after Cancel the newly loaded table is what is drawn.
TEST_F(ContrastDialog, CancelRestoresEverythingButTheColourTable) {
    m_view.m_nLevel = 90;
    m_view.m_nContrast = 1;
    const std::string lut = LutFile(768);
    platform::test::QueueFileDialogAnswer(lut);
    Run([&](CDialog& d) {
        d.GetDlgControl<CSliderCtrl>(IDC_CONTRAST_SLIDER)->DragTo(6);
        Spin(d, -1);
        ClickNegative(d);
        d.ClickButton(IDC_COLOUR);
        EXPECT_TRUE(m_view.m_bUseLut);
        EXPECT_EQ(Drawn(), kLutColour);
        d.ClickButton(IDCANCEL);
    });
    EXPECT_EQ(m_view.m_nLevel, 90);
    EXPECT_EQ(m_view.m_nContrast, 1);
    EXPECT_FALSE(m_view.m_bNegative);
    EXPECT_FALSE(m_view.m_bUseLut);
    EXPECT_EQ(Drawn(), Ramp(90, 1, false));
    EXPECT_EQ(m_view.m_pLut[kGrey].rgbGreen, 255 - kGrey); // kept, unused

    // With the palette on before, Cancel shows the newly loaded table.
    m_view.m_bUseLut = TRUE;
    for (int i = 0; i < 256; ++i)
        m_view.m_pLut[i] = {0, 0, 0, 0};
    platform::test::QueueFileDialogAnswer(lut);
    Run([&](CDialog& d) {
        d.ClickButton(IDC_COLOUR);
        d.ClickButton(IDCANCEL);
    });
    EXPECT_TRUE(m_view.m_bUseLut);
    EXPECT_EQ(Drawn(), kLutColour);
}

// Spinning up from 254 stops at 255, and spinning down from 1 stops at 0. A typed 40 leaves the
// view at 255. The down arrow then sets the view to 254 while the box shows 39, and OK takes 39
// from the box.
TEST_F(ContrastDialog, SpinHoldsTheLevelAndStepsFromTheDialogsOwnLevel) {
    m_view.m_nLevel = 254;
    Run([&](CDialog& d) {
        for (int i = 0; i < 4; ++i)
            Spin(d, +1);
        EXPECT_EQ(m_view.m_nLevel, 255);
        EXPECT_EQ(d.GetDlgItemText(IDC_BRIGHTNESS), "255");
        // A typed level is not taken up live: the arrow steps the dialog's own level.
        d.SetDlgItemText(IDC_BRIGHTNESS, "40");
        EXPECT_EQ(m_view.m_nLevel, 255);
        Spin(d, -1);
        EXPECT_EQ(m_view.m_nLevel, 254);
        EXPECT_EQ(d.GetDlgItemText(IDC_BRIGHTNESS), "39"); // the spin stepped the typed text
        d.ClickButton(IDOK);
    });
    EXPECT_EQ(m_view.m_nLevel, 39);
    EXPECT_EQ(Drawn(), Ramp(39, 0, false));

    m_view.m_nLevel = 1;
    Run([&](CDialog& d) {
        for (int i = 0; i < 3; ++i)
            Spin(d, -1);
        EXPECT_EQ(m_view.m_nLevel, 0);
        d.ClickButton(IDOK);
    });
    EXPECT_EQ(m_view.m_nLevel, 0);
}

// Text that is not a number gets the integer prompt. Out-of-range values get the range prompt,
// including ones too large for an int. Each prompt keeps the dialog open with focus on the box,
// and a valid 200 is then accepted.
TEST_F(ContrastDialog, OkChecksTheTypedLevel) {
    const struct {
        const char* text;
        const char* prompt;
    } cases[] = {{"abc", "Enter an integer."},
                 {"256", "Enter an integer between 0 and 255."},
                 {"-1", "Enter an integer between 0 and 255."},
                 {"99999999999", "Enter an integer between 0 and 255."},
                 {"-99999999999", "Enter an integer between 0 and 255."}};
    for (const auto& c : cases) {
        Boxes().clear();
        Run([&](CDialog& d) {
            d.SetDlgItemText(IDC_BRIGHTNESS, c.text);
            d.ClickButton(IDOK);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.GetFocusId(), IDC_BRIGHTNESS);
            d.SetDlgItemText(IDC_BRIGHTNESS, "200");
            EXPECT_EQ(m_view.m_nLevel, 128); // typing changes nothing live
            d.ClickButton(IDOK);
        });
        ASSERT_EQ(Boxes().size(), 1u) << c.text;
        EXPECT_EQ(Boxes()[0].text, c.prompt);
        EXPECT_EQ(Boxes()[0].caption, "Quarvel");
        EXPECT_EQ(m_view.m_nLevel, 200);
        m_view.m_nLevel = 128;
    }
}

// Reset sets contrast 0, level 128 and palette off, and keeps the negative box checked.
TEST_F(ContrastDialog, ResetKeepsTheNegativeAndSwitchesThePaletteOff) {
    m_view.m_bNegative = TRUE;
    m_view.m_nContrast = 4;
    m_view.m_nLevel = 10;
    m_view.m_bUseLut = TRUE;
    Run([&](CDialog& d) {
        d.ClickButton(IDC_RESET);
        EXPECT_EQ(m_view.m_nContrast, 0);
        EXPECT_EQ(m_view.m_nLevel, 128);
        EXPECT_FALSE(m_view.m_bUseLut);
        EXPECT_EQ(d.GetDlgControl<CSliderCtrl>(IDC_CONTRAST_SLIDER)->GetPos(), 0);
        EXPECT_EQ(d.GetDlgItemText(IDC_BRIGHTNESS), "128");
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_NEGATIVE), 1);
        EXPECT_EQ(Drawn(), Ramp(128, 0, true));
        d.ClickButton(IDOK);
    });
    EXPECT_TRUE(m_view.m_bNegative);
    EXPECT_EQ(m_view.m_nLevel, 128);
}

// The one request is an open dialog using the pipe-separated filter, "lut" as the default
// extension and no initial name.
TEST_F(ContrastDialog, ColourOpensLutFilesAndAddsTheirExtension) {
    Run([&](CDialog& d) {
        d.ClickButton(IDC_COLOUR); // cancelled
        d.ClickButton(IDCANCEL);
    });
    const auto& requests = platform::test::FileDialogRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].save);
    EXPECT_EQ(requests[0].filter, "Colour palette files (*.lut)|*.lut|All files (*.*)|*.*||");
    EXPECT_EQ(requests[0].defaultExtension, "lut"); // typing "hot" finds hot.lut
    EXPECT_EQ(requests[0].initialName, "");
}

// 768 and 1024 bytes both give the full colour, so bytes past 768 are ignored. A 400-byte file has
// greens up to entry 143 but no blues. A 300-byte file has greens only up to entry 43. An empty
// file gives black. Missing bytes count as zero.
TEST_F(ContrastDialog, ColourPaletteFilesOfAnyLength) {
    const struct {
        std::size_t length;
        unsigned colour;
    } cases[] = {{768, kLutColour},
                 {1024, kLutColour},
                 {400, kGrey << 16 | (255 - kGrey) << 8},
                 {300, kGrey << 16},
                 {0, 0}};
    for (const auto& c : cases) {
        platform::test::QueueFileDialogAnswer(LutFile(c.length));
        Run([&](CDialog& d) {
            d.ClickButton(IDC_COLOUR);
            EXPECT_EQ(Drawn(), c.colour) << c.length;
            // With the palette on, level and negative change but the picture does not.
            Spin(d, +1);
            ClickNegative(d);
            EXPECT_EQ(Drawn(), c.colour);
            d.ClickButton(IDOK);
        });
        EXPECT_TRUE(m_view.m_bUseLut);
        EXPECT_EQ(m_view.m_nLevel, 129);
        EXPECT_TRUE(m_view.m_bNegative);
        m_view.m_nLevel = 128;
        m_view.m_bNegative = FALSE;
    }
    // A slider release switches back to the grey ramp.
    Run([&](CDialog& d) {
        d.GetDlgControl<CSliderCtrl>(IDC_CONTRAST_SLIDER)->DragTo(2);
        EXPECT_FALSE(m_view.m_bUseLut);
        EXPECT_EQ(Drawn(), Ramp(128, 2, false));
        d.ClickButton(IDOK);
    });
}

// A missing file shows one stop-icon box naming the path and leaves the dialog open with palette
// use off. The second Colour click finds its file dialog cancelled.
TEST_F(ContrastDialog, UnreadablePaletteFileChangesNothingAndTheDialogStaysOpen) {
    platform::test::QueueFileDialogAnswer(m_dir.Path("missing.lut"));
    Run([&](CDialog& d) {
        d.ClickButton(IDC_COLOUR);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(m_view.m_bUseLut);
        EXPECT_EQ(Drawn(), Ramp(128, 0, false));
        d.ClickButton(IDC_COLOUR); // the file dialog cancelled
        d.ClickButton(IDOK);
    });
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, m_dir.Path("missing.lut") + " was not found.");
    EXPECT_EQ(Boxes()[0].icon, platform::Icon::Stop);
    EXPECT_FALSE(m_view.m_bUseLut);
}

// Each arrow key moves the slider by one and End moves it to 7, each applied live. So after Left
// the contrast is 6.
TEST_F(ContrastDialog, SliderKeysApplyTheContrastAsTheyMoveIt) {
    Run([&](CDialog& d) {
        auto* slider = d.GetDlgControl<CSliderCtrl>(IDC_CONTRAST_SLIDER);
        QTest::keyClick(slider, Qt::Key_Right);
        QTest::keyClick(slider, Qt::Key_Right);
        EXPECT_EQ(m_view.m_nContrast, 2);
        QTest::keyClick(slider, Qt::Key_End);
        EXPECT_EQ(m_view.m_nContrast, 7);
        QTest::keyClick(slider, Qt::Key_Left);
        EXPECT_EQ(Drawn(), Ramp(128, 6, false));
        d.ClickButton(IDOK);
    });
    EXPECT_EQ(m_view.m_nContrast, 6);
}
