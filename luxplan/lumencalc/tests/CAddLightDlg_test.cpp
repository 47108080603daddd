// The luminaire database worked as an engineer works it on the tests'
// luminaires: a new luminaire named with its CU table and the table copied
// from the luminaire clicked last; an existing one saved with only its
// ratio, picture and maker changed; a lamp type and model of 62 and 63
// bytes; a new luminaire whose table another row names refused; a delete
// that keeps a table another row still names and drops one no row names;
// a picture chosen outside 照度曲线; and the CU editor opened for the
// luminaire shown.
#include <filesystem>

#include "CAddLightDlg.h"
#include "lumendb_fixture.h"
#include "luxplan/common/CResourceOverride.h"
#include "luxplan/common/DialogTools.h"
#include "vaelmor/afx/uidriver.h"
#include "vaelmor/codepage.h"
#include "vaelmor/paths.h"

class LuminaireDb : public LumenDbTest {
protected:
    INT_PTR run(const std::vector<std::string>& actions, std::function<void(CAddLightDlg&)> then = nullptr) {
        CResourceOverride resources;
        CAddLightDlg dlg(nullptr);
        queue(actions);
        if (then) look([&dlg, then] { then(dlg); });
        const INT_PTR result = dlg.DoModal();
        vaelmor::ui::clearQueuedActions();
        return result;
    }
    // The stored row of a lamp type and model: 距高比, 生产厂家, 位图, 利用系数表, 名称.
    std::vector<std::string> luminaire(const char* lamp, const char* model) const {
        const auto r = rows(CString("SELECT [距高比],[生产厂家],[位图],[利用系数表],[名称] FROM [灯具型号] WHERE [光源名称] = '") +
                            lamp + "' AND [灯具型号] = '" + model + "'");
        return r.size() == 1 ? r[0] : std::vector<std::string>{};
    }
    size_t count(const CString& table) const { return rows("SELECT * FROM [" + table + "]").size(); }
};

TEST_F(LuminaireDb, ANewLuminaireGetsItsTableCopiedFromTheOneClickedLast) {
    // 参考灯 lists R-80 first, and loads it: its table is 公式80.
    std::string lampType, listed;
    EXPECT_EQ(run({"select 304 参考灯", "set 304 T8", "set 257 ABC-1", "set 256 1.4", "click 373"},
                  [&](CAddLightDlg& d) {
                      lampType = SelectedText(d.m_cmbLampName).GetString();
                      listed = d.m_list.GetItemText(0, 1).GetString();
                  }),
              IDCANCEL);
    // The new lamp type is listed and chosen, with its luminaire.
    EXPECT_EQ(lampType, "T8");
    EXPECT_EQ(listed, "ABC-1");
    const auto row = luminaire("T8", "ABC-1");
    ASSERT_EQ(row.size(), 5u);
    EXPECT_EQ(row[3], "T8ABC-1");
    EXPECT_DOUBLE_EQ(std::stod(row[0]), 1.4);
    ASSERT_EQ(count("T8ABC-1"), 100u);
    EXPECT_EQ(rows("SELECT [利用系数] FROM [T8ABC-1] ORDER BY [有效顶棚反射比],[墙反射比],[室空间比]"),
              rows("SELECT [利用系数] FROM [公式80] ORDER BY [有效顶棚反射比],[墙反射比],[室空间比]"));
}

TEST_F(LuminaireDb, SavingAnExistingLuminaireChangesItsRatioPictureAndMakerOnly) {
    const auto before = luminaire("参考灯", "R-70");
    std::string listed;
    run({"select 304 参考灯", "select 261 #1", "set 256 2.5", "set 379 丙厂", "click 373"},
        [&listed](CAddLightDlg& d) { listed = d.m_list.GetItemText(0, 1).GetString(); });
    const auto after = luminaire("参考灯", "R-70");
    ASSERT_EQ(after.size(), 5u);
    EXPECT_DOUBLE_EQ(std::stod(after[0]), 2.5);
    EXPECT_EQ(after[1], "丙厂");
    EXPECT_EQ(after[2], before[2]);
    EXPECT_EQ(after[3], "公式70");
    EXPECT_EQ(after[4], before[4]);
    EXPECT_EQ(count("公式70"), 100u);
    EXPECT_EQ(rows("SELECT * FROM [灯具型号]").size(), 4u);
    EXPECT_EQ(listed, "R-80");  // the list shows the lamp type's luminaires again
}

TEST_F(LuminaireDb, ALampTypeAndModelOfSixtyTwoBytesAreTakenAndOneMoreRefused) {
    const std::string lamp = "参考灯";  // 6 bytes
    const std::string fits(56, 'm'), over(57, 'm');
    run({"select 304 参考灯", "set 257 " + fits, "click 373"});
    EXPECT_EQ(luminaire(lamp.c_str(), fits.c_str()).size(), 5u);
    EXPECT_TRUE(hasTable((lamp + fits).c_str()));
    forget();
    run({"select 304 参考灯", "set 257 " + over, "click 373"});
    EXPECT_TRUE(said("【名称】、【型号】不合法！\n总长度不可超出64字符！\n存在一些非法字符！"));
    EXPECT_TRUE(luminaire(lamp.c_str(), over.c_str()).empty());
    // Every name KpAccess makes no table of is refused where it is typed;
    // a double quote, a semicolon or an opening bracket once stored a row
    // whose table was never made.
    for (const char* bad : {"O'Neil", "A]B", "A\"B", "A;B", "A[B"}) {
        forget();
        run({"select 304 参考灯", std::string("set 257 ") + bad, "click 373"});
        EXPECT_TRUE(said("【名称】、【型号】不合法！")) << bad;
        CString quoted = bad;
        quoted.Replace("'", "''");
        EXPECT_TRUE(rows("SELECT * FROM [灯具型号] WHERE [灯具型号] = '" + quoted + "'").empty()) << bad;
    }
}

TEST_F(LuminaireDb, ANewLuminaireWhoseTableAnotherRowNamesIsRefused) {
    // A + BC and AB + C join to the one name ABC.
    run({"select 304 参考灯", "set 304 A", "set 257 BC", "click 373", "set 304 AB", "set 257 C", "click 373"});
    EXPECT_EQ(luminaire("A", "BC").size(), 5u);
    EXPECT_TRUE(luminaire("AB", "C").empty());
    EXPECT_TRUE(said("此光源类型与灯具类型已经存在"));
    EXPECT_EQ(rows("SELECT * FROM [灯具型号] WHERE [利用系数表] = 'ABC'").size(), 1u);
}

TEST_F(LuminaireDb, ADeleteKeepsATableAnotherRowNamesAndDropsOneNoRowNames) {
    ASSERT_TRUE(exec("INSERT INTO [灯具型号] VALUES ('参考灯', 'R-80b', 1.2, '甲厂', '', '公式80', '^')"));
    // R-80 first: 公式80 is still named by R-80b; then R-80b, the last to name it.
    run({"select 304 参考灯", "select 261 #0", "click 248", "msgbox yes"});
    EXPECT_TRUE(luminaire("参考灯", "R-80").empty());
    EXPECT_TRUE(hasTable("公式80"));
    // Listed now: R-70, R-缺, R-80b.
    run({"select 304 参考灯", "select 261 #2", "click 248", "msgbox no"});
    EXPECT_EQ(luminaire("参考灯", "R-80b").size(), 5u);
    std::string first;
    run({"select 304 参考灯", "select 261 #2", "click 248", "msgbox yes"},
        [&first](CAddLightDlg& d) { first = d.m_list.GetItemText(0, 1).GetString(); });
    EXPECT_TRUE(luminaire("参考灯", "R-80b").empty());
    EXPECT_FALSE(hasTable("公式80"));
    EXPECT_EQ(first, "R-70");
    // A luminaire whose table is missing goes all the same.
    run({"select 304 参考灯", "select 261 #1", "click 248", "msgbox yes"});
    EXPECT_TRUE(luminaire("参考灯", "R-缺").empty());
}

TEST_F(LuminaireDb, APictureChosenOutsideThePictureFolderWarnsAndItsNameIsSaved) {
    const std::string elsewhere = rootLinux + "elsewhere/";
    std::filesystem::create_directories(elsewhere);
    std::filesystem::copy_file(txtLinux + vaelmor::gbkToUtf8("照度曲线/r80.bmp"), elsewhere + "other.bmp");
    std::filesystem::copy_file(txtLinux + vaelmor::gbkToUtf8("照度曲线/r80.bmp"), elsewhere + "r80.bmp");
    const std::string windows = vaelmor::toWindowsPath(elsewhere);
    run({"select 304 参考灯", "select 261 #1", "click 299", "file " + windows + "other.bmp", "msgbox ok", "click 373"});
    EXPECT_TRUE(said("ERR AT 位图不存在!\n保证位图文件存在 <安装目录>照度曲线\\ 下!"));
    EXPECT_EQ(luminaire("参考灯", "R-70")[2], "other.bmp");
    // A file of the same name in 照度曲线 is shown, and its name goes into the list.
    forget();
    std::string cell;
    run({"select 304 参考灯", "select 261 #1", "click 299", "file " + windows + "r80.bmp"},
        [&cell](CAddLightDlg& d) { cell = d.m_list.GetItemText(1, 4).GetString(); });
    EXPECT_FALSE(said("位图不存在"));
    EXPECT_EQ(cell, "r80.bmp");
}

TEST_F(LuminaireDb, AllMakersListEveryLuminaireOfTheLampTypeAndAMakerOnlyItsOwn) {
    const auto models = [](std::vector<std::string>& into) {
        return [&into](CAddLightDlg& d) {
            for (int i = 0; i < d.m_list.GetItemCount(); ++i) into.push_back(d.m_list.GetItemText(i, 1).GetString());
        };
    };
    std::vector<std::string> all, maker;
    run({"select 304 参考灯"}, models(all));
    run({"select 304 参考灯", "select 379 乙厂"}, models(maker));
    EXPECT_EQ(all, std::vector<std::string>({"R-80", "R-70", "R-缺"}));
    EXPECT_EQ(maker, std::vector<std::string>({"R-70"}));
}

TEST_F(LuminaireDb, TheCuEditorOpensOnTheLuminairesTableOrAsksForASave) {
    std::string table;
    // The look runs while the editor waits for the engineer.
    run({"select 304 参考灯", "select 261 #1", "click 250"},
        [&table](CAddLightDlg&) { table = textOf(vaelmor::ui::findWindow(IDD_ADD_CU), IDC_CU_TABLENAME); });
    EXPECT_EQ(table, "公式70");
    forget();
    run({"select 304 参考灯", "set 257 未保存", "click 250"});
    EXPECT_TRUE(said("请保存后再试试!"));
}
