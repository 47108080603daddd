// The element annotation dialog; see ElementLabelDlg.h.
//
// A fixed text whose input was cancelled appends nothing: the word
// "固定文本" used to become an item, which the labels then showed.
#include "ElementLabelDlg.h"

#include "FixedTextDlg.h"
#include "KpStr.h"
#include "styledesk/records/editor_lists.h"
#include "styledesk/records/label_format.h"

const char kCircuitLabelType[] = "回路标注";
const char kEquipmentDatabase[] = "低压设备数据库.mdb";

const char* const ElementLabelDlg::kSeparatorItems[9] = {",", "_", "/", ";", "-", "(", ")", "空格", "固定文本"};

namespace {

const char kModelItem[] = "型号";

}  // namespace

BEGIN_MESSAGE_MAP(ElementLabelDlg, StyleDeskDialog)
    ON_BN_CLICKED(IDC_EL_APPEND, OnAppend)
    ON_BN_CLICKED(IDC_EL_CLEAR, OnClear)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

ElementLabelDlg::ElementLabelDlg(const CString& rootFolder, CWnd* parent) : StyleDeskDialog(IDD, rootFolder, parent) {}

ElementLabelDlg::~ElementLabelDlg() = default;

INT_PTR ElementLabelDlg::Run(const CString& elementType, const CString& display, const CString& format) {
    m_strElementType = elementType;
    m_strDisplay = display;
    m_strFormat = format;
    return DoModal();
}

void ElementLabelDlg::DoDataExchange(CDataExchange* pDX) {
    StyleDeskDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EL_ITEMS, m_lstItems);
    DDX_Text(pDX, IDC_EL_DISPLAY, m_strDisplay);
}

BOOL ElementLabelDlg::OnInitDialog() {
    StyleDeskDialog::OnInitDialog();
    AddButtonTip(IDC_EL_APPEND, "添加标注内容");
    AddButtonTip(IDC_EL_CLEAR, "清除元件标注内容");
    AddButtonTip(IDOK, "确定标注内容退出对话框");

    bool offered = true;
    if (m_strElementType == kCircuitLabelType) {
        OfferCircuitItems();
        OfferSeparators();
    } else {
        offered = OfferElementAttributes();
    }
    if (offered) {
        CString title;
        GetWindowText(title);
        SetWindowText(m_strElementType + "—" + title);
    }
    UpdateData(FALSE);
    return TRUE;
}

void ElementLabelDlg::OfferCircuitItems() {
    CStringArray items;
    ReadCircuitLabelItems(items, StyleDeskIniFile(TextFolder()));
    for (INT_PTR i = items.GetSize() - 1; i >= 0; --i) m_lstItems.AddString(items[i]);
    if (m_lstItems.GetCount() > 0) m_lstItems.SetCurSel(0);
}

bool ElementLabelDlg::OfferElementAttributes() {
    const CString file = TextFolder() + kEquipmentDatabase;
    if (!m_database.InitADOServer(file, "")) {
        CString text;
        text.Format("初始化数据库[%s]失败!", (LPCSTR)file);
        Message(text, MB_OK | MB_ICONERROR);
        m_database.CloseAll();
        return false;
    }
    CStringArray tables, attributes;
    m_database.GetAllTableNames(tables);
    for (INT_PTR t = 0; t < tables.GetSize(); ++t) {
        if (tables[t].Find(m_strElementType) < 0) continue;
        CStringArray columns;
        m_database.GetTableStructInfo(columns, tables[t]);
        for (INT_PTR c = 0; c < columns.GetSize(); ++c) {
            const CString& column = columns[c];
            if (column.Left(1) != "*") continue;
            const CString attribute = column.Mid(1);
            if (KpStr::FindStrInStrArr(attributes, attribute, 1) < 0) attributes.Add(attribute);
        }
    }
    for (INT_PTR i = 0; i < attributes.GetSize(); ++i) m_lstItems.AddString(attributes[i]);
    OfferSeparators();
    if (KpStr::FindStrInStrArr(attributes, kModelItem, 1) < 0) m_lstItems.AddString(kModelItem);
    return true;
}

void ElementLabelDlg::OfferSeparators() {
    for (const char* item : kSeparatorItems) m_lstItems.AddString(item);
}

void ElementLabelDlg::OnAppend() {
    const int selected = m_lstItems.GetCurSel();
    if (selected == LB_ERR) {
        Message("请先选择一种属性!", MB_OK | MB_ICONERROR);
        return;
    }
    CString item;
    m_lstItems.GetText(selected, item);
    CString shown = item;
    if (item == kFixedTextItem) {
        FixedTextDlg ask(RootFolder(), this);
        if (ask.DoModal() != IDOK) return;
        shown = ask.m_strText;
        item = FixedTextLabelItem(ask.m_strText);
    }
    m_strFormat = AppendLabelItem(m_strFormat, item);
    m_strDisplay += shown;
    SetDlgItemText(IDC_EL_DISPLAY, m_strDisplay);
}

void ElementLabelDlg::OnClear() {
    m_strFormat.Empty();
    m_strDisplay.Empty();
    SetDlgItemText(IDC_EL_DISPLAY, m_strDisplay);
}

// The builder always hands its result back: the close box ends it as OK.
void ElementLabelDlg::OnClose() { OnOK(); }

void ElementLabelDlg::OnDestroy() {
    m_database.CloseAll();
    StyleDeskDialog::OnDestroy();
}
