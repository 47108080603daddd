// The typical circuit template proposed for a plan circuit: the system
// name that the device names give through the plan-system correspondence,
// the template holding its component type with the shortest name, the
// power mode's choice by load, and what a circuit keeps. Worked on an open
// dialog over template files and correspondences written for each case.
#include "KpIniFile.h"
#include "analysis_fixture.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "vaelmor/testing.h"

namespace {

LsPlanCircuit circuitOf(std::initializer_list<const char*> deviceNames, const char* load = "0") {
    LsPlanCircuit circuit;
    circuit.load = load;
    for (const char* name : deviceNames) {
        LsPlanDevice device;
        device.name = name;
        circuit.devices.Add(device);
    }
    return circuit;
}

// A list of template names, as the template file's sections give them.
struct Names {
    Names(std::initializer_list<const char*> names) {
        for (const char* name : names) list.Add(name);
    }
    operator const CStringArray&() const { return list; }
    CStringArray list;
};

// A template of two main components and three branch places, the first
// branch place holding the type given.
std::string templateText(const char* name, const char* branchType, const char* mainType = "自动开关") {
    return std::string("[") + name + "]\r\n主回路元件数量=2\r\n主回路元件0=LHA1#" + mainType +
           "#Lib\\LTSys.dwg#C65N#\r\n主回路元件1=LHF1#短接线#Lib\\LTSys.dwg##\r\n回路元件数量=3\r\n"
           "回路元件0=LHX1#" + branchType + "#Lib\\LTSys.dwg#M#\r\n回路元件1=LHF1#短接线#Lib\\LTSys.dwg##\r\n"
           "回路元件2=LHF1#短接线#Lib\\LTSys.dwg##\r\n";
}

}  // namespace

class CircuitTemplateChoice : public AnalysisTest {
protected:
    void SetUp() override {
        AnalysisTest::SetUp();
        openAnalysis();
        dialog = analysis();
    }
    void correspondence(const char* plan, const char* system) {
        const CString settings = lightsysGlobals.settingsFile;
        KpIniFile::WriteKey("平面系统对应", "平面", CString(plan), settings);
        KpIniFile::WriteKey("平面系统对应", "系统", CString(system), settings);
        dialog->LoadSystemCorrespondence();
    }
    // The dialog's template file (the private tree's) rewritten.
    void templates(const std::string& text) { vaelmor::testing::writeFile(txt + "LumqHlModel.txt", text); }
    KpDlgLumqEXtfx* dialog = nullptr;
};

TEST_F(CircuitTemplateChoice, TheLastPlanNameFoundInADeviceNameDecides) {
    correspondence("插座#荧光灯", "漏电开关#自动开关");
    EXPECT_EQ(dialog->m_correspondenceValid, 1);
    CString system;
    EXPECT_EQ(dialog->FindSystemName(system, circuitOf({"单相插座", "荧光灯"})), 1);
    EXPECT_STREQ(system, "自动开关");
    EXPECT_EQ(dialog->FindSystemName(system, circuitOf({"单相插座"})), 1);
    EXPECT_STREQ(system, "漏电开关");
    EXPECT_EQ(dialog->FindSystemName(system, circuitOf({"应急灯"})), 0);
    EXPECT_EQ(dialog->FindSystemName(system, circuitOf({})), 0);

    // Lists of unequal length: nothing is found, lighting circuits get the
    // first template.
    correspondence("插座#荧光灯#筒灯", "漏电开关#自动开关");
    EXPECT_EQ(dialog->m_correspondenceValid, 0);
    EXPECT_EQ(dialog->FindSystemName(system, circuitOf({"单相插座"})), 0);
    LsPlanCircuit circuit = circuitOf({"单相插座"});
    CStringArray shipped;
    KpIniFile::GetAllSeg(shipped, dialog->TemplateFile());
    EXPECT_EQ(dialog->ProposeTemplate(circuit, shipped), 0);
    EXPECT_STREQ(circuit.templateName, shipped[0]);
    correspondence("", "");
    EXPECT_EQ(dialog->m_correspondenceValid, 0);
}

TEST_F(CircuitTemplateChoice, TheShortestNameOfTheTemplatesHoldingTheTypeWins) {
    templates(templateText("照明回路", "自动开关") + templateText("漏电回路甲", "漏电开关") +
              templateText("漏电乙", "漏电开关") + templateText("漏电丙", "漏电开关") +
              templateText("主漏电", "自动开关", "漏电开关"));
    const Names names({"照明回路", "漏电回路甲", "漏电乙", "漏电丙", "主漏电"});
    int index = -1;
    // Of 10, 6 and 6 bytes the later 6-byte one; a main component alone
    // does not count when the branch has its three places.
    EXPECT_EQ(dialog->ChooseTemplateByComponent(index, "漏电开关", names), 1);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(dialog->ChooseTemplateByComponent(index, "自动开关", names), 1);
    EXPECT_EQ(index, 4) << "照明回路 (8 bytes) and 主漏电 (6) hold it in their branch";
    // The type is compared without regard to case.
    templates(templateText("长名称的模板", "lhx") + templateText("短名", "LHX"));
    EXPECT_EQ(dialog->ChooseTemplateByComponent(index, "Lhx", Names({"长名称的模板", "短名"})), 1);
    EXPECT_EQ(index, 1);
    // Nobody holds it: the first; nothing to search: 0.
    EXPECT_EQ(dialog->ChooseTemplateByComponent(index, "热继电器", names), 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(dialog->ChooseTemplateByComponent(index, "", names), 0);
    EXPECT_EQ(dialog->ChooseTemplateByComponent(index, "漏电开关", CStringArray()), 0);
}

TEST_F(CircuitTemplateChoice, ComponentsOfOtherThanFourPiecesCountNothing) {
    templates("[三段]\r\n回路元件数量=2\r\n回路元件0=LHB1#漏电开关#Lib\\LTSys.dwg\r\n"
              "回路元件1=LHA1#自动开关#Lib\\LTSys.dwg#C65N#\r\n"
              "[五段]\r\n主回路元件数量=1\r\n主回路元件0=LHB1#漏电开关#Lib#M#多余\r\n"
              "[空]\r\n主回路元件数量=0\r\n");
    CStringArray types;
    EXPECT_EQ(dialog->GetTemplateComponentTypes(types, "三段"), 1);
    ASSERT_EQ(types.GetSize(), 1);
    EXPECT_STREQ(types[0], "自动开关");
    types.RemoveAll();
    EXPECT_EQ(dialog->GetTemplateComponentTypes(types, "五段"), 0);
    EXPECT_EQ(dialog->GetTemplateComponentTypes(types, "空"), 0);
    EXPECT_EQ(dialog->GetTemplateComponentTypes(types, "没有"), 0);
    EXPECT_EQ(dialog->GetTemplateComponentTypes(types, ""), 0);
    int index = -1;
    EXPECT_EQ(dialog->ChooseTemplateByComponent(index, "漏电开关", Names({"空", "三段", "五段"})), 1);
    EXPECT_EQ(index, 0);

    // Types are appended, main circuit first.
    templates(templateText("照明回路", "漏电开关"));
    types.RemoveAll();
    types.Add("已有");
    EXPECT_EQ(dialog->GetTemplateComponentTypes(types, "照明回路"), 1);
    ASSERT_EQ(types.GetSize(), 6);
    EXPECT_STREQ(types[0], "已有");
    EXPECT_STREQ(types[1], "自动开关");
    EXPECT_STREQ(types[3], "漏电开关");
}

TEST_F(CircuitTemplateChoice, APowerCircuitIsProposedByItsLoad) {
    ASSERT_TRUE(run("@close\n"));
    openAnalysis("LUMQ_DLXTFX");
    dialog = analysis();
    struct Case {
        std::initializer_list<const char*> templates;
        const char* load;
        const char* proposed;
    } cases[] = {
        {{"电动机回路", "自动开关", "自动开关带表"}, "0", "自动开关"},
        {{"电动机回路", "自动开关", "自动开关带表"}, "100", "自动开关带表"},
        {{"电动机回路", "自动开关"}, "100", "电动机回路"},
        {{"电动机回路", "检修插座回路"}, "0", "电动机回路"},
    };
    for (const Case& c : cases) {
        LsPlanCircuit circuit = circuitOf({"单相插座"}, c.load);
        const Names names(c.templates);
        dialog->ProposeTemplate(circuit, names);
        EXPECT_STREQ(circuit.templateName, c.proposed) << c.load;
    }
    // The shipped power templates hold both.
    CStringArray shipped;
    KpIniFile::GetAllSeg(shipped, dialog->TemplateFile());
    LsPlanCircuit loaded = circuitOf({"风机"}, "1500");
    const int index = dialog->ProposeTemplate(loaded, shipped);
    EXPECT_STREQ(shipped[index], "自动开关带表");
    EXPECT_STREQ(loaded.templateName, "自动开关带表");
}

TEST_F(CircuitTemplateChoice, ACircuitThatHasATemplateKeepsIt) {
    CStringArray shipped;
    KpIniFile::GetAllSeg(shipped, dialog->TemplateFile());
    LsPlanCircuit circuit = circuitOf({"单相插座"});
    circuit.templateName = "计量照明回路";
    EXPECT_EQ(dialog->ProposeTemplate(circuit, shipped), 2);
    EXPECT_STREQ(circuit.templateName, "计量照明回路");
    // And the shipped correspondence proposes by the devices.
    LsPlanCircuit sockets = circuitOf({"单相插座"});
    LsPlanCircuit lamps = circuitOf({"双管荧光灯", "筒灯"});
    dialog->ProposeTemplate(sockets, shipped);
    dialog->ProposeTemplate(lamps, shipped);
    EXPECT_STREQ(sockets.templateName, "插座回路");
    EXPECT_STREQ(lamps.templateName, "照明回路");
}

// The power palette opened meanwhile sets the module's mode, a power
// dialog the module's template file; the lighting analysis still proposes
// lighting templates by its devices.
TEST_F(CircuitTemplateChoice, TheDialogProposesInTheModeItWasMadeIn) {
    addDevice(OdGePoint3d(0, 0, 0), "AL1", "WL1", "L1", "单相插座", "200");
    lightsysGlobals.circuitTemplateFile = lightsysGlobals.txtPath + "DlxtHlModel.txt";
    ASSERT_TRUE(run("LUMQ_DLHLFP\n@window 130\n@close\n@window 131\n@click 1016\n"));
    EXPECT_EQ(lightsysGlobals.systemMode, kLsPowerMode);
    ASSERT_EQ(circuitRows().size(), 1u);
    EXPECT_EQ(circuitRows()[0][kXtfxColumnTemplate], "插座回路");
}

// A count beyond what any template holds, or below none, is the file's
// fault: it is said once, whatever the number of circuits that ask, and the
// template reads as having no components there, at once.
TEST_F(CircuitTemplateChoice, ACountBeyondAnyTemplateIsSaidOnceAndReadsNothing) {
    templates("[照明回路]\r\n主回路元件数量=2000000000\r\n主回路元件0=LHA1#自动开关#Lib#C65N#\r\n"
              "回路元件数量=-2147483648\r\n回路元件0=LHB1#漏电开关#Lib#M#\r\n");
    CStringArray types;
    EXPECT_EQ(dialog->GetTemplateComponentTypes(types, "照明回路"), 0);
    EXPECT_EQ(dialog->GetTemplateComponentTypes(types, "照明回路"), 0);
    EXPECT_EQ(types.GetSize(), 0);
    const std::string said = printed();
    EXPECT_NE(said.find("主回路元件数量=2000000000"), std::string::npos) << said;
    EXPECT_NE(said.find("回路元件数量=-2147483648"), std::string::npos) << said;
    EXPECT_EQ(said.find("主回路元件数量=2000000000"), said.rfind("主回路元件数量=2000000000")) << said;
}
