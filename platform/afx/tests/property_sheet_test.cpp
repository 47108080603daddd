// The property sheet, as a wizard and tabbed, worked by the driver as a
// person would: pages made on first showing, Back and Next asking the
// page, the buttons a page sets, a page that refuses to be left, Cancel
// and Finish; and the rich edit taking rich text from a resource.
#include <fstream>

#include "afxcmn.h"
#include "afxdlgs.h"
#include "picture.h"
#include "ui_fixture.h"
#include "vaelmor/paths.h"
#include "vaelmor/testing.h"

namespace ui = vaelmor::ui;

namespace {

constexpr UINT kFirstPage = 7101, kSecondPage = 7102, kThirdPage = 7103;
constexpr int kAgree = 1001, kName = 1002, kRich = 1003;

// An agreement in rich text: a font table and a colour table that show
// nothing, a bold run, a paragraph, a GBK character as \'hh bytes and one
// as \u with its fallback.
const char kAgreementRtf[] =
    "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
    "{\\colortbl ;\\red0\\green0\\blue0;}{\\*\\generator Writer;}"
    "\\pard\\f0\\fs18 {\\b Licence}\\par Use it\\tab well \\'d6\\'d0 \\u25991?.\\par}";

void fillPropertySheetResources(vaelmor::afx::ResourceTable& rc) {
    using namespace vaelmor::rc;
    rc.dialog(DIALOG(kFirstPage, "第一页", 0, 0, 200, 100, WS_CHILD | WS_CAPTION)
                  .add(CONTROL("", kRich, "RichEdit20A", ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER, 5, 5,
                               190, 70))
                  .add(AUTOCHECKBOX("我同意", kAgree, 5, 80, 60, 10)));
    rc.dialog(DIALOG(kSecondPage, "第二页", 0, 0, 220, 80, WS_CHILD | WS_CAPTION)
                  .add(LTEXT("姓名", -1, 5, 7, 30, 8))
                  .add(EDITTEXT(kName, 40, 5, 100, 12, ES_AUTOHSCROLL)));
    rc.dialog(DIALOG(kThirdPage, "第三页", 0, 0, 180, 60, WS_CHILD | WS_CAPTION).add(LTEXT("完成了", -1, 5, 5, 100, 8)));
    rc.data({"RTF", 31104, kAgreementRtf});
}
VAELMOR_RESOURCES(fillPropertySheetResources)

DWORD CALLBACK readResource(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* got) {
    auto* rest = reinterpret_cast<std::string*>(cookie);
    *got = (LONG)std::min<size_t>((size_t)size, rest->size());
    std::copy(rest->begin(), rest->begin() + *got, buffer);
    rest->erase(0, (size_t)*got);
    return 0;
}

// The pages keep a log of what the sheet asked them.
struct Log {
    std::vector<std::string> entries;
    void add(const std::string& e) { entries.push_back(e); }
};

class AgreementPage : public CPropertyPage {
public:
    explicit AgreementPage(Log& log) : CPropertyPage(kFirstPage), log_(log) {}
    CString shownText;
    bool richIsOfItsClass = false;

protected:
    BOOL OnInitDialog() override {
        log_.add("init 1");
        CPropertyPage::OnInitDialog();
        HRSRC found = ::FindResource(nullptr, MAKEINTRESOURCE(31104), "RTF");
        std::string bytes((const char*)::LockResource(::LoadResource(nullptr, found)), ::SizeofResource(nullptr, found));
        EDITSTREAM stream{(DWORD_PTR)&bytes, 0, readResource};
        // The CWnd of a rich edit is of its control class, as MFC code
        // that casts it takes it to be.
        richIsOfItsClass = GetDlgItem(kRich)->IsKindOf(RUNTIME_CLASS(CRichEditCtrl));
        auto* rich = (CRichEditCtrl*)GetDlgItem(kRich);
        rich->StreamIn(SF_RTF, stream);
        rich->GetWindowText(shownText);
        return TRUE;
    }
    BOOL OnSetActive() override {
        log_.add("active 1");
        UpdateButtons();
        return CPropertyPage::OnSetActive();
    }
    afx_msg void OnAgree() { UpdateButtons(); }
    void UpdateButtons() {
        const bool agreed = IsDlgButtonChecked(kAgree) == BST_CHECKED;
        ((CPropertySheet*)GetParent())->SetWizardButtons(agreed ? PSWIZB_NEXT : 0);
    }
    DECLARE_MESSAGE_MAP()

private:
    Log& log_;
};

BEGIN_MESSAGE_MAP(AgreementPage, CPropertyPage)
    ON_BN_CLICKED(kAgree, OnAgree)
END_MESSAGE_MAP()

// Will not be left with an empty name.
class NamePage : public CPropertyPage {
public:
    explicit NamePage(Log& log) : CPropertyPage(kSecondPage), log_(log) {}
    CString name;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kName, name); }
    BOOL OnInitDialog() override {
        log_.add("init 2");
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override {
        log_.add("active 2");
        ((CPropertySheet*)GetParent())->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override {
        log_.add("kill 2");
        return CPropertyPage::OnKillActive() && !name.IsEmpty();
    }
    LRESULT OnWizardNext() override {
        log_.add("next 2");
        return 0;
    }

private:
    Log& log_;
};

class LastPage : public CPropertyPage {
public:
    explicit LastPage(Log& log) : CPropertyPage(kThirdPage), log_(log) {}

protected:
    BOOL OnInitDialog() override {
        log_.add("init 3");
        return CPropertyPage::OnInitDialog();
    }
    BOOL OnSetActive() override {
        log_.add("active 3");
        ((CPropertySheet*)GetParent())->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        return CPropertyPage::OnSetActive();
    }
    BOOL OnWizardFinish() override {
        log_.add("finish 3");
        return TRUE;
    }

private:
    Log& log_;
};

class PropertySheetTest : public UiTest {};

bool enabled(HWND sheet, int id) { return ::IsWindowEnabled(::GetDlgItem(sheet, id)) != FALSE; }
bool shown(HWND sheet, int id) { return ::IsWindowVisible(::GetDlgItem(sheet, id)) != FALSE; }

}  // namespace

TEST_F(PropertySheetTest, WizardGoesBackAndForthAsThePagesAllow) {
    Log log;
    AgreementPage agreement(log);
    NamePage names(log);
    LastPage last(log);
    CPropertySheet sheet("向导");
    sheet.AddPage(&agreement);
    sheet.AddPage(&names);
    sheet.AddPage(&last);
    sheet.SetWizardMode();

    struct Seen {
        bool nextEnabled = true, finishShown = true, tabShown = true;
        HWND page = nullptr;
    };
    Seen start, agreed, named, atEnd;
    auto look = [&sheet](Seen& s) {
        ui::queueAction([&sheet, &s] {
            s.nextEnabled = enabled(sheet.m_hWnd, ID_WIZNEXT);
            s.finishShown = shown(sheet.m_hWnd, ID_WIZFINISH);
            s.tabShown = shown(sheet.m_hWnd, AFX_IDC_TAB_CONTROL);
            s.page = PropSheet_GetCurrentPageHwnd(sheet.m_hWnd);
        });
    };
    look(start);
    ui::queueAction("click " + std::to_string(kAgree));
    look(agreed);
    ui::queueAction("click ID_WIZNEXT");
    // The name page refuses to be left empty, then goes on.
    ui::queueAction("click ID_WIZNEXT");
    ui::queueAction("set " + std::to_string(kName) + " 张三");
    ui::queueAction("click ID_WIZBACK");
    ui::queueAction("click ID_WIZNEXT");
    look(named);
    ui::queueAction("click ID_WIZNEXT");
    look(atEnd);
    ui::queueAction("click ID_WIZFINISH");
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH) << console();

    EXPECT_FALSE(start.nextEnabled);
    EXPECT_FALSE(start.tabShown);
    EXPECT_TRUE(agreed.nextEnabled);
    EXPECT_FALSE(agreed.finishShown);
    EXPECT_TRUE(named.nextEnabled);
    EXPECT_TRUE(atEnd.finishShown);
    EXPECT_NE(atEnd.page, named.page);
    EXPECT_EQ(names.name, "张三");
    const std::vector<std::string> expected = {
        "init 1", "active 1",                          // the first page, before the sheet's own opening
        "init 2", "active 2",                          // made on first showing
        "next 2", "kill 2",                            // refused: the name is empty
        "kill 2", "active 1",                          // Back
        "active 2",                                    // not made again
        "next 2", "kill 2", "init 3", "active 3", "finish 3"};
    EXPECT_EQ(log.entries, expected);
    EXPECT_STREQ(agreement.shownText, "Licence\r\nUse it\twell 中 文.\r\n");
    EXPECT_TRUE(agreement.richIsOfItsClass);
}

TEST_F(PropertySheetTest, CancelAndEscapeEndTheWizardWithCancel) {
    for (const char* how : {"click IDCANCEL", "escape", "close"}) {
        Log log;
        AgreementPage agreement(log);
        NamePage names(log);
        CPropertySheet sheet("向导");
        sheet.AddPage(&agreement);
        sheet.AddPage(&names);
        sheet.SetWizardMode();
        ui::queueAction(how);
        EXPECT_EQ(sheet.DoModal(), IDCANCEL) << how;
        EXPECT_EQ(log.entries, (std::vector<std::string>{"init 1", "active 1"})) << how;
    }
}

TEST_F(PropertySheetTest, TabbedSheetShowsThePageOfTheClickedTab) {
    Log log;
    AgreementPage agreement(log);
    NamePage names(log);
    CPropertySheet sheet("设置");
    sheet.AddPage(&agreement);
    sheet.AddPage(&names);
    std::string png = vaelmor::testing::makeTempDir("propsheet") + "tabbed.png";
    bool tabShown = false;
    ui::queueAction("select " + std::to_string(AFX_IDC_TAB_CONTROL) + " 第二页");
    ui::queueAction("set " + std::to_string(kName) + " 李四");
    ui::queueAction([&] {
        tabShown = shown(sheet.m_hWnd, AFX_IDC_TAB_CONTROL);
        ui::renderPng(sheet.m_hWnd, png);
    });
    ui::queueAction("click IDOK");
    EXPECT_EQ(sheet.DoModal(), IDOK) << console();
    EXPECT_TRUE(tabShown);
    EXPECT_EQ(names.name, "李四");
    EXPECT_EQ(log.entries, (std::vector<std::string>{"init 1", "active 1", "init 2", "active 2", "kill 2"}));
    Picture picture(png);
    ASSERT_TRUE(picture.loaded());
    std::printf("tabbed sheet: %s\n", png.c_str());
}

TEST(RichEdit, StreamsPlainTextInAndOut) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, "#32770", "主窗口", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    CRichEditCtrl rich;
    ASSERT_TRUE(rich.Create(ES_MULTILINE | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 77));
    std::string in = "line one\nline two";
    EDITSTREAM stream{(DWORD_PTR)&in, 0, readResource};
    EXPECT_GT(rich.StreamIn(SF_TEXT, stream), 0);
    CString text;
    rich.GetWindowText(text);
    EXPECT_STREQ(text, "line one\r\nline two");
    EXPECT_EQ(rich.GetTextLength(), 18);
    // A missing resource is not found.
    EXPECT_EQ(::FindResource(nullptr, MAKEINTRESOURCE(31105), "RTF"), nullptr);
    parent.DestroyWindow();
}
