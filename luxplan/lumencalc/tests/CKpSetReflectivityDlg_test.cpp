// The reflectance dialog worked as a person works it on the tests' table
// of a few materials: 确认 at once gives 0; the steps of 10 stop at 0 and
// 100 while a typed 150 is returned as it is; a material of the colour
// "无" shows its value at once, one of eight colours offers six and takes
// a value only from a colour, a colour of two rows changes nothing but
// shows; a missing material is said; and the lumen dialog's two ">>"
// buttons take the value into the ceiling or the wall with a new CU.
#include "lumen_dialog_fixture.h"

#include "CKpSetReflectivityDlg.h"
#include "luxplan/common/CResourceOverride.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

// What the dialog shows at one moment.
struct Shown {
    std::string value, material, colour;
    std::vector<std::string> colours;   // the six buttons' texts
    std::vector<bool> usable;           // and whether each can be pressed
};

}  // namespace

class Reflectivity : public LumenDialogTest {
protected:
    // Runs the dialog with the actions queued; its result and value.
    INT_PTR run(double* value = nullptr) {
        CResourceOverride resources;
        CKpSetReflectivityDlg dlg;
        const INT_PTR result = dlg.DoModal();
        if (value) *value = dlg.m_dReflectivity;
        return result;
    }
    static void look(Shown& into) {
        ui::queueAction([&into] {
            const HWND d = ui::findWindow(IDD_SET_REFLECTIVITY);
            char text[128] = "";
            ::GetDlgItemTextA(d, IDC_REFLECT_VALUE, text, sizeof text);
            into.value = text;
            ::GetDlgItemTextA(d, IDC_REFLECT_MATERIAL, text, sizeof text);
            into.material = text;
            ::GetDlgItemTextA(d, IDC_REFLECT_COLOUR, text, sizeof text);
            into.colour = text;
            into.colours.clear();
            into.usable.clear();
            for (int id = IDC_REFLECT_COLOUR_FIRST; id <= IDC_REFLECT_COLOUR_LAST; ++id) {
                ::GetDlgItemTextA(d, id, text, sizeof text);
                into.colours.push_back(text);
                into.usable.push_back(::IsWindowEnabled(::GetDlgItem(d, id)) != 0);
            }
        });
    }
    static void queue(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) ui::queueAction(line);
    }
};

TEST_F(Reflectivity, ConfirmedAtOnceItGivesZero) {
    Shown opened;
    look(opened);
    queue({"click 确认"});
    double value = -1;
    EXPECT_EQ(run(&value), IDOK);
    EXPECT_EQ(value, 0.0);
    EXPECT_EQ(opened.value, "0");
    EXPECT_EQ(opened.material, "");
    EXPECT_EQ(opened.colours, std::vector<std::string>(6, "无"));
    EXPECT_EQ(opened.usable, std::vector<bool>(6, false));
}

TEST_F(Reflectivity, StepsStopAtTheEndsAndATypedValueIsReturnedAsItIs) {
    const struct {
        const char* typed;
        const char* button;
        const char* shown;
    } steps[] = {{"95", "+", "100"}, {"5", "-", "0"}, {"150", "+", "100"}, {"42", "-", "32"}, {"x", "+", "10"}};
    for (const auto& s : steps) {
        Shown after;
        queue({std::string("set 274 ") + s.typed, std::string("click ") + s.button});
        if (std::string(s.typed) == "x") queue({"msgbox ok"});   // not a number: said, and 0 stepped
        look(after);
        queue({"close"});
        EXPECT_EQ(run(), IDCANCEL);
        EXPECT_EQ(after.value, s.shown) << s.typed << " " << s.button;
    }
    queue({"set 274 150", "click 确认"});
    double value = 0;
    EXPECT_EQ(run(&value), IDOK);
    EXPECT_EQ(value, 150.0);
}

TEST_F(Reflectivity, MaterialsAndTheirColours) {
    Shown plaster, glass, third, marble, blackMarble, afterMaterial;
    queue({"click 粉刷"});
    look(plaster);
    queue({"click 玻璃"});
    look(glass);
    queue({"click 1058", "png " + vaelmor::testing::makeTempDir("reflect") + "dialog212.png"});
    look(third);
    queue({"click 大理石", "click 1056"});
    look(marble);
    // Black comes twice: which is meant is not known.
    queue({"click 1058"});
    look(blackMarble);
    // The colour is the fields' only once they are read ("+" reads them).
    queue({"click 1056", "click +", "click 粉刷"});
    look(afterMaterial);
    queue({"click 确认"});
    double value = 0;
    EXPECT_EQ(run(&value), IDOK);

    // 0.7 of a material without colours, at once, the colours left off.
    EXPECT_EQ(plaster.value, "70");
    EXPECT_EQ(plaster.material, "粉刷");
    EXPECT_EQ(plaster.colours, std::vector<std::string>(6, "无"));
    EXPECT_EQ(plaster.usable, std::vector<bool>(6, false));
    // Eight colours: the first six, and no value until one is chosen.
    EXPECT_EQ(glass.colours, (std::vector<std::string>{"色一", "色二", "色三", "色四", "色五", "色六"}));
    EXPECT_EQ(glass.usable, std::vector<bool>(6, true));
    EXPECT_EQ(glass.value, "70");
    EXPECT_EQ(glass.material, "玻璃");
    EXPECT_EQ(third.value, "13");
    EXPECT_EQ(third.colour, "色三");
    // Four rows, four buttons; the last two stay off.
    EXPECT_EQ(marble.colours, (std::vector<std::string>{"白色", "红色", "黑色", "黑色", "无", "无"}));
    EXPECT_EQ(marble.usable, (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_EQ(marble.value, "60");
    EXPECT_EQ(blackMarble.value, "60");
    EXPECT_EQ(blackMarble.colour, "黑色");
    EXPECT_EQ(afterMaterial.value, "70");
    EXPECT_EQ(afterMaterial.colour, "白色");
    EXPECT_EQ(value, 70.0);
}

TEST_F(Reflectivity, AMaterialNotInTheTableIsSaid) {
    Shown before, after;
    queue({"click 砂浆"});
    look(before);
    queue({"click 钢板"});
    look(after);
    queue({"click 确认"});
    double value = 0;
    EXPECT_EQ(run(&value), IDOK);
    EXPECT_TRUE(said("数据库中不存在此数据!")) << vaelmor::gbkToUtf8(said());
    EXPECT_EQ(after.value, before.value);
    EXPECT_EQ(after.material, "砂浆");
    EXPECT_EQ(value, 32.0);
}

TEST_F(Reflectivity, TheLumenDialogTakesItIntoTheCeilingOrTheWall) {
    writeText(schemes(), "[公式]\r\n利用系数表=公式70\r\n");
    open();
    act("set 287 10");
    ASSERT_EQ(text(IDC_ORLUM_CU), "0.525");
    // Ceiling 70 (the plaster), walls as they were: class 70, CU 0.62555.
    queue({"click 粉刷", "click 确认"});
    act("click 213");
    EXPECT_EQ(text(IDC_ORLUM_CEILING), "70");
    EXPECT_EQ(text(IDC_ORLUM_CU), "0.625");
    // Cancelled, the wall keeps its value.
    queue({"click 砂浆", "close"});
    act("click 214");
    EXPECT_EQ(text(IDC_ORLUM_WALL), "50");
    queue({"click 砂浆", "click 确认"});
    act("click 214");
    EXPECT_EQ(text(IDC_ORLUM_WALL), "32");
    // The dialog's help and its answer to the module's query.
    int answer = 0;
    queue({"key F1 274"});
    ui::queueAction([&answer] { answer = (int)::SendMessageA(ui::findWindow(IDD_SET_REFLECTIVITY), 3333, 0, 0); });
    queue({"close"});
    forget();
    act("click 213");
    EXPECT_EQ(answer, 1);
    EXPECT_TRUE(said("利用系数法照度计算.html"));
}
