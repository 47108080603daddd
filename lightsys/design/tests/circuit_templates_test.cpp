// Typical-circuit templates: the keys a save writes, a round trip, a
// component without a model, templates loaded twice, the checks before
// the file is touched, the overwrite question answered No and Yes, and a
// failed write that must leave the old template whole.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <filesystem>
#include <string>

#include "KpIniFile.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/model/circuit_templates.h"
#include "test_support.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/testing.h"
#include "vaelmor/whole_file.h"

using vaelmor::testing::readFile;
using vaelmor::testing::writeFile;

namespace {

// The setting current is 16 on purpose. Template values have no place for it, so tests can show
// that it does not come back from a load.
LsComponent component(const char* block, const char* type, const char* model) {
    LsComponent c;
    c.blockName = block;
    c.blockType = type;
    c.model = model;
    c.settingCurrent = "16";
    return c;
}

// Each test gets its own install tree. The same template file is known by two names: path for
// direct reads and writes by the test, file as the module's globals spell it for KpIniFile. The
// main circuit has two components and the branch three, so the two counts cannot be confused.
class CircuitTemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tree must be installed before the globals are read, as the name of the template file
        // is copied from them two lines further on.
        tree.installAsLightsys();
        path = tree.txt + "LumqHlModel.txt";
        file = lightsysGlobals.circuitTemplateFile;
        mainCircuit.components.Add(component("LHA2", "自动开关", "C65N-C32/3P"));
        mainCircuit.components.Add(component("LHF1", "短接线", ""));
        circuit.components.Add(component("LHA1", "自动开关", "C65N-C16/1P"));
        circuit.components.Add(component("LHB1", "漏电开关", "C65N-C16/1P+Vigi 30mA"));
        circuit.components.Add(component("LHF1", "短接线", ""));
    }
    // An answer that a test queued but did not use up would otherwise be given to the next test's
    // message box.
    void TearDown() override { vaelmor::ui::clearQueuedActions(); }

    InstallTree tree;
    std::string path;
    CString file;
    LsCircuit mainCircuit, circuit;
};

}  // namespace

TEST_F(CircuitTemplateTest, SaveWritesCountsAndComponentsByIndex) {
    ASSERT_EQ(SaveCircuitTemplate("照明插座", mainCircuit, circuit), 1);
    // The default "?" tells a missing key from a key with an empty value.
    auto key = [&](const char* k) { return std::string(KpIniFile::ReadKey("照明插座", k, CString("?"), file)); };
    EXPECT_EQ(key("主回路元件数量"), "2");
    // A value is block name, block type, library and model, each closed by #. The setting current
    // 16 is not in it, and an empty model leaves two # side by side.
    EXPECT_EQ(key("主回路元件0"), "LHA2#自动开关#Lib\\LTSys.dwg#C65N-C32/3P#");
    EXPECT_EQ(key("主回路元件1"), "LHF1#短接线#Lib\\LTSys.dwg##");
    // Indexes start at 0, so a count of 2 means keys 0 and 1 and no key 2.
    EXPECT_EQ(key("主回路元件2"), "?");
    EXPECT_EQ(key("回路元件数量"), "3");
    EXPECT_EQ(key("回路元件0"), "LHA1#自动开关#Lib\\LTSys.dwg#C65N-C16/1P#");
    EXPECT_EQ(key("回路元件2"), "LHF1#短接线#Lib\\LTSys.dwg##");
    // Nothing but the template file is left in the folder.
    int entries = 0;
    // The bool adds 0 or 1, so folders are not counted. A working copy left behind by the save
    // would make this 2.
    for (const auto& e : std::filesystem::directory_iterator(tree.txt)) entries += e.is_regular_file();
    EXPECT_EQ(entries, 1);
}

TEST_F(CircuitTemplateTest, LoadAppendsWhatWasSaved) {
    ASSERT_EQ(SaveCircuitTemplate("照明插座", mainCircuit, circuit), 1);
    LsCircuit main2, branch;
    ASSERT_EQ(LoadCircuitTemplate(main2, branch, "照明插座"), 1);
    ASSERT_EQ(main2.components.GetSize(), 2);
    ASSERT_EQ(branch.components.GetSize(), 3);
    EXPECT_STREQ(main2.components[0].blockName, "LHA2");
    EXPECT_STREQ(main2.components[0].libraryName, "Lib\\LTSys.dwg");
    EXPECT_STREQ(main2.components[0].model, "C65N-C32/3P");
    // The component was saved with 16, but the template does not store it, so the loaded one has
    // no setting current.
    EXPECT_STREQ(main2.components[0].settingCurrent, "");
    EXPECT_STREQ(main2.components[1].model, "");
    EXPECT_STREQ(branch.components[1].blockType, "漏电开关");
    EXPECT_STREQ(branch.components[1].model, "C65N-C16/1P+Vigi 30mA");

    // Loaded again without emptying: the components double.
    ASSERT_EQ(LoadCircuitTemplate(main2, branch, "照明插座"), 1);
    // Loading appends, so 2 + 2 and 3 + 3. A caller who wants only the template's components must
    // empty both circuits first.
    EXPECT_EQ(main2.components.GetSize(), 4);
    EXPECT_EQ(branch.components.GetSize(), 6);

    // A template that is not there loads nothing.
    LsCircuit none1, none2;
    // The result is still 1, so a caller cannot learn from it whether the template exists.
    EXPECT_EQ(LoadCircuitTemplate(none1, none2, "没有"), 1);
    EXPECT_EQ(none1.components.GetSize(), 0);
}

TEST_F(CircuitTemplateTest, LoadStopsAtAValueThatIsNoComponent) {
    writeFile(path,
              "[半个]\r\n主回路元件数量=2\r\n主回路元件0=LHA2#自动开关#Lib\\LTSys.dwg#\r\n"
              "回路元件数量=1\r\n回路元件0=LHA1#自动开关#Lib\\LTSys.dwg#C65N#\r\n");
    LsCircuit main2, branch;
    // The three pieces of the first give a component without model; the
    // missing second stops the load with what was appended so far.
    EXPECT_EQ(LoadCircuitTemplate(main2, branch, "半个"), 0);
    ASSERT_EQ(main2.components.GetSize(), 1);
    EXPECT_STREQ(main2.components[0].model, "");
    // The branch part of the file is well formed, but the main circuit is read first and its
    // missing component ends the load before the branch is reached.
    EXPECT_EQ(branch.components.GetSize(), 0);
}

TEST_F(CircuitTemplateTest, IncompleteComponentsAndBadNamesAreRefusedBeforeTheFile) {
    ASSERT_EQ(SaveCircuitTemplate("照明插座", mainCircuit, circuit), 1);
    std::string before = readFile(path);
    LsCircuit empty;
    LsCircuit unnamed = circuit;
    // The block type stays filled, so the empty block name alone has to cause the refusal.
    unnamed.components[1].blockName = "";
    struct Case {
        CString name;
        const LsCircuit* main;
        const LsCircuit* branch;
        const char* message;
    } cases[] = {
        {"照明插座", &empty, &circuit, "设定回路元件不正确!"},
        {"照明插座", &mainCircuit, &empty, "设定回路元件不正确!"},
        {"照明插座", &mainCircuit, &unnamed, "设定回路元件不正确!"},
        {"", &mainCircuit, &circuit, "典型回路名称不能为空!"},
        {"插座]", &mainCircuit, &circuit, "不能含有"},
        {"..\\x", &mainCircuit, &circuit, "不能含有"},
    };
    for (const Case& c : cases) {
        // A new record for each case keeps the message of an earlier case from satisfying the
        // check of a later one.
        ConsoleRecord console;
        EXPECT_EQ(SaveCircuitTemplate(c.name, *c.main, *c.branch), 0) << c.name.GetString();
        EXPECT_TRUE(console.shows(c.message)) << console.text();
        EXPECT_EQ(readFile(path), before);
    }
}

TEST_F(CircuitTemplateTest, AnExistingTemplateIsReplacedOnlyOnYes) {
    ASSERT_EQ(SaveCircuitTemplate("照明插座", mainCircuit, circuit), 1);
    std::string before = readFile(path);
    LsCircuit shorter;
    shorter.components.Add(component("LHA1", "自动开关", "NB1-C10/1P"));

    {
        ConsoleRecord console;
        // The answer has to be queued before the save, which asks its question while it runs.
        vaelmor::ui::queueAction("msgbox no");
        EXPECT_EQ(SaveCircuitTemplate("照明插座", mainCircuit, shorter), 0);
        EXPECT_TRUE(console.shows("典型回路模板:照明插座已存在,是否覆盖?")) << console.text();
        EXPECT_EQ(readFile(path), before);
    }
    {
        // Letter case does not make another template; Yes replaces it whole.
        ConsoleRecord console;
        // The second template is added by hand with a count of 0 and in mixed case, so both its
        // spelling and its main circuit must change when it is replaced.
        writeFile(path, before + "[Other]\r\n主回路元件数量=0\r\n");
        vaelmor::ui::queueAction("msgbox yes");
        EXPECT_EQ(SaveCircuitTemplate("OTHER", mainCircuit, shorter), 1);
        EXPECT_TRUE(console.shows("典型回路模板:OTHER已存在,是否覆盖?")) << console.text();
        CStringArray sections;
        KpIniFile::GetAllSeg(sections, file);
        // Still two sections: the old one was replaced in its place and took the new spelling,
        // rather than a third being added.
        ASSERT_EQ(sections.GetSize(), 2);
        EXPECT_STREQ(sections[0], "照明插座");
        EXPECT_STREQ(sections[1], "OTHER");
        LsCircuit main2, branch;
        ASSERT_EQ(LoadCircuitTemplate(main2, branch, "OTHER"), 1);
        EXPECT_EQ(main2.components.GetSize(), 2);
        ASSERT_EQ(branch.components.GetSize(), 1);
        EXPECT_STREQ(branch.components[0].model, "NB1-C10/1P");
    }
}

TEST_F(CircuitTemplateTest, AFailedWriteLeavesTheOldTemplateWhole) {
    if (geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop the super-user";
    ASSERT_EQ(SaveCircuitTemplate("照明插座", mainCircuit, circuit), 1);
    std::string before = readFile(path);
    // The folder takes no new file: the copy the template is written into
    // cannot be made, so nothing is replaced.
    std::filesystem::permissions(tree.txt, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // With Yes queued, the 0 below comes from the write that failed and not from a refused
    // question.
    vaelmor::ui::queueAction("msgbox yes");
    // The main circuit is passed as the branch too. It has two components, so the three found at
    // the end can only be those of the old template.
    EXPECT_EQ(SaveCircuitTemplate("照明插座", mainCircuit, mainCircuit), 0);
    // Write access is given back before any check, so the tree can be read and removed even when a
    // check fails.
    std::filesystem::permissions(tree.txt, std::filesystem::perms::owner_all);
    EXPECT_EQ(readFile(path), before);
    LsCircuit main2, branch;
    ASSERT_EQ(LoadCircuitTemplate(main2, branch, "照明插座"), 1);
    EXPECT_EQ(branch.components.GetSize(), 3);
}

// The template file reached through a link is rewritten where the link
// points (the link stays a link) and keeps its permissions; a rewrite whose
// last step fails leaves it whole.
TEST_F(CircuitTemplateTest, ASaveGoesThroughALinkAndKeepsTheMode) {
    ASSERT_EQ(SaveCircuitTemplate("照明插座", mainCircuit, circuit), 1);
    const std::string real = tree.txt + "templates/LumqHlModel.txt";
    std::filesystem::create_directories(tree.txt + "templates");
    // The file has to be moved away first, because symlink fails when its path already exists.
    std::filesystem::rename(path, real);
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    // A relative link target is resolved from the folder of the link, not from the working
    // directory of the test.
    ASSERT_EQ(symlink("templates/LumqHlModel.txt", path.c_str()), 0);
    ASSERT_EQ(SaveCircuitTemplate("照明开关", mainCircuit, circuit), 1);
    struct stat st;
    // lstat looks at the link itself and stat, below, at the file behind it. A save that renamed
    // its copy over the link would leave a plain file here.
    ASSERT_EQ(lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    CStringArray sections;
    KpIniFile::GetAllSeg(sections, file);
    EXPECT_EQ(sections.GetSize(), 2);

    const std::string before = readFile(real);
    vaelmor::win32::FailingRenames failing(EIO);
    // The result is kept and checked only after end(), so renames work again before anything else
    // touches files.
    const int saved = SaveCircuitTemplate("照明三", mainCircuit, circuit);
    failing.end();
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(readFile(real), before);
    // One entry means that the copy made for the failed save was removed from the folder the link
    // points to.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tree.txt + "templates"),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(CircuitTemplateTest, ApplyingATemplateGivesOneCircuitItsFiveComponents) {
    writeFile(path,
              "[照明插座]\r\n主回路元件数量=2\r\n主回路元件0=LHA2#自动开关#Lib\\其他.dwg#C65N-C32/3P#\r\n"
              "主回路元件1=LHF1#短接线#Lib\\LTSys.dwg\r\n回路元件数量=3\r\n回路元件0=LHB1#漏电开关#x#DZ47LE#\r\n"
              "回路元件1=坏的\r\n回路元件2=LHF1#短接线#x##\r\n");
    LsCircuit target;
    // This component must be gone afterwards: applying replaces the circuit's components, while
    // LoadCircuitTemplate appends.
    target.components.Add(component("LHD1", "熔断器", "RT14"));
    ASSERT_EQ(ApplyCircuitTemplate(target, "照明插座"), 1);
    ASSERT_EQ(target.components.GetSize(), 5);
    // Main and branch are joined in that order: slots 0 and 1 from the main circuit, 2 to 4 from
    // the branch. The unreadable branch value takes slot 3 as a blank, so the last component stays
    // in slot 4.
    const char* blocks[5] = {"LHA2", "LHF1", "LHB1", "", "LHF1"};
    const char* models[5] = {"C65N-C32/3P", "", "DZ47LE", "", ""};
    for (int i = 0; i < 5; ++i) {
        const LsComponent& c = target.components[i];
        EXPECT_STREQ(c.blockName, blocks[i]) << i;
        EXPECT_STREQ(c.model, models[i]) << i;
        // The mode's own library, whatever the template names, and no
        // setting current of the template's.
        EXPECT_STREQ(c.libraryName, lightsysGlobals.lightingComponentLibrary) << i;
        EXPECT_STREQ(c.settingCurrent, "0.0") << i;
    }
    // A piece that is no component keeps its place, without names.
    EXPECT_STREQ(target.components[3].blockType, "");

    // An empty name gives 0 but still empties the circuit, so its components are lost although the
    // call reports failure.
    EXPECT_EQ(ApplyCircuitTemplate(target, ""), 0);
    EXPECT_EQ(target.components.GetSize(), 0);
    EXPECT_EQ(ApplyCircuitTemplate(target, "没有的模板"), 1);
    EXPECT_EQ(target.components.GetSize(), 0);
}
