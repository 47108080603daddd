// The annotation palette worked as an engineer works it: opened once by
// COM_BZ, each kind button showing its page at its height under its title
// and typing its sub-command, the pages' defaults, the elevation read into
// the text that will be written, the unit change, the leader and section
// texts split, the mark-style and circle buttons, Esc doing nothing, the
// number fields, message 3333; and a picture of each page.
#include "annotation_fixture.h"

#include <afxwin.h>

#include "rovadad/module/AnnotationModule.h"
#include "rovadad/palette/AnnotationPalette.h"
#include "rovadad/palette/PaletteState.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/testing.h"

namespace {

// Works on the open palette that the base fixture supplies. The helpers read the live window by
// control id, so an expectation sees what the user would see, while Palette() gives the settings
// behind it.
class PaletteTest : public OpenPaletteTest {
protected:

    int windowHeight() const {
        CRect r;
        palette->GetWindowRect(&r);
        return r.Height();
    }
    // A control that does not exist counts as hidden. enabled() makes no such check, so it may be
    // asked only about ids the palette has.
    bool visible(int id) const { return palette->GetDlgItem(id) && palette->GetDlgItem(id)->IsWindowVisible(); }
    bool enabled(int id) const { return palette->GetDlgItem(id)->IsWindowEnabled(); }
    std::string text(int id) const { return palette->ControlText(id).GetString(); }
    std::string title() const {
        CString t;
        palette->GetWindowText(t);
        return t.GetString();
    }
    // Reads the elevation with the palette's own reader; "" when refused.
    std::string elevationOf(const std::string& typed, const char* decimals = nullptr) {
        // The text is put straight into the field. The decimals are selected only when given; with
        // nullptr the choice of an earlier call or run stays in force, so the order of calls
        // within a test matters.
        palette->SetControlText(1011, typed.c_str());
        if (decimals) run(std::string("@select 1034 ") + decimals + "\n");
        // A refused value and a text that is really empty both come back as "", so a test that
        // needs to tell them apart must also look at the alert.
        return palette->ReadElevationSettings() ? Palette().elevationText.GetString() : "";
    }

};

}  // namespace

TEST_F(PaletteTest, OpensOnTheElevationPageWithItsDefaults) {
    EXPECT_EQ(title(), "标高标注──Vaelmor软件");
    EXPECT_EQ(windowHeight(), 365);
    EXPECT_EQ(Palette().shownKind, 1);
    // The first page is shown without its button having been pressed, so shownKind is 1 while no
    // kind is active yet.
    EXPECT_EQ(Palette().activeKind, 0);
    EXPECT_EQ(text(1011), "3.5");
    EXPECT_EQ(text(1010), "0");
    EXPECT_EQ(text(1013), "m");
    EXPECT_EQ(text(1057), "0,0");
    EXPECT_FALSE(palette->IsChecked(1050));
    EXPECT_TRUE(visible(1011));
    EXPECT_FALSE(visible(1025));
    EXPECT_EQ(palette->m_moduleFolder, RovadadGlobals().moduleFolder);
    // A second COM_BZ changes nothing.
    run("COM_BZ\n");
    EXPECT_EQ(RovadadGlobals().annotationPalette, palette);
    EXPECT_EQ(palette->SendMessage(3333, 0, 0), 1);
}

TEST_F(PaletteTest, EachKindShowsItsPageAtItsHeightAndTypesItsSubCommand) {
    struct Case {
        int kind;
        int height;
        const char* title;
        int shownControl;
        int hiddenControl;
        int activeKind;     // what the button leaves in activeKind
    };
    // The order of the rows matters. Kind 1 comes last because the palette opens on it, so its row
    // is a real change of page. Kinds 13 and 14 expect 12 in activeKind because that is what row
    // 12 left there; moved elsewhere, they would need another number.
    const Case cases[] = {
        {2, 285, "拉出单线标注1──Vaelmor软件", 1025, 1011, 2},  {3, 285, "拉出单线标注2──Vaelmor软件", 1066, 1029, 3},
        {4, 275, "沿线斜标──Vaelmor软件", 1046, 1025, 4},       {5, 365, "拉出多线标注──Vaelmor软件", 1029, 1066, 5},
        {6, 275, "底划式标注──Vaelmor软件", 1032, 1046, 6},     {7, 391, "圆圈式标注1──Vaelmor软件", 1076, 1079, 7},
        {8, 391, "圆圈式标注2──Vaelmor软件", 3474, 1049, 8},    {9, 375, "圆圈式标注3──Vaelmor软件", 1049, 1076, 9},
        {10, 275, "坐标标注──Vaelmor软件", 1057, 1040, 10},     {11, 265, "剖面符号──Vaelmor软件", 1040, 1057, 11},
        {12, 220, "地皮符号──Vaelmor软件", 3400, 1011, 12},     {13, 220, "大括号标注──Vaelmor软件", 3412, 1084, 12},
        {14, 247, "箭头标注──Vaelmor软件", 1084, 1040, 12},     {1, 365, "标高标注──Vaelmor软件", 1034, 1084, 1},
    };
    for (const Case& c : cases) {
        clearPrinted();
        // The elevation and leader commands wait for a point: Esc ends them.
        ASSERT_TRUE(run("@click " + std::to_string(3399 + c.kind) + "\nESC\n")) << c.kind << printed();
        EXPECT_EQ(Palette().shownKind, c.kind);
        EXPECT_EQ(windowHeight(), c.height) << c.kind;
        EXPECT_EQ(title(), c.title) << c.kind;
        EXPECT_TRUE(visible(c.shownControl)) << c.kind;
        EXPECT_FALSE(visible(c.hiddenControl)) << c.kind;
        EXPECT_EQ(Palette().activeKind, c.activeKind) << c.kind << " (braces and arrows leave it)";
        EXPECT_FALSE(shows("Unknown command")) << c.kind << printed();
    }
}

TEST_F(PaletteTest, APagesDefaultsComeBackOnlyWhenAnotherPageWasShown) {
    // Button ids are 3399 plus the kind, so 3404 is kind 5. The palette opened on kind 1, so this
    // click changes the page and fills in its defaults.
    run("@click 3404\n");
    EXPECT_EQ(text(1029), "A1\r\nA2\r\nA3");
    EXPECT_EQ(text(1062), "0.4");
    EXPECT_TRUE(palette->IsChecked(1014));
    EXPECT_TRUE(enabled(1015));
    palette->SetControlText(1029, "B1");
    run("@click 3404\n");  // the kind already shown keeps its values
    EXPECT_EQ(text(1029), "B1");
    // The detour over kind 3 makes kind 5 a newly shown page again, which is what replaces B1 by
    // the defaults.
    run("@click 3402\n@click 3404\n");
    EXPECT_EQ(text(1029), "A1\r\nA2\r\nA3");
    // Kind 3 takes several starts only; kind 2 one.
    run("@click 3402\n");
    EXPECT_TRUE(palette->IsChecked(1015));
    EXPECT_FALSE(enabled(1014));
    EXPECT_EQ(text(1066), "0.4");
    run("@click 3401\n");
    EXPECT_TRUE(palette->IsChecked(1014));
    EXPECT_FALSE(enabled(1015));
    EXPECT_TRUE(palette->IsChecked(1022));
    run("@click 3406\n");
    EXPECT_EQ(text(1037), "A");
    EXPECT_EQ(text(1076), "9");
    EXPECT_TRUE(palette->IsChecked(1035));
    EXPECT_FALSE(enabled(1052));
    run("@click 3408\n");
    EXPECT_EQ(text(1049), "A1\r\nA2\r\nA3");
    EXPECT_EQ(text(1079), "9");
    run("@click 3405\n");
    EXPECT_EQ(text(1030), "A-A");
    EXPECT_EQ(text(1032), "30");
    run("@click 3413\n");
    EXPECT_EQ(text(1084), "2.5");
    // The default has to reach the member as well as the field.
    EXPECT_DOUBLE_EQ(palette->arrowLength, 2.5);
}

TEST_F(PaletteTest, TheElevationIsReadIntoTheTextThatWillBeWritten) {
    EXPECT_EQ(elevationOf("3.5"), "3.5");  // no decimals chosen
    // Surplus decimals are cut, not rounded: 3.456 at two places gives 3.45, where rounding would
    // give 3.46.
    EXPECT_EQ(elevationOf("3.456", "0.00"), "3.45");
    EXPECT_EQ(elevationOf("3", "0.0"), "3.0");
    // The choice "0" neither cuts nor pads: 3.55 keeps its fraction here, and -2 below gets no
    // point.
    EXPECT_EQ(elevationOf("3.55", "0"), "3.55");
    EXPECT_EQ(elevationOf("2", "0.000"), "2.000");
    EXPECT_EQ(elevationOf(" -2 ", "0"), "-2");
    EXPECT_DOUBLE_EQ(Palette().elevationValue, -2);
    run("@select 1034 0.00\n@set 1039 ＋\n@check 1050\n");
    // No decimals are passed, so the 0.00 selected just above still holds: 3.5 becomes 3.50, with
    // the sign in front and the unit behind.
    EXPECT_EQ(elevationOf("3.5"), "＋3.50m");
    run("@select 1010 180\n");
    // Called for its effect only: the reader also takes in the angle, in degrees and radians.
    elevationOf("3.5");
    EXPECT_EQ(Palette().angleDegrees, 180);
    EXPECT_DOUBLE_EQ(Palette().angleRadians, 3.14159265358979323846);
    // In turn a second point, a second minus, a minus that is not in front, and a letter. Each
    // must raise the alert and put the focus back on the field.
    for (const char* bad : {"1.2.3", "--1", "3-2", "3a"}) {
        clearPrinted();
        EXPECT_EQ(elevationOf(bad), "") << bad;
        EXPECT_TRUE(shows("标高值数据有误应为实数")) << bad;
        EXPECT_EQ(::GetFocus(), palette->GetDlgItem(1011)->GetSafeHwnd()) << bad;
    }
    // An empty field says so in an (empty) alert and starts nothing.
    EXPECT_EQ(elevationOf(""), "");
}

TEST_F(PaletteTest, ABadElevationStartsNoElevationCommand) {
    run("@set 1011 3-2\n");
    // Cleared so that a click that got through would show as 1. Page 1 is already shown, so the
    // click does not put the default 3.5 over the bad value either.
    Palette().activeKind = 0;
    run("@click 3400\n");
    EXPECT_EQ(Palette().activeKind, 0);
    EXPECT_TRUE(shows("标高值数据有误应为实数"));
}

TEST_F(PaletteTest, ChangingTheUnitRescalesTheElevation) {
    // The base of a run of marks must follow the unit with the field, or later heights would be
    // measured against a number in the old unit: 2 m is 2000 mm, then 200 cm.
    Palette().elevationBaseValue = 2;
    run("@select 1013 mm\n");
    EXPECT_EQ(text(1011), "3500.0");
    EXPECT_EQ(Palette().unitIndex, 3);
    EXPECT_DOUBLE_EQ(Palette().elevationBaseValue, 2000);
    run("@select 1013 cm\n");
    EXPECT_EQ(text(1011), "350.0");
    EXPECT_DOUBLE_EQ(Palette().elevationBaseValue, 200);
    // Selecting the unit already in force must not scale the value again.
    run("@select 1013 cm\n");
    EXPECT_EQ(text(1011), "350.0");
}

TEST_F(PaletteTest, AnElevationTooLongForTheNewUnitKeepsItsUnit) {
    // A 1 and 70 zeros, 71 characters. The refusal must be complete: field, unit index, unit box
    // and base value all stay as they were, since a partial change would leave them in different
    // units.
    const std::string huge = "1" + std::string(70, '0');
    Palette().elevationBaseValue = 2;
    run("@set 1011 " + huge + "\n");
    run("@select 1013 mm\n");
    EXPECT_TRUE(shows("标高值数据有误应为实数"));
    EXPECT_EQ(text(1011), huge);
    EXPECT_EQ(Palette().unitIndex, 0);
    EXPECT_EQ(text(1013), "m");
    EXPECT_DOUBLE_EQ(Palette().elevationBaseValue, 2);
    // One that fits is converted as ever.
    run("@set 1011 3.5\n");
    run("@select 1013 mm\n");
    EXPECT_EQ(text(1011), "3500.0");
}

TEST_F(PaletteTest, LeaderTextsAreSplitWhenManyLinesAreChosen) {
    run("@click 3401\n@set 1025 A,B、C\n@set 1027  x,y \n");
    palette->SplitLeaderTexts();
    ASSERT_EQ(Palette().upperLines.GetSize(), 1);
    // In single-line mode the separators are ordinary characters and the whole text is one entry;
    // only the blanks around x,y are gone.
    EXPECT_STREQ(Palette().upperLines[0], "A,B、C");
    EXPECT_STREQ(Palette().lowerLines[0], "x,y");
    run("@click 1023\n");
    EXPECT_TRUE(palette->IsChecked(1023));
    EXPECT_FALSE(palette->IsChecked(1022));
    palette->SplitLeaderTexts();
    // Both the comma and the 、 separate, so A,B、C gives three entries and x,y gives two.
    ASSERT_EQ(Palette().upperLines.GetSize(), 3);
    EXPECT_STREQ(Palette().upperLines[2], "C");
    ASSERT_EQ(Palette().lowerLines.GetSize(), 2);
}

TEST_F(PaletteTest, TheSectionLabelKeepsItsIdeographicSpace) {
    run("@click 3410\n@select 1040 Ⅳ-Ⅳ　\n");
    palette->ReadSectionLabel();
    // The label is split at its hyphen, and the wide space after the second numeral stays with the
    // right half.
    EXPECT_STREQ(Palette().sectionLeft, "Ⅳ");
    EXPECT_STREQ(Palette().sectionRight, "Ⅳ　");
    run("@set 1040 AB\n");
    palette->ReadSectionLabel();
    // Without a hyphen the whole label stands on both sides.
    EXPECT_STREQ(Palette().sectionLeft, "AB");
    EXPECT_STREQ(Palette().sectionRight, "AB");
}

TEST_F(PaletteTest, TheMarkStyleAndCircleButtonsSwitchTheirSettings) {
    run("@click 1009\n");
    EXPECT_EQ(Palette().elevationMarkStyle, 1);
    run("@click 1009\n");
    EXPECT_EQ(Palette().elevationMarkStyle, 0);
    // The first click sets style 1 again, so the 0 expected below can only come from leaving page
    // 1 and returning.
    run("@click 1009\n@click 3401\n@click 3400\n");
    EXPECT_EQ(Palette().elevationMarkStyle, 0) << "page 1 shown again is back to the first shape";

    run("@click 3407\n@click 3473\n");
    EXPECT_EQ(Palette().circleTextMode, 1);
    EXPECT_FALSE(enabled(1037));
    EXPECT_EQ(text(1052), "1");
    EXPECT_EQ(text(1054), "10");
    run("@click 3474\n");
    EXPECT_EQ(Palette().circleTextMode, 2);
    EXPECT_EQ(text(1054), "2");
    // Going back to mode 0 must undo what the other modes did: 1037 is enabled with its default A,
    // and 1052 is disabled.
    run("@click 3472\n");
    EXPECT_EQ(Palette().circleTextMode, 0);
    EXPECT_TRUE(enabled(1037));
    EXPECT_EQ(text(1037), "A");
    EXPECT_FALSE(enabled(1052));
}

TEST_F(PaletteTest, EscapeLeavesThePaletteOpenAndTheNumberFieldsTakeNumbersOnly) {
    run("@escape\n");
    EXPECT_EQ(RovadadGlobals().annotationPalette, palette);
    EXPECT_TRUE(palette->IsWindowVisible());
    // The minus and the x are dropped as they are typed, while the digits and the point stay:
    // -3.x5 leaves 3.5.
    run("@click 3413\n@set 1084 -3.x5\n");
    EXPECT_EQ(text(1084), "3.5");
    // A negative number that came in by other means falls back when the
    // field loses the focus.
    palette->SetControlText(1084, "-1");
    // The field must hold the focus first, because the check runs when it loses it; moving on to
    // 3400 sets that off, and -1 gives way to the default 2.5.
    palette->GetDlgItem(1084)->SetFocus();
    palette->GetDlgItem(3400)->SetFocus();
    EXPECT_EQ(text(1084), "2.5");
}

TEST_F(PaletteTest, ClosingThePaletteFreesItAndTheNextOneStartsAfresh) {
    // Kind 6 is shown before closing, so the 1 and 0 expected afterwards prove that the settings
    // were reset and not carried over.
    run("@click 3405\n@close\n");
    EXPECT_EQ(RovadadGlobals().annotationPalette, nullptr);
    ASSERT_TRUE(openPalette());
    EXPECT_EQ(Palette().shownKind, 1);
    EXPECT_EQ(Palette().activeKind, 0);
}

// The pictures of the pages, for a person to look at.
TEST_F(PaletteTest, EveryPageIsDrawn) {
    for (int kind = 1; kind <= 14; ++kind) {
        const std::string png = outputDir + "palette-" + std::to_string(kind) + ".png";
        run("@click " + std::to_string(3399 + kind) + "\n@window 3200\n@png " + png + "\n");
        // Only the file's existence is tested; what the picture shows is left to the eye.
        EXPECT_TRUE(vaelmor::testing::fileExists(png)) << kind;
    }
    printf("the palette's pages: %spalette-*.png\n", outputDir.c_str());
}
