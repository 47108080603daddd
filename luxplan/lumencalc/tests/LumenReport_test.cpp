// The lumen method's Word report: the verdict sentences on the power
// density, the readers of "setup.ini", and 出计算书 and 编辑模板 clicked in
// the dialog with the file dialog and the questions answered as an
// engineer answers them; the saved document read back paragraph by
// paragraph, and where LibreOffice is installed, as it shows it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <regex>

#include "LumenReport.h"
#include "lumen_dialog_fixture.h"
#include "office_suite.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/office/document.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"
#include "vaelmor/whole_file.h"

namespace fs = std::filesystem;
namespace ui = vaelmor::ui;

// JudgeReportLine rewrites the marker line in place with the limit that applies and hands the
// verdict back separately, for the report to put on a line of its own. The rows sit on both edges:
// an illuminance equal to the standard takes the standard limit, while a density equal to its
// limit fails.
TEST(LumenReportVerdict, TheLimitThatAppliesAndThePassOrFail) {
    struct Case {
        double actual, density;
        int language;
        const char* line;
        const char* verdict;
    };
    // Es 300 lx, LPDs 9, LPDc 7.5.
    const char* zh = "  计算功率密度小于标准功率密度  ";
    const char* en = "If the power density calculated out is smaller than the standard power density";
    const Case cases[] = {
        {320, 8.99, 0, "计算照度大于等于标准照度,采用标准功率密度9(W/m2)", "计算功率密度小于标准功率密度,通过!"},
        {300, 9, 0, "计算照度大于等于标准照度,采用标准功率密度9(W/m2)",
         "计算功率密度大于等于标准功率密度,不通过!建议调整光源或灯具"},
        {250, 7, 0, "计算照度小于标准照度,采用折算功率密度7.5(W/m2)", "计算功率密度小于折算功率密度,通过!"},
        {250, 7.5, 0, "计算照度小于标准照度,采用折算功率密度7.5(W/m2)",
         "计算功率密度大于等于折算功率密度,不通过!建议调整光源或灯具"},
        {300, 8, 1,
         "If the luminance calculated out is larger than or equal to the standard luminance, the standard power "
         "density 9 (W/m2) will be adopted.",
         "If the power density calculated out is smaller than the standard power density, the design will be passed."},
        {300, 9.5, 1,
         "If the luminance calculated out is larger than or equal to the standard luminance, the standard power "
         "density 9 (W/m2) will be adopted.",
         "If the power density calculated out is larger than or equal to the standard power density, the design will "
         "be rejected, we recommend adjustment on the light source or lamps."},
        {250, 7.5, 1,
         "If the luminance calculated out is smaller than the standard luminance, the reduced power density 7.5 (W/m2) "
         "will be adopted.",
         "If the power density calculated out is larger than or equal to the reduced power density, the design will be "
         "rejected, we recommend adjustment on the light source or lamps."},
    };
    for (const Case& c : cases) {
        CString line = c.language == 1 ? en : zh, verdict;
        // In order: calculated illuminance, standard illuminance, calculated density, standard
        // density, converted density. The last fits the 250 lx rows, 9 x 250 / 300 = 7.5.
        ReportDensities d{c.actual, 300, c.density, 9, 7.5};
        EXPECT_TRUE(JudgeReportLine(line, verdict, d, c.language)) << c.actual << " " << c.density;
        EXPECT_STREQ(line, c.line);
        EXPECT_STREQ(verdict, c.verdict);
    }
    // Nothing is judged before a calculation, in a third language, or on another line.
    struct Unjudged { const char* line; double actual; int language; };
    // The third row holds only the beginning of the marker, so a line that merely mentions the
    // power density is left alone.
    const Unjudged unjudged[] = {{zh, 0, 0}, {zh, 320, 2}, {"计算功率密度", 320, 0}, {"", 320, 1}};
    for (const Unjudged& u : unjudged) {
        CString line = u.line, verdict;
        EXPECT_FALSE(JudgeReportLine(line, verdict, ReportDensities{u.actual, 300, 8, 9, 7.5}, u.language));
        // A line that is not judged must come back character for character, since the report
        // writes it as it stands.
        EXPECT_STREQ(line, u.line);
        EXPECT_TRUE(verdict.IsEmpty());
    }
    // %g: a whole limit has no decimals.
    CString line = zh, verdict;
    EXPECT_TRUE(JudgeReportLine(line, verdict, ReportDensities{320, 300, 5, 7, 0}, 0));
    // The earlier rows show the same format keeping the decimals it needs, 7.5.
    EXPECT_STREQ(line, "计算照度大于等于标准照度,采用标准功率密度7(W/m2)");
}

TEST(LumenReportSetup, NamesComeFromAFullFolderOnly) {
    const std::string dir = vaelmor::testing::makeTempDir("setup");
    vaelmor::testing::writeFile(dir + "setup.ini", "[安装信息]\r\n公司名称=华东院\r\n用户名称=张工\r\n");
    const CString folder = vaelmor::toWindowsPath(dir).c_str();
    EXPECT_STREQ(ReadCompanyName(folder), "华东院");
    EXPECT_STREQ(ReadUserName(folder), "张工");
    EXPECT_STREQ(ReadCompanyName("KpTxt\\"), "") << "a relative folder is not read";
    // A folder without the file and a file without the entry both read as an empty text, not as an
    // error.
    EXPECT_STREQ(ReadUserName(folder + "nowhere\\"), "");
    EXPECT_STREQ(ReadProjectInfo(folder), "");
}

namespace {

// Every placeholder once, two twice in a line, a blank line, other names
// between "<%" and ">" left alone, and the marker line.
const char kTemplate[] =
    "A=<%照明面积>|RI=<%室形系数>|A=<%照明面积>\n"
    "<%工程名称>|<%设计阶段>|<%单位>|<%设计人>|<%计算时间>|<%标准照度>|<%窗墙比>|<%顶棚反射率>|<%墙面反射率>\n"
    "\n"
    "<%型号>|<%安装高度>|<%维护系数>|<%光源数>|<%光源数1>|<%功率>|<%功率1>|<%镇流器功率>|<%镇流器功率1>\n"
    "<%光通量>|<%光通量1>|<%利用系数>|<%灯具数>|<%实际照度>|<%功率密度>|<%折算功率密度>|<%距高比>|<%围墙的面积>\n"
    "<%光源型号>|<%光源型号1>|<%标准功率密度>|<%未知>\n"
    "计算功率密度小于标准功率密度\n";

// Opens the lumen dialog on a folder with its own setup.ini and template, fills the dialog's
// members directly and clicks the real buttons. The tests then read the saved document back, so
// they cover the way from the dialog's values to the paragraphs on paper.
class LumenReportTest : public LumenDialogTest {
protected:
    void SetUp() override {
        LumenDialogTest::SetUp();
        // Written before any click: without this file the report button stops with a message. The
        // two names are what the company and designer placeholders must turn into.
        vaelmor::testing::writeFile(rootLinux + "setup.ini", "[安装信息]\r\n公司名称=华东院\r\n用户名称=张工\r\n");
        vaelmor::testing::writeFile(txtLinux + "report.txt", kTemplate);
        open();
        ASSERT_NE(dialog(), nullptr);
        // Only after open(), since the values go into the members of the dialog that is then on
        // screen.
        fillRoom();
        report = vaelmor::toWindowsPath(txtLinux) + "本层照度.doc";
    }

    // A room of 10 m x 10 m, 2.8 m high, computed; the area still that of
    // an earlier room, as a dialog holds it until the room index is taken.
    void fillRoom() {
        // No 计算 is run, so these values need not agree with each other: 20 luminaires of 2 x (28 +
        // 4) W over 100 m2 would give 12.8 W/m2, not 8.25. What matters is that 320.5 lx is above
        // 300 and 8.25 below 9, so the marker line ends in a pass.
        COrlumDlg* d = dialog();
        d->m_dWidth = 10, d->m_dLength = 10, d->m_dHeight = 2.8, d->m_dArea = 97;
        d->m_dStandardLux = 300, d->m_dActualLux = 320.5, d->m_dPowerDensity = 8.25, d->m_dStandardDensity = 9;
        d->m_dConvertedDensity = 9, d->m_dCU = 0.6263, d->m_nLuminaires = 20, d->m_dMaintenance = 0.8;
        d->m_dWindowRatio = 30, d->m_dCeilingReflectance = 70, d->m_dWallReflectance = 50, d->m_dSpacingRatio = 1.3;
        d->m_sLuminaire = "YG2-2 格栅灯", d->m_nLamps1 = 2, d->m_nLamps2 = 0, d->m_sPower1 = "28", d->m_sPower2 = "0";
        d->m_sBallast1 = "4", d->m_sBallast2 = "0", d->m_nFlux1 = 5200, d->m_nFlux2 = 0;
    }

    // 出计算书 with the file dialog answered.
    void clickReport(const std::string& file) {
        // The answer is queued before the click because the file dialog runs inside it. No answer
        // to the overwrite question is queued, so this is for a report that does not exist yet;
        // tests that replace one queue their own answers.
        ui::queueAction("file " + file);
        EXPECT_TRUE(act("click 238"));
    }

    // The document's paragraphs (GBK), without the empty one a new document starts with.
    std::vector<std::string> paragraphs(const std::string& windowsPath) const {
        vaelmor::office::Document doc;
        std::string error;
        // A failed load is recorded but does not end the test here, because a function that
        // returns a value cannot use ASSERT; the caller then sees too few paragraphs.
        EXPECT_TRUE(doc.load(vaelmor::resolveWindowsPath(windowsPath), error)) << error;
        std::vector<std::string> out;
        // Each paragraph ends in a carriage return, so the text is cut at each one, and whatever
        // follows the last is not counted as a paragraph. The pieces are turned to GBK to compare
        // with the literals of this source.
        std::wstring text = doc.text();
        size_t start = 0;
        for (size_t at = text.find(L'\r'); at != std::wstring::npos; start = at + 1, at = text.find(L'\r', start))
            out.push_back(vaelmor::wideToGbk(text.substr(start, at - start)));
        // Only the first paragraph, and only when it is empty; blank lines of the template further
        // down must stay countable.
        if (!out.empty() && out.front().empty()) out.erase(out.begin());
        return out;
    }

    std::string report;  // Windows path, GBK
};

}  // namespace

TEST_F(LumenReportTest, EveryPlaceholderIsFilledAndOnlyTheMarkerLineGetsALineMore) {
    clickReport(report);
    ASSERT_TRUE(fs::exists(vaelmor::resolveWindowsPath(report))) << "stored as .docx";
    const std::vector<std::string> lines = paragraphs(report);
    ASSERT_EQ(lines.size(), 8u) << "seven template lines and the verdict after the marker";
    // Both area placeholders of the line are filled, not just the first. The index is already that
    // of the 10 x 10 room, 100 / (2.8 x 20) = 1.79, beside the area of 97.
    EXPECT_EQ(lines[0], "A=97.0|RI=1.79|A=97.0") << "the area as the dialog held it until the first room index";
    const std::string second = lines[1];
    EXPECT_EQ(second.rfind("||华东院|张工|", 0), 0u) << "project and stage are empty";
    // The time of the run cannot be known beforehand, so only its form is checked, and the fields
    // before and after it are compared exactly.
    EXPECT_TRUE(std::regex_search(second, std::regex("\\|\\d{4}年\\d{2}月\\d{2}日 \\d{2}时\\d{2}分\\d{2}秒\\|")))
        << vaelmor::gbkToUtf8(second);
    // 13 is the length in bytes of the four fields that end the line: standard illuminance, window
    // share, ceiling and wall reflectance.
    EXPECT_EQ(second.substr(second.size() - 13), "|300|30|70|50");
    EXPECT_EQ(lines[2], "") << "a blank template line stays one blank line";
    EXPECT_EQ(lines[3], "YG2-2 格栅灯|2.80|0.80|2|0|28|0|4|0");
    // The wall area is 40 x 2.8 = 112. The converted density has two decimals here, 9.00, while
    // the standard density in the next line is a plain 9.
    EXPECT_EQ(lines[4], "5200|0|0.6263|20|320.5|8.25|9.00|1.30|112.00") << "the wall area recomputed";
    // Guards for the comparison below: with no lamp selected it would compare against the driver's
    // "(none)", and group 2's model is empty only while its list is off.
    ASSERT_NE(selected(230), "(none)");
    ASSERT_FALSE(enabled(237)) << "group 2 is switched off";
    EXPECT_EQ(lines[5], selected(230) + "||9|<%未知>") << "group 2's model is empty; unknown names stay";
    EXPECT_EQ(lines[6], "计算照度大于等于标准照度,采用标准功率密度9(W/m2)");
    EXPECT_EQ(lines[7], "计算功率密度小于标准功率密度,通过!");
    // Making the report also changes the dialog: taking the room index has replaced the old 97 by
    // 10 x 10.
    EXPECT_DOUBLE_EQ(dialog()->m_dArea, 100);
}

TEST_F(LumenReportTest, BeforeACalculationTheMarkerLineStaysAsWritten) {
    // An illuminance of 0 means nothing has been calculated, so there is no verdict and the
    // document has the template's seven lines and no eighth.
    dialog()->m_dActualLux = 0;
    // The room index divides by the height; 0 must give 0.00 in the report and not an infinite
    // number.
    dialog()->m_dHeight = 0;
    clickReport(report);
    const std::vector<std::string> lines = paragraphs(report);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "A=97.0|RI=0.00|A=97.0") << "no walls, no room index";
    EXPECT_EQ(lines.back(), "计算功率密度小于标准功率密度");
}

TEST_F(LumenReportTest, TheShippedTemplatesUseEveryPlaceholder) {
    for (const char* name : {"report.txt", "EngReport.txt"}) {
        // Overwrites the small template SetUp wrote, so that the report further down is made from
        // the shipped text.
        fs::copy_file(std::string(VAELMOR_SHIPPED_ROOT) + "/KpTxt/" + name, txtLinux + name,
                      fs::copy_options::overwrite_existing);
        CStringArray lines;
        ASSERT_TRUE(ReadReportTemplate(vaelmor::toWindowsPath(txtLinux + name).c_str(), lines));
        CString all;
        int markers = 0;
        for (int i = 0; i < (int)lines.GetSize(); ++i) {
            all += lines[i] + "\n";
            markers += IsVerdictLine(lines[i]);
        }
        // A placeholder in the list but in neither template would be a value no engineer ever
        // sees; each template must hold all of them.
        for (const char* p : kReportPlaceholders) EXPECT_GE(all.Find(p), 0) << name << " " << vaelmor::gbkToUtf8(p);
        // Each marker line gets a verdict after it, so a second one would say the verdict twice
        // and none would leave it out.
        EXPECT_EQ(markers, 1) << name;
    }
    // English: the template of the language, the luminaire's name translated by the pairs.
    dialog()->m_nReportLanguage = 1;
    // Emptied first, so that the pair added here is the only one that can translate the name. It
    // matches just a part of it: "YG2-2 " stays in front of the translated word.
    dialog()->m_namePairs.RemoveAll();
    dialog()->m_namePairs.Add(sBlockLayer{"格栅灯", "Grille luminaire"});
    // 250 lx is below 300, so the reduced limit of 7.5 applies, and 8.25 is above it: the English
    // sentences must give the reduced limit and the rejection.
    dialog()->m_dActualLux = 250;
    dialog()->m_dConvertedDensity = 7.5;
    dialog()->m_dPowerDensity = 8.25;
    clickReport(report);
    const std::vector<std::string> lines = paragraphs(report);
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    // Nothing of the form "<%" may be left, which also catches a placeholder misspelt in the
    // shipped template.
    EXPECT_EQ(all.find("<%"), std::string::npos) << all;
    EXPECT_NE(all.find("Company: 华东院        Designer: 张工"), std::string::npos);
    EXPECT_NE(all.find("Luminaire: YG2-2 Grille luminaire"), std::string::npos);
    EXPECT_NE(all.find("the reduced power density 7.5 (W/m2) will be adopted.\nIf the power density calculated out is "
                       "larger than or equal to the reduced power density"),
              std::string::npos)
        << all;

    // What an office suite shows of it, where one is installed.
    if (!vaelmor::office::testing::haveOfficeSuite())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed (dev/deps installs it)";
    std::string shown, why;
    ASSERT_TRUE(vaelmor::office::testing::officeSuiteText(vaelmor::resolveWindowsPath(report), shown, why)) << why;
    EXPECT_NE(shown.find("Room index RI: 1.79\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("the design will be rejected, we recommend adjustment on the light source or lamps."),
              std::string::npos);
}

// Goes through the ways a report can stop, in one dialog: no setup.ini, No to overwriting, a
// cancelled file dialog, a read-only file. After each the file on disk is compared, and only the
// last run, with Yes and a writable file, may replace it.
TEST_F(LumenReportTest, WhatStopsTheReportLeavesFilesAsTheyWere) {
    // No setup.ini: said once, no file dialog, nothing written.
    fs::remove(rootLinux + "setup.ini");
    EXPECT_TRUE(act("click 238"));
    EXPECT_EQ(timesSaid("配置文件 setup.ini 丢失! 程序无法继续!"), 1) << vaelmor::gbkToUtf8(said());
    EXPECT_FALSE(fs::exists(vaelmor::resolveWindowsPath(report)));
    EXPECT_EQ(ui::queuedActions(), 0u);
    // The section alone is enough to go on: the file must exist, but the names in it may be
    // missing.
    vaelmor::testing::writeFile(rootLinux + "setup.ini", "[安装信息]\r\n");

    // An existing report kept on No; Word never starts, so the file is untouched.
    const std::string stored = vaelmor::resolveWindowsPath(report);
    // Plain text instead of a document, so that any write at all would show in the comparison.
    vaelmor::testing::writeFile(stored, "earlier report");
    ui::queueAction("file " + report);
    ui::queueAction("msgbox no");
    EXPECT_TRUE(act("click 238"));
    EXPECT_TRUE(said("该计算书已存在,是否覆盖?"));
    EXPECT_EQ(vaelmor::testing::readFile(stored), "earlier report");

    // Cancelled: nothing.
    ui::queueAction("file cancel");
    EXPECT_TRUE(act("click 238"));
    EXPECT_EQ(vaelmor::testing::readFile(stored), "earlier report");

    // Yes, but the file is read-only: said, and the file stays.
    ASSERT_TRUE(SetFileAttributesA(report.c_str(), FILE_ATTRIBUTE_READONLY));
    ui::queueAction("file " + report);
    ui::queueAction("msgbox yes");
    EXPECT_TRUE(act("click 238"));
    EXPECT_TRUE(said("无法覆盖" + report + ":共享冲突.\n源文件或目标文件可能正在使用!")) << vaelmor::gbkToUtf8(said());
    EXPECT_EQ(vaelmor::testing::readFile(stored), "earlier report");
    // The attribute must be taken off again, or the replacement below would be refused in the same
    // way.
    ASSERT_TRUE(SetFileAttributesA(report.c_str(), FILE_ATTRIBUTE_NORMAL));

    // Yes: replaced.
    ui::queueAction("file " + report);
    ui::queueAction("msgbox yes");
    EXPECT_TRUE(act("click 238"));
    // Eight paragraphs show that a real report now stands where the plain text was; reading that
    // text as a document would have failed.
    EXPECT_EQ(paragraphs(report).size(), 8u);
}

// The old report is not deleted before the new one is saved: a save that
// cannot finish leaves it whole, and a report reached through a link is
// written where the link points, with its permissions.
TEST_F(LumenReportTest, AFailedSaveKeepsTheOldReportAndALinkStaysALink) {
    const std::string stored = vaelmor::resolveWindowsPath(report);
    // Linux paths are UTF-8; the literals of the source are GBK.
    const std::string real = txtLinux + "reports/" + vaelmor::gbkToUtf8("本层照度.docx");
    clickReport(report);
    ASSERT_EQ(paragraphs(report).size(), 8u);
    fs::create_directories(txtLinux + "reports");
    // The report is moved aside and a link put in its place, so the path the engineer chooses
    // leads to a file in another folder. The mode 0640 is set so that a file newly created with
    // default permissions can be told from the old one.
    fs::rename(stored, real);
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    ASSERT_EQ(symlink(real.c_str(), stored.c_str()), 0);
    const std::string before = vaelmor::testing::readFile(real);

    // While this object is in force, renames fail with an I/O error; it is ended before the second
    // try, which must then succeed. The third answer queued, ok, is for the message box of the
    // failed save.
    vaelmor::win32::FailingRenames failing(EIO);
    ui::queueAction("file " + report);
    ui::queueAction("msgbox yes");
    ui::queueAction("msgbox ok");
    EXPECT_TRUE(act("click 238"));
    failing.end();
    EXPECT_EQ(vaelmor::testing::readFile(real), before);

    ui::queueAction("file " + report);
    ui::queueAction("msgbox yes");
    EXPECT_TRUE(act("click 238"));
    struct stat st;
    // lstat looks at the link itself, stat at the file behind it: the first shows that the link
    // was not replaced by a file, the second that the target kept its permissions. The mask 07777
    // drops the file type from the mode.
    ASSERT_EQ(lstat(stored.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(paragraphs(report).size(), 8u);
}

// The button takes report.txt for language 0 and EngReport.txt for any other shown here. The
// report itself chooses differently for language 2, so the second half checks the two apart.
TEST_F(LumenReportTest, TheTemplateButtonOpensTheTemplateOfTheLanguage) {
    struct Case { int language; const char* file; };
    vaelmor::testing::writeFile(txtLinux + "EngReport.txt", "x\n");
    const Case cases[] = {{0, "report.txt"}, {1, "EngReport.txt"}, {2, "EngReport.txt"}};
    for (const Case& c : cases) {
        // Clears what was said before, so that each row is judged by its own click.
        forget();
        dialog()->m_nReportLanguage = c.language;
        EXPECT_TRUE(act("click 341"));
        const std::string path = vaelmor::toWindowsPath(txtLinux) + c.file;
        EXPECT_TRUE(said("[打开] " + path)) << c.language << ": " << vaelmor::gbkToUtf8(said());
    }
    // Language 2 still writes the Chinese report.
    clickReport(report);
    EXPECT_EQ(paragraphs(report).back(), "计算功率密度小于标准功率密度") << "no verdict in a language of neither kind";
    EXPECT_EQ(paragraphs(report)[0], "A=97.0|RI=1.79|A=97.0");

    fs::remove(txtLinux + "EngReport.txt");
    forget();
    // With language 2 the button still wants the English template; once that is gone it names the
    // missing file, although report.txt is there.
    EXPECT_TRUE(act("click 341"));
    EXPECT_TRUE(said("模板文件" + vaelmor::toWindowsPath(txtLinux) + "EngReport.txt不存在!"));
}
