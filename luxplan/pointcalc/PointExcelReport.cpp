// The point method's Excel report; see PointExcelReport.h.
//
// The spreadsheet is driven by name through IDispatch, as its automation
// server publishes its members. Everything from opening the copied
// workbook to saving it is one guarded stretch: any failure of the server
// there shows "Excel 执行错误!" and closes what the server has open.
#include "luxplan/pointcalc/PointExcelReport.h"

#include <afxdlgs.h>
#include <afxwin.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "CKPDrawIsolineDlg.h"
#include "CalculationInputs.h"
#include "CurveTable.h"
#include "DbPoint.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "KpIniFile.h"
#include "KpScale.h"
#include "KpStr.h"
#include "KpXData.h"
#include "comdef.h"
#include "file_checks.h"
#include "luxplan/common/CDialogHider.h"
#include "luxplan/common/ChineseEnglishNames.h"
#include "luxplan/common/LuxModuleGlobals.h"
#include "luxplan/common/PointCommandTools.h"
#include "luxplan/core/PointIlluminance.h"
#include "odre.h"
#include "sds.h"
#include "suite_caption.h"

namespace {

const char kClosed[] = "\n对话框已关闭!";
constexpr int kFirstRow = 3;            // the first luminaire's row
constexpr int kFirstPointColumn = 13;   // M
constexpr int kMostPoints = 702 - kFirstPointColumn + 1;  // the last in ZZ
constexpr int kLabelRowsSearched = 199;

int say(const CString& text, UINT type) { return ::MessageBoxA(sds_getmainhwnd(), text, kVaelmorCaption, type); }

// One member of an automation object by name; a failure throws _com_error.
_variant_t automate(IDispatch* object, const wchar_t* name, WORD kind, std::initializer_list<_variant_t> args = {},
                    const _variant_t* putValue = nullptr) {
    if (!object) _com_issue_error(E_POINTER);
    DISPID id = 0;
    LPOLESTR names[1] = {const_cast<LPOLESTR>(name)};
    HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id);
    if (FAILED(hr)) _com_issue_error(hr);
    // The arguments go last first; a put passes its value as a named argument.
    std::vector<VARIANT> values;
    if (putValue) values.push_back(*putValue);
    for (auto it = std::rbegin(args); it != std::rend(args); ++it) values.push_back(*it);
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = {values.empty() ? nullptr : values.data(), putValue ? &named : nullptr, (UINT)values.size(),
                         putValue ? 1u : 0u};
    _variant_t result;
    EXCEPINFO info = {};
    hr = object->Invoke(id, IID_NULL, LOCALE_SYSTEM_DEFAULT, putValue ? DISPATCH_PROPERTYPUT : kind, &params,
                        putValue ? nullptr : &result, &info, nullptr);
    if (info.bstrSource) SysFreeString(info.bstrSource);
    if (info.bstrDescription) SysFreeString(info.bstrDescription);
    if (info.bstrHelpFile) SysFreeString(info.bstrHelpFile);
    if (FAILED(hr)) _com_issue_error(hr);
    return result;
}

IDispatchPtr objectOf(const _variant_t& value) {
    if (value.vt != VT_DISPATCH || !value.pdispVal) _com_issue_error(DISP_E_TYPEMISMATCH);
    return IDispatchPtr(value.pdispVal);
}

_variant_t get(IDispatch* object, const wchar_t* name, std::initializer_list<_variant_t> args = {}) {
    return automate(object, name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, args);
}
void put(IDispatch* object, const wchar_t* name, const _variant_t& value) {
    automate(object, name, DISPATCH_PROPERTYPUT, {}, &value);
}
void call(IDispatch* object, const wchar_t* name) { automate(object, name, DISPATCH_METHOD); }

// The sheet of the report, cell by cell.
class ReportSheet {
public:
    explicit ReportSheet(IDispatchPtr sheet) : m_sheet(std::move(sheet)) {}
    IDispatchPtr range(const CString& address) {
        return objectOf(get(m_sheet, L"Range", {_variant_t((LPCSTR)address), vtMissing}));
    }
    void write(int column, int row, const _variant_t& value) { put(range(address(column, row)), L"Value", value); }
    void writeText(int column, int row, const CString& text) { write(column, row, _variant_t((LPCSTR)text)); }
    CString shownText(int column, int row) {
        _variant_t text = get(range(address(column, row)), L"Text");
        if (text.vt != VT_BSTR) return CString();
        return CString((const char*)(_bstr_t)text);
    }
    // count rows go in before row, moving what is below and the formulas over it.
    void insertRows(int row, int count) {
        CString block;
        block.Format("A%d:A%d", row, row + count - 1);
        call(objectOf(get(range(block), L"EntireRow")), L"Insert");
    }
    static CString address(int column, int row) {
        CString text;
        text.Format("%s%d", (LPCSTR)ExcelColumnName(column), row);
        return text;
    }

private:
    IDispatchPtr m_sheet;
};

// The label row: the first of rows 1 to 199 whose column A shows 总计 or Total.
int findLabelRow(ReportSheet& sheet) {
    for (int row = 1; row <= kLabelRowsSearched; ++row) {
        CString text = sheet.shownText(1, row);
        text.Trim();
        if (text == "总计" || text == "Total") return row;
    }
    return 0;
}

CString translated(CString text, bool english, const NamePairArray& pairs) {
    if (english) TranslateToEnglish(text, pairs);
    return text;
}

// The marks of one picked point: "Pn" above it and a filled ring about it.
void markPoint(const OdGePoint3d& at, int number, double scale, OdArray<OdDbObjectId>& marks) {
    const double h = 2.5 * scale, r = 0.5 * scale;
    OdDbTextPtr label = OdDbText::createObject();
    CString name;
    name.Format("P%d", number);
    label->setTextString(KpGlb::TransToOdStr(name));
    label->setHeight(h);
    label->setTextStyle(OdDbObjectId());
    label->setHorizontalMode(OdDb::kTextMid);
    label->setPosition(OdGePoint3d(at.x, at.y + 1, at.z));
    label->setAlignmentPoint(OdGePoint3d(at.x, at.y + 1.2 * h, at.z));
    OdDbObjectId id;
    AppendToBlock(id, label.get(), "*Model_Space", odreGetDatabase());
    if (!id.isNull()) marks.append(id);

    OdDbPolylinePtr ring = OdDbPolyline::createObject();
    const OdGePoint2d vertices[3] = {{at.x - r, at.y}, {at.x + r, at.y}, {at.x - r, at.y}};
    const double bulges[3] = {1, 1, -1};
    for (unsigned i = 0; i < 3; ++i) ring->addVertexAt(i, vertices[i], bulges[i], r, r);
    ring->setColorIndex(7);
    OdDbObjectId ringId;
    AppendToBlock(ringId, ring.get(), "*Model_Space", odreGetDatabase());
    if (!ringId.isNull()) marks.append(ringId);
}


}  // namespace

double ReportCellValue(double illuminance) { return std::round(illuminance * 10) / 10; }

void DeleteEntityList(OdArray<OdDbObjectId> ids) {
    for (unsigned i = 0; i < ids.size(); ++i) KpEnt::DeleteEnt(ids[i]);
}

void KPOrlum_DOT_JSS() {
    CKPDrawIsolineDlg* dialog = CKPDrawIsolineDlg::Current();
    if (!dialog) {
        sds_printf(kClosed);
        return;
    }
    // Without a calculation there is nothing to report: said before anything is picked.
    if (dialog->m_nReportKind != 1 && dialog->m_nReportKind != 2) {
        say("还没有计算结果!\n请先进行照度计算,再生成计算书.", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CDialogHider hider(dialog);

    OdDbDatabase* database = odreGetDatabase();
    const double scale = KpScale::GetDrawScale(database) / KpScale::GetArchScale(database);
    OdArray<OdDbObjectId> marks, picked;
    std::vector<OdGePoint3d> positions;
    while ((int)picked.size() < kMostPoints) {
        sds_name entity;
        sds_point at;
        if (sds_entsel("\n请选择要生成计算书的点(Esc退出):", entity, at) != RTNORM) break;
        OdDbObjectId id;
        if (odreGetObjectId(id, entity) != RTNORM || id.isNull()) continue;
        OdDbObjectPtr object = id.openObject(OdDb::kForRead);
        OdDbPointPtr point = OdDbPoint::cast(object);
        // Only result points count; anything else is passed over and asked again.
        if (point.isNull()) continue;
        const OdGePoint3d position = point->position();
        point = nullptr;
        object = nullptr;
        markPoint(position, (int)picked.size() + 1, scale, marks);
        picked.append(id);
        positions.push_back(position);
    }
    dialog = CKPDrawIsolineDlg::Current();
    if (!dialog) {
        sds_printf(kClosed);
        DeleteEntityList(marks);
        return;
    }
    if (picked.empty()) return;

    CWaitCursor wait;
    if (FAILED(CoInitialize(nullptr))) {
        say("COM 组件 安装错误", MB_OK | MB_ICONERROR);
        DeleteEntityList(marks);
        return;
    }
    // The report goes beside the drawing it reports on (the dialog started
    // in whatever folder was current, the install tree's text folder as a
    // rule); its type says what is written, an Office Open XML workbook.
    CFileDialog chooser(FALSE, "xlsx", "照度计算报告书", OFN_HIDEREADONLY,
                        "Microsoft Excel 工作簿 (*.xlsx)|*.xlsx||");
    const CString folder = DrawingFolder();
    if (!folder.IsEmpty()) chooser.m_ofn.lpstrInitialDir = folder;
    if (chooser.DoModal() != IDOK) {
        DeleteEntityList(marks);
        return;
    }
    const CString file = chooser.GetPathName();
    if (baseutil::FileExists(file)) {
        if (say("是否覆盖已存在文件?", MB_YESNO | MB_ICONQUESTION) != IDYES) {
            DeleteEntityList(marks);
            return;
        }
        CFile existing;
        if (!existing.Open(file, CFile::modeWrite | CFile::shareExclusive)) {
            say(file + "文件当前处于打开编辑状态，不能被覆盖!\n如果需要继续操作,请先关闭该文件", MB_OK | MB_ICONWARNING);
            return;
        }
        existing.Close();
    }
    const CString txt = LuxGlobals().txtPath;
    const bool english = KpIniFile::ReadKey("语言设置", "材料表", 0, txt + "材料表语言设置.txt") == 1;
    const CString templ = txt + (english ? "逐点法照度计算书英文模板.xls" : "逐点法照度计算书模板.xls");
    if (!baseutil::FileExists(templ)) {
        say("没找到照度模板文件<" + templ + ">!\n程序不可继续!", MB_OK | MB_ICONWARNING);
        DeleteEntityList(marks);
        return;
    }
    // The report is the template filled and saved under the chosen name:
    // the save replaces an old report whole once the new one is written, so
    // a report that cannot be saved leaves the old one as it was, and the
    // template stays as it is.
    IDispatchPtr excel;
    if (FAILED(excel.CreateInstance(L"Excel.Application"))) {
        say("Microsoft Excel 安装错误", MB_OK | MB_ICONERROR);
        return;
    }

    const LuminaireArray& luminaires = dialog->m_nReportKind == 1 ? dialog->m_luminaires : dialog->m_planeLuminaires;
    const bool vertical = dialog->m_nReportKind == 2;
    const double drawingScale = KpScale::GetArchScale(database);
    IDispatchPtr books;
    try {
        books = objectOf(get(excel, L"Workbooks"));
        IDispatchPtr book = objectOf(get(books, L"Open", {_variant_t((LPCSTR)templ)}));
        ReportSheet sheet(objectOf(get(objectOf(get(book, L"Worksheets")), L"Item", {_variant_t((short)1)})));
        for (int j = 0; j < (int)positions.size(); ++j) {
            CString heading;
            heading.Format(english ? "Illumination at P%d point" : "P%d点照度", j + 1);
            sheet.writeText(kFirstPointColumn + j, 1, heading);
        }
        // A room with more luminaires than the template has rows gets rows
        // inserted above its last one, so that the label row, its sums
        // (which then cover the new rows) and the sentence stay below.
        int labelRow = findLabelRow(sheet);
        const int count = (int)luminaires.GetSize();
        if (labelRow >= kFirstRow && count > labelRow - kFirstRow) {
            const int missing = count - (labelRow - kFirstRow);
            sheet.insertRows(labelRow > kFirstRow ? labelRow - 1 : labelRow, missing);
            labelRow += missing;
        }
        std::vector<CStringArray> pointValues(positions.size());
        if (vertical)
            for (size_t j = 0; j < positions.size(); ++j) {
                CString values;
                // A point without values has none, not one empty one.
                if (KpXData::GetEntXData(values, picked[(unsigned)j], "计算值") == eOk && !values.Trim().IsEmpty())
                    KpStr::SplitStrBySymbol(pointValues[j], values, "#");
            }
        for (int i = 0; i < count; ++i) {
            const LuminaireRecord& light = luminaires[i];
            // The curves of every luminaire, for either kind of report: a
            // luminaire whose curve is gone is said whichever values it has.
            CurveTable planeA, planeB;
            if (LoadCurveTable(light.curveTable, &planeA, &planeB) != 1) {
                say("我们非常抱歉的告诉你,程序无法继续!\n原因:在数据库中没有找到配光曲线:" + light.curveTable +
                        "\n参考解决方法:\na.关闭没有找到配光曲线的灯具\nb.在灯具扩充中添加配光曲线.\n也许数据库管理员可以帮助你解决问题!\n\n如果还有其他疑问,请与我们的技术人员联系.",
                    MB_OK | MB_ICONWARNING);
                // The row stays empty; the others are still worth having.
                continue;
            }
            const int row = kFirstRow + i;
            sheet.write(1, row, _variant_t((short)(i + 1)));
            sheet.writeText(2, row, translated(light.name, english, dialog->m_nameMap));
            sheet.write(3, row, _variant_t(light.position.z * drawingScale * 0.001));
            sheet.writeText(4, row, translated(light.lamp1.lampName, english, dialog->m_nameMap));
            sheet.writeText(5, row, light.lamp1.lampModel);
            sheet.write(6, row, _variant_t((short)light.lamp1.count));
            sheet.write(7, row, _variant_t((short)light.lamp1.power));
            sheet.writeText(8, row, translated(light.lamp2.lampName, english, dialog->m_nameMap));
            sheet.writeText(9, row, light.lamp2.lampModel);
            sheet.write(10, row, _variant_t((short)light.lamp2.count));
            sheet.write(11, row, _variant_t((short)light.lamp2.power));
            sheet.write(12, row, _variant_t((long)light.flux));
            for (int j = 0; j < (int)positions.size(); ++j) {
                double value = 0;
                if (vertical) {
                    // Values that do not match the luminaires end this row's points.
                    if (pointValues[j].GetSize() != count) break;
                    value = atof(pointValues[j][i]);
                } else {
                    value = CalcPointIlluminance(OdGePoint3d(positions[j].x, positions[j].y, 0), light, &planeA, &planeB);
                }
                // A number, so that the template's sums count it.
                sheet.write(kFirstPointColumn + j, row, _variant_t(ReportCellValue(value)));
            }
        }
        // The standard the dialog shows and judges by (edit 245), not the
        // stand-in the horizontal calculation derives from the average when
        // none is chosen: the report once stated 200 lx of a room the
        // dialog showed no standard for.
        const int standard = (int)std::lround(dialog->m_dStandLx);
        CString sentence;
        if (english)
            sentence.Format("Calculating illuminance average value: %s(lx); standard illuminance average value: %d(lx).",
                            (LPCSTR)dialog->m_sAvgValue, standard);
        else
            sentence.Format("计算照度平均值： %s(lx)； 标准照度平均值： %d(lx)。", (LPCSTR)dialog->m_sAvgValue, standard);
        // A template without its label row gets the sentence below the last luminaire.
        sheet.writeText(1, labelRow ? labelRow + 1 : kFirstRow + count, sentence);
        get(book, L"SaveAs", {_variant_t((LPCSTR)file)});
        put(excel, L"Visible", _variant_t(true));
    } catch (const _com_error&) {
        ::MessageBoxA(nullptr, "Excel 执行错误!", nullptr, MB_OK);
        try {
            if (books) call(books, L"Close");
            call(excel, L"Quit");
        } catch (const _com_error&) {
        }
    }
}
