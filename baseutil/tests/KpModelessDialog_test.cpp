// KpModelessDialog: the dialog of a place is made once and shown again
// while its window lives; the close box frees it and empties its place; a
// place that still names a dialog whose window went gets a new one; and a
// template that cannot be had leaves the place empty.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "KpModelessDialog.h"
#include "dialog_fixture.h"
#include "vaelmor/afx/resources.h"
#include "vaelmor/afx/uidriver.h"

using dialogtest::DialogTest;

namespace {

const UINT kPalette = 7101;
const UINT kMissing = 7102;

void fillKpModelessDialogResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(kPalette, "调色板", 0, 0, 80, 60, WS_POPUP | WS_CAPTION | WS_SYSMENU)
                  .add(PUSHBUTTON("按钮", 101, 10, 10, 40, 14)));
}

VAELMOR_RESOURCES(fillKpModelessDialogResources)

int made = 0, freed = 0;

class Palette : public KpModelessDialog {
public:
    explicit Palette(CDialog*& place) : KpModelessDialog(kPalette, nullptr, place) { ++made; }
    ~Palette() override { ++freed; }
};

class KpModelessDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        made = freed = 0;
    }
    CDialog* place = nullptr;
    Palette* show(UINT templateId = kPalette) {
        return KpModelessDialog::Show<Palette>(place, templateId, nullptr, [this] { return new Palette(place); });
    }
};

TEST_F(KpModelessDialogTest, ShowsTheOneDialogAndTheCloseBoxFreesIt) {
    Palette* first = show();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(place, first);
    EXPECT_TRUE(::IsWindowVisible(first->GetSafeHwnd()));
    EXPECT_EQ(show(), first);
    EXPECT_EQ(made, 1);

    ASSERT_TRUE(vaelmor::ui::close(first->GetSafeHwnd()));
    vaelmor::ui::pumpMessages();
    EXPECT_EQ(place, nullptr);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(KpModelessDialog::OpenIn(place), nullptr);

    Palette* second = show();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(made, 2);
    second->DestroyWindow();
    EXPECT_EQ(place, nullptr);
    EXPECT_EQ(freed, 2);
}

TEST_F(KpModelessDialogTest, APlaceWithoutAWindowGetsANewDialog) {
    place = new Palette(place);  // its window was never made
    Palette* shown = show();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(place, shown);
    shown->DestroyWindow();
    EXPECT_EQ(freed, 2);
}

TEST_F(KpModelessDialogTest, ATemplateThatCannotBeHadLeavesThePlaceEmpty) {
    EXPECT_EQ(show(kMissing), nullptr);
    EXPECT_EQ(place, nullptr);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(freed, 1);
}

}  // namespace
