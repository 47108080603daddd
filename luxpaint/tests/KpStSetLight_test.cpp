// The colour settings file: what is read of scenes, tones and effects (and
// what is passed over), lookups without regard to case, re-reading after
// an edit, adding, deleting and saving, and the file the suite ships.
#include <gtest/gtest.h>

#include "colour_scale.h"
#include "luxpaint/KpStSetLight.h"
#include "luxpaint_fixture.h"
#include "vaelmor/testing.h"

using luxpainttest::colourFileText;
using luxpainttest::privateRoot;

namespace {

const char* const kFixture =
    "[色调选择]\n"
    "色调名称=蓝红色系# Grey-Tone #坏色系#无键色系#黑白色系\n"
    "蓝红色系=(255,0,0)#(0,0,255)\n"
    "grey-tone=200,200,200#(10,10,10)#多余的部分\n"
    "坏色系=(255,0)#(0,0,255)\n"
    "黑白色系=(255,255,255)#(0,0,0\n"
    "[场景选择]\n"
    "场景名称=普通办公室##走廊#无键场景#短场景\n"
    "普通办公室=450#180\n"
    "走廊=75#20#多余\n"
    "短场景=75\n"
    "[效果名称]\n"
    "效果名称=办公#走廊效果\n"
    "办公=蓝红色系#450#180\n"
    "走廊效果=黑白色系#75\n";

std::vector<std::string> names(const CStringArray& list) {
    std::vector<std::string> out;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) out.push_back((LPCSTR)list[i]);
    return out;
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        privateRoot(kFixture);
        store.InitParams();
    }
    KpStSetLight store;
};

}  // namespace

TEST_F(StoreTest, ReadsWhatHasItsKeyAndEnoughParts) {
    // An item without a key of its own, or with too few parts, gives no
    // record and no list entry; an empty item is passed over.
    EXPECT_EQ(names(store.m_sceneNames), (std::vector<std::string>{"普通办公室", "走廊"}));
    ASSERT_EQ(store.m_scenes.GetSize(), 2);
    EXPECT_STREQ(store.m_scenes[1].maximum, "75");
    EXPECT_STREQ(store.m_scenes[1].minimum, "20");
    EXPECT_EQ(names(store.m_effectNames), (std::vector<std::string>{"办公"}));
    // A tone keeps its name in the list when its colours do not parse, but
    // has no record.
    EXPECT_EQ(names(store.m_toneNames), (std::vector<std::string>{"蓝红色系", "Grey-Tone", "坏色系", "黑白色系"}));
    ASSERT_EQ(store.m_tones.GetSize(), 3);
    EXPECT_STREQ(store.m_tones[1].name, "Grey-Tone");
    EXPECT_EQ(store.m_tones[1].red1, 200);
    EXPECT_EQ(store.m_tones[1].blue2, 10);
}

TEST_F(StoreTest, LookupsIgnoreCaseAndFindOnlyParsedTones) {
    KpStColor tone;
    ASSERT_EQ(store.FindColor(tone, "蓝红色系"), 1);
    EXPECT_EQ(tone.color1, 0x0000FF);   // red in the low byte
    EXPECT_EQ(tone.color2, 0xFF0000);
    EXPECT_EQ(store.FindColor(tone, "grey-TONE"), 1);
    EXPECT_EQ(store.FindColor(tone, "坏色系"), 0);
    EXPECT_EQ(store.FindColor(tone, ""), 0);
    // "(0,0,0" parses: only a leading "(" and a trailing ")" are stripped.
    EXPECT_EQ(store.FindColor(tone, "黑白色系"), 1);
    KpStScene scene;
    EXPECT_EQ(store.FindScrene(scene, "走廊"), 1);
    EXPECT_EQ(store.FindScrene(scene, "无键场景"), 0);
    KpStEffect effect;
    EXPECT_EQ(store.FindEffect(effect, "办公"), 1);
    EXPECT_STREQ(effect.tone, "蓝红色系");
    EXPECT_EQ(store.IsEffectExist("办公"), 1);
    EXPECT_EQ(store.IsEffectExist("走廊效果"), 0);
    EXPECT_EQ(store.IsEffectExist(""), 0);
}

TEST_F(StoreTest, GreyToneIsFoundOnlyWhenBothColoursParse) {
    privateRoot("[色调选择]\n色调名称=黑白色系\n黑白色系=(255,255,255)#(0,0)\n");
    KpStSetLight broken;
    broken.InitParams();
    KpStColor tone;
    EXPECT_EQ(broken.FindColor(tone, "黑白色系"), 0);
    EXPECT_EQ(names(broken.m_toneNames), (std::vector<std::string>{"黑白色系"}));
}

TEST_F(StoreTest, ReReadingReplacesTheListsUnlessTheListKeyIsEmpty) {
    privateRoot("[场景选择]\n场景名称=教室\n教室=450#180\n[效果名称]\n效果名称=\n");
    store.InitParams();
    EXPECT_EQ(names(store.m_sceneNames), (std::vector<std::string>{"教室"}));
    EXPECT_EQ(store.m_scenes.GetSize(), 1);
    // The effect list key is empty and the tones are missing: both keep
    // what they held.
    EXPECT_EQ(names(store.m_effectNames), (std::vector<std::string>{"办公"}));
    EXPECT_EQ(store.m_tones.GetSize(), 3);
}

TEST_F(StoreTest, AddingOverwritesByTheRecordsOwnName) {
    KpStScene scene{"走廊", "100", "40"};
    EXPECT_EQ(store.AddScene(scene, "走廊"), 1);
    EXPECT_STREQ(store.m_scenes[1].maximum, "100");
    EXPECT_EQ(store.AddScene(scene, ""), -1);
    KpStScene fresh{"门厅", "150", "40"};
    EXPECT_EQ(store.AddScene(fresh, "门厅"), 2);
    EXPECT_EQ(names(store.m_sceneNames).back(), "门厅");

    // A name in the list whose record is under another name: nothing
    // changes, and the count comes back.
    KpStScene other{"别的", "1", "0"};
    EXPECT_EQ(store.AddScene(other, "门厅"), 3);
    EXPECT_EQ(store.m_scenes.GetSize(), 3);

    // A new name appended to the list keeps the record under its own name.
    KpStEffect effect{"自己的名字", "蓝红色系", "500", "100"};
    EXPECT_EQ(store.AddEffect(effect, "列表中的名字"), 1);
    EXPECT_EQ(names(store.m_effectNames), (std::vector<std::string>{"办公", "列表中的名字"}));
    EXPECT_STREQ(store.m_effects[1].name, "自己的名字");
    EXPECT_EQ(store.IsEffectExist("列表中的名字"), 1);
    KpStEffect found;
    EXPECT_EQ(store.FindEffect(found, "列表中的名字"), 0);
}

TEST_F(StoreTest, Deleting) {
    EXPECT_EQ(store.DeleteScene(""), 0);
    EXPECT_EQ(store.DeleteScene("无键场景"), 2);
    EXPECT_EQ(store.DeleteScene("普通办公室"), 1);
    EXPECT_EQ(names(store.m_sceneNames), (std::vector<std::string>{"走廊"}));
    ASSERT_EQ(store.m_scenes.GetSize(), 1);
    EXPECT_STREQ(store.m_scenes[0].name, "走廊");
    EXPECT_EQ(store.DelectEffect(""), 0);
    EXPECT_EQ(store.DelectEffect("没有的效果"), 2);
    EXPECT_EQ(store.DelectEffect("办公"), 1);
    EXPECT_EQ(store.m_effects.GetSize(), 0);
}

TEST_F(StoreTest, SavingRewritesOneSectionAndLeavesTheTones) {
    KpStScene scene{"门厅", "150", "40"};
    store.AddScene(scene, "门厅");
    store.SaveScene();
    store.DelectEffect("办公");
    store.SaveEffect();
    std::string text = colourFileText();
    EXPECT_NE(text.find("场景名称=普通办公室#走廊#门厅"), std::string::npos) << text;
    EXPECT_NE(text.find("门厅=150#40"), std::string::npos) << text;
    // No effect left: no section of effects.
    EXPECT_EQ(text.find("[效果名称]"), std::string::npos) << text;
    EXPECT_NE(text.find("坏色系=(255,0)#(0,0,255)"), std::string::npos) << text;

    KpStSetLight again;
    again.InitParams();
    EXPECT_EQ(names(again.m_sceneNames), (std::vector<std::string>{"普通办公室", "走廊", "门厅"}));
    EXPECT_EQ(again.m_effects.GetSize(), 0);
    EXPECT_EQ(again.m_tones.GetSize(), 3);

    KpStEffect effect{"走廊", "黑白色系", "75", "20"};
    again.AddEffect(effect, "走廊");
    again.SaveEffect();
    EXPECT_NE(colourFileText().find("走廊=黑白色系#75#20"), std::string::npos);
}

TEST(ShippedColourFile, EveryEffectHasItsToneAndEveryScenesRangeHolds) {
    privateRoot();
    KpStSetLight store;
    store.InitParams();
    EXPECT_EQ(names(store.m_toneNames), (std::vector<std::string>{"蓝红色系", "绿黄色系", "黑白色系", "蓝绿色系"}));
    EXPECT_EQ(store.m_tones.GetSize(), 4);
    EXPECT_GE(store.m_scenes.GetSize(), 10);
    KpStScene scene;
    ASSERT_EQ(store.FindScrene(scene, "普通办公室"), 1);
    EXPECT_STREQ(scene.maximum, "450");
    ASSERT_EQ(store.FindScrene(scene, "走廊"), 1);
    EXPECT_STREQ(scene.minimum, "20");
    for (INT_PTR i = 0; i < store.m_scenes.GetSize(); ++i)
        EXPECT_LT(atoi(store.m_scenes[i].minimum), atoi(store.m_scenes[i].maximum)) << (LPCSTR)store.m_scenes[i].name;
    ASSERT_EQ(store.m_effects.GetSize(), store.m_scenes.GetSize());
    for (INT_PTR i = 0; i < store.m_effects.GetSize(); ++i) {
        KpStColor tone;
        EXPECT_EQ(store.FindColor(tone, store.m_effects[i].tone), 1) << (LPCSTR)store.m_effects[i].name;
        EXPECT_EQ(store.FindScrene(scene, store.m_effects[i].name), 1) << (LPCSTR)store.m_effects[i].name;
    }
}

// Each shipped tone brightens from its lowest colour to its highest without
// a step back: no component wraps, and no dark ring parts the two halves
// (the blue of (255,0,0)#(0,0,255) once wrapped from 255 to 4, the lowest
// values drawn brightest).
TEST(ShippedColourFile, EveryToneBrightensSteadilyFromTheLowEndToTheHigh) {
    privateRoot();
    KpStSetLight store;
    store.InitParams();
    ASSERT_GT(store.m_tones.GetSize(), 0);
    for (INT_PTR t = 0; t < store.m_tones.GetSize(); ++t) {
        const KpStColor& tone = store.m_tones[t];
        OdArray<OdCmColor> colours;
        luxpaint::buildColours(colours, tone);
        ASSERT_EQ(colours.size(), 99u);
        int before = -1;
        for (unsigned k = 0; k < colours.size(); ++k) {
            const int brightness = colours[k].red() + colours[k].green() + colours[k].blue();
            EXPECT_GE(brightness, before) << (LPCSTR)tone.name << " colour " << k;
            before = brightness;
        }
        EXPECT_LE(colours[0].red() + colours[0].green() + colours[0].blue(), 30) << (LPCSTR)tone.name << ": dark at the low end";
    }
}
