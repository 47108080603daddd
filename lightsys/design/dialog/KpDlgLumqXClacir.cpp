// The typical-circuit dialog and the design dialog's 典型回路 button; see
// KpDlgLumqXClacir.h. The template file's format is circuit_templates.h's.
#include "KpDlgLumqXClacir.h"

#include "DbHostAppServices.h"
#include "KpDlgLumqEHzxt.h"
#include "KpGlb.h"
#include "KpIniFile.h"
#include "KpStr.h"
#include "OdError.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/module_routines.h"
#include "lightsys/model/circuit_templates.h"
#include "sds.h"
#include "styledesk/records/style_file.h"
#include "subdialog_resource.h"
#include "suite_caption.h"

IMPLEMENT_DYNAMIC(KpDlgLumqXClacir, CDialog)

namespace {

const char kPositionName[] = "调用典型回路";

KpDlgLumqEHzxt* designDialog() {
    auto* dialog = static_cast<KpDlgLumqEHzxt*>(lightsysGlobals.designDialog);
    return dialog && ::IsWindow(dialog->GetSafeHwnd()) ? dialog : nullptr;
}

// One template list entry: block name, block type, library, model; an
// entry of three pieces has no model, one of another count is left out.
void readList(const CString& file, const CString& name, const char* countKey, const char* itemKey,
              CStringArray& blocks, CStringArray& types, CStringArray& models) {
    const int count = (int)KpIniFile::ReadKeyInRange(name, countKey, 0L, 0L, kMostCountedEntries, file);
    for (int i = 0; i < count; ++i) {
        CString key;
        key.Format("%s%d", itemKey, i);
        CStringArray pieces;
        KpStr::SplitStrBySymbol(pieces, KpIniFile::ReadKey(name, key, CString(), file), "#");
        if (pieces.GetSize() != 3 && pieces.GetSize() != 4) continue;
        blocks.Add(pieces[0]);
        types.Add(pieces[1]);
        models.Add(pieces.GetSize() == 4 ? pieces[3] : CString());
    }
}

void showOne(KpViewBlocksButton& picture, const CString& block, const CString& type) {
    CStringArray names, tips;
    names.Add(block);
    tips.Add(type);
    picture.setDisplayBlocksName(names, tips);
    picture.displayOnePage(0);
    picture.refreshWindow();
}

}  // namespace

BEGIN_MESSAGE_MAP(KpDlgLumqXClacir, CDialog)
    ON_BN_CLICKED(IDC_TC_SAVE, OnBtnSaveTemplate)
    ON_BN_CLICKED(IDC_TC_DELETE, OnBtnDeleteTemplate)
    ON_BN_CLICKED(IDC_TC_APPLY, OnBtnApplyTemplate)
    ON_BN_CLICKED(IDC_TC_CANCEL, OnBtnCancel)
    ON_NOTIFY(NM_CLICK, IDC_TC_LIST, OnClickTemplateList)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

KpDlgLumqXClacir::KpDlgLumqXClacir(CWnd* pParent) : CDialog(IDD_TYPICAL_CIRCUIT, pParent) {}

KpDlgLumqXClacir::~KpDlgLumqXClacir() = default;

void KpDlgLumqXClacir::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TC_LIST, m_listTemplates);
    DDX_Control(pDX, IDC_TC_CIRCUIT3, m_btnCircuit3);
    DDX_Control(pDX, IDC_TC_CIRCUIT2, m_btnCircuit2);
    DDX_Control(pDX, IDC_TC_CIRCUIT1, m_btnCircuit1);
    DDX_Control(pDX, IDC_TC_MAIN2, m_btnMain2);
    DDX_Control(pDX, IDC_TC_MAIN1, m_btnMain1);
    DDX_Text(pDX, IDC_TC_NAME, m_strTemplateName);
    DDX_Text(pDX, IDC_TC_MODEL_MAIN1, m_strMainModel1);
    DDX_Text(pDX, IDC_TC_MODEL_MAIN2, m_strMainModel2);
    DDX_Text(pDX, IDC_TC_MODEL_CIRCUIT1, m_strCircuitModel1);
    DDX_Text(pDX, IDC_TC_MODEL_CIRCUIT2, m_strCircuitModel2);
    DDX_Text(pDX, IDC_TC_MODEL_CIRCUIT3, m_strCircuitModel3);
}

BOOL KpDlgLumqXClacir::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) return TRUE;
    if (::IsWindow(m_toolTip.GetSafeHwnd())) m_toolTip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

BOOL KpDlgLumqXClacir::OnInitDialog() {
    CDialog::OnInitDialog();
    KpIniFile::LoadWindowPos(this, kPositionName, lightsysGlobals.settingsFile);
    SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)::LoadIconA(LsModuleInstance(), "KP_ICON"));
    m_toolTip.Create(this);
    m_toolTip.Activate(TRUE);
    const struct {
        int id;
        const char* text;
    } tips[] = {
        {IDC_TC_SAVE, "将【照明系统绘制】的当前选中回路作为新典型回路进行保存，名称为『典型回路名称』中输入的文字"},
        {IDC_TC_DELETE, "删除当前选中的典型回路"},
        {IDC_TC_APPLY, "选择已有的典型回路的元件信息为【照明系统绘制】的当前选中回路赋值"},
        {IDC_TC_CANCEL, "取消并关闭对话框"},
    };
    for (const auto& tip : tips)
        if (CWnd* control = GetDlgItem(tip.id)) m_toolTip.AddTool(control, tip.text);

    // The list and the pictures are set up even while the file holds no
    // template, so that the first one saved shows like any other.
    ReadTemplateNames();
    m_listTemplates.SetExtendedStyle(m_listTemplates.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_listTemplates.InsertColumn(0, "典型回路名称", LVCFMT_LEFT, 200);
    FillNameList();

    // What 保存新典型回路 would store: the box's components and those of
    // the circuit selected in the design dialog.
    ClearComponentLists();
    const LsCircuit& main = lightsysGlobals.designBox.mainCircuit;
    for (INT_PTR i = 0; i < main.components.GetSize(); ++i) {
        m_arrMainBlock.Add(main.components[i].blockName);
        m_arrMainType.Add(main.components[i].blockType);
        m_arrMainModel.Add(main.components[i].model);
    }
    if (KpDlgLumqEHzxt* design = designDialog()) {
        const LsCircuit& circuit = design->m_curCircuit;
        for (INT_PTR i = 0; i < circuit.components.GetSize(); ++i) {
            m_arrCircuitBlock.Add(circuit.components[i].blockName);
            m_arrCircuitType.Add(circuit.components[i].blockType);
            m_arrCircuitModel.Add(circuit.components[i].model);
        }
    }
    InitGalleries();
    if (ShowComponents()) ShowModels();
    UpdateData(FALSE);
    return TRUE;
}

void KpDlgLumqXClacir::ReadTemplateNames() {
    m_arrTemplateNames.RemoveAll();
    KpIniFile::GetAllSeg(m_arrTemplateNames, lightsysGlobals.circuitTemplateFile);
}

void KpDlgLumqXClacir::FillNameList() {
    m_listTemplates.DeleteAllItems();
    for (INT_PTR i = 0; i < m_arrTemplateNames.GetSize(); ++i) m_listTemplates.InsertItem((int)i, m_arrTemplateNames[i]);
}

int KpDlgLumqXClacir::InitGalleries() {
    // A library that cannot be read leaves the pictures empty; the
    // templates can still be saved, deleted and given to the circuit.
    m_pLibDb = odDbDefaultAppServices()->createDatabase(false);
    try {
        m_pLibDb->readFile(KpGlb::TransToOdStr(GetModeLibraryPath(0)), false, Oda::kShareDenyWrite);
    } catch (const OdError&) {
        m_pLibDb = OdDbDatabasePtr();
    }
    KpViewBlocksButton* pictures[5] = {&m_btnMain1, &m_btnMain2, &m_btnCircuit1, &m_btnCircuit2, &m_btnCircuit3};
    for (KpViewBlocksButton* picture : pictures) {
        picture->setRowNum(1);
        picture->setColNum(1);
        picture->setPageSymbol(0);
        picture->setPickSymbol(0);
        picture->init();
        picture->setDwgDb(m_pLibDb.get());
    }
    return 1;
}

void KpDlgLumqXClacir::ClearComponentLists() {
    for (CStringArray* list : {&m_arrCircuitBlock, &m_arrCircuitModel, &m_arrCircuitType, &m_arrMainBlock, &m_arrMainModel,
                               &m_arrMainType})
        list->RemoveAll();
}

int KpDlgLumqXClacir::LoadTemplateComponents(CString name) {
    ClearComponentLists();
    const CString& file = lightsysGlobals.circuitTemplateFile;
    readList(file, name, "主回路元件数量", "主回路元件", m_arrMainBlock, m_arrMainType, m_arrMainModel);
    readList(file, name, "回路元件数量", "回路元件", m_arrCircuitBlock, m_arrCircuitType, m_arrCircuitModel);
    return 1;
}

int KpDlgLumqXClacir::ShowComponents() {
    if (m_arrMainBlock.GetSize() < 2) return 0;
    showOne(m_btnMain1, m_arrMainBlock[0], m_arrMainType[0]);
    showOne(m_btnMain2, m_arrMainBlock[1], m_arrMainType[1]);
    if (m_arrCircuitBlock.GetSize() < 3) return 0;
    KpViewBlocksButton* pictures[3] = {&m_btnCircuit1, &m_btnCircuit2, &m_btnCircuit3};
    for (int j = 0; j < 3; ++j) showOne(*pictures[j], m_arrCircuitBlock[j], m_arrCircuitType[j]);
    return 1;
}

void KpDlgLumqXClacir::ShowModels() {
    m_strMainModel1 = m_arrMainModel[0];
    m_strMainModel2 = m_arrMainModel[1];
    m_strCircuitModel1 = m_arrCircuitModel[0];
    m_strCircuitModel2 = m_arrCircuitModel[1];
    m_strCircuitModel3 = m_arrCircuitModel[2];
}

void KpDlgLumqXClacir::ShowTemplate(const CString& name) {
    LoadTemplateComponents(name);
    if (ShowComponents()) ShowModels();
}

int KpDlgLumqXClacir::SelectedRow() const {
    POSITION at = m_listTemplates.GetFirstSelectedItemPosition();
    return at ? m_listTemplates.GetNextSelectedItem(at) : -1;
}

void KpDlgLumqXClacir::SelectRow(int row) {
    m_listTemplates.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_listTemplates.EnsureVisible(row, FALSE);
}

void KpDlgLumqXClacir::OnClickTemplateList(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    if (!GetCurrentDocument()) return;
    UpdateData(TRUE);
    const int row = SelectedRow();
    m_strTemplateName = row >= 0 ? m_listTemplates.GetItemText(row, 0) : CString();
    ShowTemplate(m_strTemplateName);
    UpdateData(FALSE);
}

void KpDlgLumqXClacir::OnBtnSaveTemplate() {
    UpdateData(TRUE);
    if (m_strTemplateName.IsEmpty()) {
        MessageBox("典型回路名称不能为空!", kVaelmorCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    KpDlgLumqEHzxt* design = designDialog();
    if (!design || !SaveCircuitTemplate(m_strTemplateName, lightsysGlobals.designBox.mainCircuit, design->m_curCircuit)) {
        MessageBox("典型回路保存失败!", kVaelmorCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    ReadTemplateNames();
    if (!m_arrTemplateNames.IsEmpty()) {
        FillNameList();
        // The writer puts the template at the end of the file.
        const int last = m_listTemplates.GetItemCount() - 1;
        SelectRow(last);
        m_strTemplateName = m_listTemplates.GetItemText(last, 0);
        ShowTemplate(m_strTemplateName);
    }
    MessageBox("保存典型回路成功!", kVaelmorCaption, MB_OK | MB_ICONINFORMATION);
    UpdateData(FALSE);
}

void KpDlgLumqXClacir::OnBtnDeleteTemplate() {
    UpdateData(TRUE);
    if (m_strTemplateName.IsEmpty()) {
        MessageBox("请选择删除的典型回路!", kVaelmorCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    if (m_listTemplates.GetItemCount() == 1) {
        MessageBox("典型回路默认数据不能全部删除!", kVaelmorCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    const int row = SelectedRow();
    if (row < 0) {
        MessageBox("请选择删除的典型回路!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (MessageBox("是否删除典型回路?", kVaelmorCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        UpdateData(FALSE);
        return;
    }
    // The template deleted is the selected row's, whatever the name field
    // holds: a name typed there by hand once deleted another template than
    // the one the list showed going.
    if (!KpIniFile::DeleteSeg(lightsysGlobals.circuitTemplateFile, m_listTemplates.GetItemText(row, 0))) {
        MessageBox("删除典型回路出错!", kVaelmorCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    m_strTemplateName.Empty();
    m_listTemplates.DeleteItem(row);
    if (row < m_arrTemplateNames.GetSize()) m_arrTemplateNames.RemoveAt(row);
    const int next = row < m_listTemplates.GetItemCount() ? row : 0;
    if (m_listTemplates.GetItemCount() > 0) {
        SelectRow(next);
        m_strTemplateName = m_listTemplates.GetItemText(next, 0);
        ShowTemplate(m_strTemplateName);
    }
    UpdateData(FALSE);
}

void KpDlgLumqXClacir::OnBtnApplyTemplate() {
    KpDlgLumqEHzxt* design = designDialog();
    if (!design) return;
    UpdateData(TRUE);
    if (m_strTemplateName.IsEmpty()) {
        MessageBox("请选择典型回路!", kVaelmorCaption, MB_OK | MB_ICONSTOP);
        return;
    }
    if (m_listTemplates.GetItemCount() == 0) {
        MessageBox("当前已没有典型回路数据!", kVaelmorCaption, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The circuit components shown - of the template clicked last, or of
    // the selection when none was - go to the selected circuit; library
    // and setting current stay.
    LsCircuit& circuit = design->m_curCircuit;
    if (circuit.components.IsEmpty()) circuit.components.SetSize(3, 2);
    for (INT_PTR j = 0; j < 3 && j < circuit.components.GetSize() && j < m_arrCircuitBlock.GetSize(); ++j) {
        circuit.components[j].blockName = m_arrCircuitBlock[j];
        circuit.components[j].blockType = m_arrCircuitType[j];
        circuit.components[j].model = m_arrCircuitModel[j];
    }
    LsDistBox& box = lightsysGlobals.designBox;
    if (design->m_nEditRow > 0 && design->m_nEditRow <= box.circuits.GetSize()) box.circuits[design->m_nEditRow - 1] = circuit;

    // The five names shown into the design dialog's slots: the box's two,
    // then the circuit's three.
    CStringArray blocks;
    for (INT_PTR i = 0; i < 2 && i < m_arrMainBlock.GetSize(); ++i) blocks.Add(m_arrMainBlock[i]);
    for (INT_PTR j = 0; j < 3 && j < m_arrCircuitBlock.GetSize(); ++j) blocks.Add(m_arrCircuitBlock[j]);
    design->ApplyTypicalCircuitBlocks(blocks);
    OnCancel();
}

void KpDlgLumqXClacir::OnBtnCancel() { OnCancel(); }

void KpDlgLumqXClacir::OnCancel() { CDialog::OnCancel(); }

void KpDlgLumqXClacir::OnDestroy() {
    KpIniFile::SaveWindowPos(this, kPositionName, lightsysGlobals.settingsFile);
    CDialog::OnDestroy();
}
