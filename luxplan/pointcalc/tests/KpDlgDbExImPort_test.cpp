// The import and backup dialog, worked as a person works it: the folder it
// opens on and keeps, backups that replace older copies, imports that
// report a missing file and copy the other, refusals of an empty folder,
// and failed copies reported with the databases left whole. The folders
// are checked for temporary files left behind.
#include "lux_fixture.h"

#include <sys/stat.h>

#include <filesystem>

#include "KpAccess.h"
#include "KpIniFile.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/DbConnectionCache.h"
#include "luxplan/common/KpDlgDbExImPort.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "pointcalc_resource.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/format.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace fs = std::filesystem;
namespace ui = vaelmor::ui;

namespace {

bool sameBytes(const std::string& a, const std::string& b) {
    return vaelmor::testing::readFile(a) == vaelmor::testing::readFile(b);
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class DbExImPort : public LuxplanTest {
protected:
    void SetUp() override {
        LuxplanTest::SetUp();
        backupLinux = rootLinux + vaelmor::gbkToUtf8("备份") + "/";  // literals are GBK, Linux names UTF-8
        fs::create_directories(backupLinux);
        backupWindows = vaelmor::toWindowsPath(backupLinux).c_str();
        if (backupWindows.Right(1) == "\\") backupWindows = backupWindows.Left(backupWindows.GetLength() - 1);
    }
    // The folder the dialog opens on, as its last use left it.
    void useFolder(const CString& folder) {
        KpIniFile::WriteKey("KpDlgDbExImPort", "导出路径", folder, LuxGlobals().iniFile);
    }
    INT_PTR run() {
        CResourceOverride resources;
        KpDlgDbExImPort dlg;
        return dlg.DoModal();
    }
    // A copy of a database of the tree whose mark says where it came from.
    void writeDatabase(const std::string& linuxPath, const char* mark) {
        fs::copy_file(txtLinux + "OrlumDot.db", linuxPath, fs::copy_options::overwrite_existing);
        KpAccess db;
        CString windows = vaelmor::toWindowsPath(linuxPath).c_str();
        windows.Replace(".db", ".mdb");
        ASSERT_TRUE(db.InitADOServer(windows, ""));
        CString sql;
        sql.Format("UPDATE [数据库标记] SET [名称] = '%s'", mark);
        ASSERT_TRUE(db.ExecuteSQL(sql));
    }

    std::string backupLinux;
    CString backupWindows;
};

}  // namespace

TEST_F(DbExImPort, AFreshDialogOpensOnTheBackupFolderOfTheRoot) {
    std::string folder, label, caption;
    ui::queueAction([&] {
        char text[260] = "";
        GetDlgItemTextA(ui::targetWindow(), IDC_DB_FOLDER, text, sizeof text);
        folder = text;
        GetDlgItemTextA(ui::targetWindow(), IDC_DB_LABEL, text, sizeof text);
        label = text;
        GetWindowTextA(ui::targetWindow(), text, sizeof text);
        caption = text;
    });
    ui::queueAction(vaelmor::format("click %d", IDC_DB_BACKUP));
    ui::queueAction([&] {
        char text[260] = "";
        GetDlgItemTextA(ui::targetWindow(), IDC_DB_LABEL, text, sizeof text);
        label += std::string("|") + text;
    });
    ui::queueAction("png " + vaelmor::testing::processDir() + "db_eximport.png");
    ui::queueAction("close");
    run();
    EXPECT_EQ(folder, std::string(LuxGlobals().rootPath + "Bak\\Db"));
    EXPECT_EQ(label, "从...导入|备份到...");
    EXPECT_EQ(caption, "照度计算数据库导入备份—Vaelmor软件");
    // Closing keeps the folder for the next time.
    EXPECT_STREQ(KpIniFile::ReadKey("KpDlgDbExImPort", "导出路径", CString("?"), LuxGlobals().iniFile),
                 LuxGlobals().rootPath + "Bak\\Db");
}

TEST_F(DbExImPort, TheFolderIsChosenThroughTheChooserAndEnterAndEscLeaveItOpen) {
    std::string folder;
    ui::queueAction(vaelmor::format("click %d", IDC_DB_CHOOSE));
    ui::queueAction(std::string("folder ") + backupWindows.GetString());
    ui::queueAction("enter");
    ui::queueAction("escape");
    ui::queueAction([&] {
        char text[260] = "";
        GetDlgItemTextA(ui::targetWindow(), IDC_DB_FOLDER, text, sizeof text);
        folder = text;
    });
    ui::queueAction("close");
    run();
    EXPECT_EQ(folder, backupWindows.GetString());
    EXPECT_STREQ(KpIniFile::ReadKey("KpDlgDbExImPort", "导出路径", CString("?"), LuxGlobals().iniFile),
                 backupWindows);
}

TEST_F(DbExImPort, BackupReplacesOlderCopies) {
    vaelmor::testing::writeFile(backupLinux + "KPDATA.db", "an older copy");
    vaelmor::testing::writeFile(backupLinux + "OrlumDot.db", "an older copy");
    useFolder(backupWindows);
    ui::queueAction(vaelmor::format("click %d", IDC_DB_BACKUP));
    ui::queueAction(vaelmor::format("click %d", IDC_DB_START));
    ui::queueAction("msgbox ok");
    ui::queueAction("close");
    run();
    EXPECT_TRUE(printedText("[Vaelmor软件] 备份操作完成!")) << console();
    EXPECT_TRUE(sameBytes(backupLinux + "KPDATA.db", txtLinux + "KpData.db"));
    EXPECT_TRUE(sameBytes(backupLinux + "OrlumDot.db", txtLinux + "OrlumDot.db"));
    EXPECT_EQ(namesIn(backupLinux), (std::vector<std::string>{"KPDATA.db", "OrlumDot.db"}));
}

TEST_F(DbExImPort, ImportOfOneDatabaseNamesTheOtherAndOpensTheNewFileNext) {
    writeDatabase(backupLinux + "OrlumDot.db", "备份样本");
    const std::string kpData = vaelmor::testing::readFile(txtLinux + "KpData.db");
    const size_t kpDataSize = kpData.size();
    // The cache holds the old file open until the import closes it.
    ASSERT_NE(GetDbConnection(OrlumDotPath()), nullptr);
    useFolder(backupWindows);
    ui::queueAction(vaelmor::format("click %d", IDC_DB_START));
    ui::queueAction("msgbox ok");
    ui::queueAction("msgbox ok");
    ui::queueAction("close");
    run();
    EXPECT_TRUE(printedText(("[Vaelmor软件] <" + backupWindows + "\\KPDATA.mdb>文件不存在!").GetString())) << console();
    EXPECT_TRUE(printedText("[Vaelmor软件] 导入操作完成!")) << console();
    EXPECT_LT(printed.find("文件不存在"), printed.find("导入操作完成"));
    EXPECT_TRUE(vaelmor::testing::readFile(txtLinux + "KpData.db") == kpData) << kpDataSize;
    CStringArray marks;
    KpAccess* db = GetDbConnection(OrlumDotPath());
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->GetSelData(marks, "SELECT [名称] FROM [数据库标记]"), 1);
    EXPECT_STREQ(marks[0], "备份样本");
    EXPECT_EQ(namesIn(txtLinux), (std::vector<std::string>{"KpData.db", "OrlumDot.db", "luxplan.ini"}));
}

TEST_F(DbExImPort, AnEmptyFolderIsRefusedInBothModes) {
    useFolder("");
    const std::string orlum = vaelmor::testing::readFile(txtLinux + "OrlumDot.db");
    ui::queueAction(vaelmor::format("click %d", IDC_DB_START));
    ui::queueAction("msgbox ok");
    ui::queueAction(vaelmor::format("click %d", IDC_DB_BACKUP));
    ui::queueAction(vaelmor::format("click %d", IDC_DB_START));
    ui::queueAction("msgbox ok");
    ui::queueAction("close");
    run();
    EXPECT_EQ(timesPrinted("[Vaelmor软件] 请先选择数据库备份所在的文件夹!"), 2) << console();
    EXPECT_FALSE(printedText("操作完成")) << console();
    EXPECT_TRUE(vaelmor::testing::readFile(txtLinux + "OrlumDot.db") == orlum);
}

TEST_F(DbExImPort, AFailedCopyIsReportedAndLeavesTheDatabaseWhole) {
    // The backup of KpData.mdb is a link to a file that is gone: the
    // search finds it, the copy cannot read it.
    fs::create_symlink(backupLinux + "gone.db", backupLinux + "KPDATA.db");
    writeDatabase(backupLinux + "OrlumDot.db", "备份样本");
    const std::string kpData = vaelmor::testing::readFile(txtLinux + "KpData.db");
    const size_t kpDataSize = kpData.size();
    useFolder(backupWindows);
    ui::queueAction(vaelmor::format("click %d", IDC_DB_START));
    ui::queueAction("msgbox ok");
    ui::queueAction("close");
    run();
    EXPECT_TRUE(printedText("导入失败")) << console();
    EXPECT_TRUE(printedText((backupWindows + "\\KPDATA.mdb").GetString())) << console();
    EXPECT_FALSE(printedText("导入操作完成!")) << console();
    EXPECT_TRUE(vaelmor::testing::readFile(txtLinux + "KpData.db") == kpData) << kpDataSize;
    EXPECT_EQ(firstValue(OrlumDotPath(), "SELECT [名称] FROM [数据库标记]"), "备份样本");
    EXPECT_EQ(namesIn(txtLinux), (std::vector<std::string>{"KpData.db", "OrlumDot.db", "luxplan.ini"}));
}

// An import into a database that is a link writes where the link points
// (the link stays a link) and the database keeps its permissions.
TEST_F(DbExImPort, AnImportGoesThroughALinkAndKeepsTheMode) {
    writeDatabase(backupLinux + "OrlumDot.db", "备份样本");
    const std::string real = rootLinux + "shared/OrlumDot.db";
    fs::create_directories(rootLinux + "shared");
    fs::rename(txtLinux + "OrlumDot.db", real);
    ASSERT_EQ(chmod(real.c_str(), 0640), 0);
    fs::create_symlink(real, txtLinux + "OrlumDot.db");
    useFolder(backupWindows);
    ui::queueAction(vaelmor::format("click %d", IDC_DB_START));
    ui::queueAction("msgbox ok");
    ui::queueAction("msgbox ok");
    ui::queueAction("close");
    run();
    EXPECT_TRUE(printedText("[Vaelmor软件] 导入操作完成!")) << console();
    EXPECT_TRUE(fs::is_symlink(txtLinux + "OrlumDot.db"));
    struct stat st;
    ASSERT_EQ(stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(firstValue(OrlumDotPath(), "SELECT [名称] FROM [数据库标记]"), "备份样本");
    EXPECT_EQ(namesIn(rootLinux + "shared/"), std::vector<std::string>{"OrlumDot.db"});
}

TEST_F(DbExImPort, ABackupIntoAMissingFolderIsReported) {
    useFolder(backupWindows + "\\没有");
    ui::queueAction(vaelmor::format("click %d", IDC_DB_BACKUP));
    ui::queueAction(vaelmor::format("click %d", IDC_DB_START));
    ui::queueAction("msgbox ok");
    ui::queueAction("close");
    run();
    EXPECT_TRUE(printedText("备份失败")) << console();
    EXPECT_FALSE(printedText("备份操作完成!")) << console();
}
