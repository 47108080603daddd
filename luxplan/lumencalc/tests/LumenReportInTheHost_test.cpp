// The Word report of the built module in cadhost, as an engineer makes it
// on the shipped sample: KPOrlum_LYXS, 计算, 出计算书 with the file chosen,
// then 编辑模板. The document is read back as LibreOffice shows it where
// it is installed, and as paragraphs otherwise.
#include <gtest/gtest.h>

#include <filesystem>

#include "office_suite.h"
#include "vaelmor/codepage.h"
#include "vaelmor/office/document.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

TEST(LumenReportInTheHost, TheSampleSchemeGivesTheShippedReportWithItsVerdict) {
    const std::string root = vaelmor::testing::makeInstallTree("suite");
    const std::string dir = vaelmor::testing::makeTempDir("report");
    const std::string document = vaelmor::toWindowsPath(dir) + "照度计算书.doc";
    // The drawing lies in the report's folder.
    const std::string script = "SAVEAS " + dir + "room.dxf\nKPOrlum_LYXS\n@window 215\n@click 239\n@click 238\n@file " +
                               document + "\n@click 341\n";
    const vaelmor::testing::CadhostRun run =
        vaelmor::testing::runCadhost(vaelmor::gbkToUtf8(script), "--root '" + root + "' --load luxplan");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(vaelmor::gbkToUtf8("[打开] " + vaelmor::toWindowsPath(root) + "KpTxt\\report.txt")),
              std::string::npos)
        << run.output;
    // The document is proposed beside the drawing, and its name and type
    // say what is written: a Word document, .docx.
    vaelmor::testing::positionIn(run, vaelmor::gbkToUtf8("[另存为] 目录：" + vaelmor::toWindowsPath(dir) +
                                                         "  类型：Microsoft Word 文档 (*.docx)  文件名：照度计算书.docx"));

    const std::string stored = vaelmor::resolveWindowsPath(document);
    // Read by the office suite where it is installed (a conversion that
    // fails is a failure, never a fall-back), else by the suite's own
    // reader, and the test is then reported as skipped.
    const bool suite = vaelmor::office::testing::haveOfficeSuite();
    std::string shown, why;
    if (suite) {
        ASSERT_TRUE(vaelmor::office::testing::officeSuiteText(stored, shown, why)) << why;
    } else {
        vaelmor::office::Document doc;
        std::string error;
        ASSERT_TRUE(doc.load(stored, error)) << error << run.output;
        shown = vaelmor::wideToUtf8(doc.text());
        for (char& c : shown)
            if (c == '\r') c = '\n';
    }
    // The sample as shipped: 9 luminaires, 333.8 lx, 8.57 W/m2 against 9;
    // the company and designer of the sample setup.ini.
    for (const char* line : {"设计单位：Vaelmor 示例设计院        设计人：设计人\n", "灯具数 N：9 盏\n",
                             "标准照度：300 lx        计算平均照度：333.8 lx\n",
                             "计算照度大于等于标准照度,采用标准功率密度9(W/m2)\n计算功率密度小于标准功率密度,通过!"})
        EXPECT_NE(shown.find(vaelmor::gbkToUtf8(line)), std::string::npos) << vaelmor::gbkToUtf8(line) << "\n" << shown;
    EXPECT_EQ(shown.find("<%"), std::string::npos) << shown;
    if (!suite) GTEST_SKIP() << "LibreOffice (soffice) is not installed (dev/deps installs it); read by the suite's reader";
}
