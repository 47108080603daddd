// KPGnTb: tables placed at a point or dragged into place, the drag and its
// preview, and the style names of a style file.
#include <cstdio>
#include <string>

#include <afxwin.h>

#include "AcEdCommandLine.h"
#include "GiWorldDraw.h"
#include "KPBlock.h"
#include "KPGnTb.h"
#include "KPView.h"
#include "acadutil_tables.h"
#include "vaelmor/paths.h"

namespace {

// Puts tables into the drawing by way of one temporary block of this fixed name, and lists the
// styles of a style file. Both ways of drawing first clear left references, build the block,
// insert it scaled, explode the reference and delete the definition. They differ in where the
// point comes from: drawAt is given it, while the jig samples it from the cursor and shows a
// preview of the same block. As the name is shared, one table has to be finished and its block
// deleted before the next is built.
const char* const kTableBlock = "LDDrawSytyleTb";

// A null id or an object that does not open is passed over, so callers may hand in an id that an
// insertion never filled.
void eraseObject(AcDbObjectId id) {
    AcDbObject* object = nullptr;
    if (id.isNull() || acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk) return;
    object->erase();
    acdbClose(object);
}

// The last point any table drag sampled, the first drag's base point
// until then.
bool sampledOnce = false;
AcGePoint3d lastSample;

// The table block placed at the point, scaled, exploded into model space;
// the reference goes with the explosion. A block that gives nothing to
// explode (an ordinary table of no rows is an empty block) places nothing:
// its reference would keep the block from being deleted and every later
// table from being built.
AcDbObjectId placeAndExplode(AcDbObjectId blockId, const CString& blockName, const AcGePoint3d& at, double scale) {
    AcDbObjectId refId;
    const AcGeScale3d factors(scale, scale, scale);
    // The drag passes a null id and is served by name; drawAt has the id of the block it just
    // built.
    if (blockId.isNull())
        KPBlock::InsertBlockRef(refId, blockName, at, factors, 0.0, 256, "");
    else
        KPBlock::InsertBlockRef(refId, blockId, at, factors, 0.0, 256, "");
    AcDbObjectIdArray made;
    if (KPBlock::ExplodeBlockRef(made, refId, "", 0xFFFF) != Acad::eOk) eraseObject(refId);
    return refId;
}

// References to the table block are no table: an empty table placed
// before its reference was taken back left one, and the block it holds
// could then never be built again. They go before a build.
void eraseLeftTableReferences() {
    // Only direct references are collected, and the block record is closed before they are erased,
    // so it is not held open while its references are opened for writing.
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectId blockId;
    if (!db || KPBlock::GetBlockId(blockId, db, kTableBlock) != Acad::eOk || blockId.isNull()) return;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return;
    AcDbObjectIdArray references;
    block->getBlockReferenceIds(references, true);
    acdbClose(block);
    for (const AcDbObjectId& id : references) eraseObject(id);
}

// Both points are the origin, so the block's corner lies on its own insertion point and the
// preview hangs from the cursor by that corner. The result is 1 whether the drag ended in a table,
// a cancel or a failed build.
int drawWithJig(const KpStTableSyl& style, const CStringArray& rows, int paper, double scale) {
    KPTablePlaceJig jig(style, rows, paper, scale, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin);
    jig.Run();
    return 1;
}

// A null style selects the overload that reads the style from the file. The table is built at the
// origin, so inserting at the point puts its corner exactly there and the scale works from that
// corner: at scale 2, a column 30 wide becomes 60 wide and the corner stays.
int drawAt(KpStTableSyl* style, const CString& styleFile, const CString& styleName, const CStringArray& rows,
           const AcGePoint3d& point, int paper, double scale) {
    eraseLeftTableReferences();
    AcDbObjectId blockId;
    const int built = style ? KPGnTb::CreatTbBlock(blockId, kTableBlock, AcGePoint3d::kOrigin, *style, rows, paper)
                            : KPGnTb::CreatTbBlock(blockId, kTableBlock, AcGePoint3d::kOrigin, styleFile, styleName,
                                                   rows, paper);
    if (!built) {
        AfxMessageBox("绘制表格失败!");
        // A failed build can leave a partial definition in the drawing, which has to go as well.
        KPBlock::DeleteBlock(kTableBlock);
        return 0;
    }
    placeAndExplode(blockId, kTableBlock, point, scale);
    KPBlock::DeleteBlock(kTableBlock);
    return 1;
}

}  // namespace

int KPGnTb::DrawGnTb(CString styleFile, CString styleName, CStringArray& rows, int useJig, AcGePoint3d point,
                     int paper, double scale) {
    KpStTableSyl style;
    // Read here for the refusal test and for the drag; without a drag the file overload of
    // CreatTbBlock reads the style again.
    style.readDataFromFile(styleFile, styleName);
    if (acadutil::tableStyleRefused(style)) return 0;
    if (useJig) return drawWithJig(style, rows, paper, scale);
    return drawAt(nullptr, styleFile, styleName, rows, point, paper, scale);
}

int KPGnTb::DrawGnTb(KpStTableSyl& style, CStringArray& rows, int useJig, AcGePoint3d point, int paper,
                     double scale) {
    if (acadutil::tableStyleRefused(style)) return 0;
    if (useJig) return drawWithJig(style, rows, paper, scale);
    return drawAt(&style, "", "", rows, point, paper, scale);
}

int KPGnTb::DrawGnTbS(CString styleFile, CString styleName, CStringArray& rows, double scale) {
    KpStTableSyl style;
    style.readDataFromFile(styleFile, styleName);
    if (acadutil::tableStyleRefused(style)) return 0;
    return drawWithJig(style, rows, 0, scale);
}

int KPGnTb::DrawGnTbS(KpStTableSyl& style, CStringArray& rows, double scale) {
    if (acadutil::tableStyleRefused(style)) return 0;
    return drawWithJig(style, rows, 0, scale);
}

// The list is emptied before anything can fail, so an early return leaves no names of an earlier
// call in it.
int KPGnTb::GetStyleName(CStringArray& names, CString styleFile, int use) {
    names.RemoveAll();
    names.SetSize(0, 32);
    if (styleFile.IsEmpty()) return 0;
    const std::string path = vaelmor::resolveWindowsPath(std::string((const char*)styleFile));
    // Binary mode leaves a carriage return at the end of a line, which the lambda below strips
    // before it looks for the bracket.
    FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (!file) return -1;
    CStringArray all;
    std::string line;
    // Takes one finished line: "[Cable]\r" gives "Cable" and "[]" gives an empty name, while "
    // [Cable]" is ignored because its first character is a blank.
    auto take = [&] {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            all.Add(CString(line.substr(1, line.size() - 2).c_str()));
        line.clear();
    };
    for (int ch; (ch = std::fgetc(file)) != EOF;) {
        if (ch == '\n')
            take();
        else
            line.push_back((char)ch);
    }
    // The last line may end without a newline and would otherwise be lost.
    take();
    std::fclose(file);
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
        if (use != -1) {
            KpStTableSyl style;
            // A filtered list reads the style of each name in turn; with -1 no style is read.
            style.readDataFromFile(styleFile, all[i]);
            if (style.m_nUse != use) continue;
        }
        names.Add(all[i]);
    }
    return (int)names.GetSize();
}

// ---- The drag

KPTablePreviewEntity::KPTablePreviewEntity(AcDbObjectId blockId, double scale, AcGePoint3d base,
                                           AcGePoint3d position)
    : m_ptBase(base), m_ptPosition(position), m_dScale(scale), m_blockId(blockId) {}

KPTablePreviewEntity::~KPTablePreviewEntity() = default;

bool KPTablePreviewEntity::worldDraw(AcGiWorldDraw* worldDraw) const {
    worldDraw->subEntityTraits().setColor(2);
    KPView::ViewBlock(worldDraw, m_ptPosition, m_blockId, 0.0, AcGeScale3d(m_dScale, m_dScale, m_dScale));
    return true;
}

KPTablePlaceJig::KPTablePlaceJig(KpStTableSyl style, const CStringArray& rows, int paper, double scale,
                                 AcGePoint3d base, AcGePoint3d current)
    : m_nPaper(paper), m_style(style), m_ptBase(base), m_ptCurrent(current), m_dScale(scale) {
    // A CStringArray cannot be copied by an initializer, so the rows are appended in the body.
    m_arrRows.Append(rows);
}

KPTablePlaceJig::~KPTablePlaceJig() = default;

AcDbObjectId KPTablePlaceJig::MakeBlock() {
    m_strBlockName = kTableBlock;
    eraseLeftTableReferences();
    if (!KPGnTb::CreatTbBlock(m_blockId, m_strBlockName, m_ptCurrent, m_style, m_arrRows, m_nPaper)) {
        AfxMessageBox("绘制表格失败!");
        // What was built is no table to place.
        KPBlock::DeleteBlock(m_strBlockName);
        // The id may have been set before the build failed; Run recognises the failure by the null
        // id.
        m_blockId = AcDbObjectId();
    }
    return m_blockId;
}

void KPTablePlaceJig::Run() {
    if (MakeBlock().isNull()) {
        acutPrintf("\n生成图块失败!");
        return;
    }
    // Made only after the build, since the preview draws the block by its id.
    m_pEntity = OdSmartPtr<KPTablePreviewEntity>(new KPTablePreviewEntity(m_blockId, m_dScale, m_ptBase, m_ptCurrent));
    setDispPrompt(OdString("\n请输入材料表的左上角点<右键取消>:"));
    if (drag() == kNormal) Place();
    // Reached after a cancel as well as after a placement, so the definition goes in either case.
    KPBlock::DeleteBlock(m_strBlockName);
}

AcDbObjectId KPTablePlaceJig::Place() {
    const AcDbObjectId refId = placeAndExplode(AcDbObjectId(), m_strBlockName, m_ptCurrent, m_dScale);
    resbuf value;
    // The corner becomes the host's last point, from which a following relative input such as
    // "@10,0" is measured. The resbuf filled by the read is reused, so its type is already right.
    if (acedGetVar("lastpoint", &value) == RTNORM) {
        value.resval.rpoint[0] = m_ptCurrent.x;
        value.resval.rpoint[1] = m_ptCurrent.y;
        value.resval.rpoint[2] = m_ptCurrent.z;
        acedSetVar("lastpoint", &value);
    }
    return refId;
}

AcEdJig::DragStatus KPTablePlaceJig::sampler() {
    // 0x83: ortho mode, an empty answer, 3D points.
    setUserInputControls(0x83);
    // An unmoved point is reported as kNoChange, which spares a redraw: the same point sampled
    // twice gives kNormal, then kNoChange. A cancel or another status is passed on even when the
    // point has not moved.
    DragStatus status = acquirePoint(m_ptCurrent);
    if (!sampledOnce) {
        lastSample = m_ptBase;
        sampledOnce = true;
    }
    if (!m_ptCurrent.isEqualTo(lastSample)) {
        lastSample = m_ptCurrent;
    } else if (status == kNormal) {
        return kNoChange;
    }
    if (status == kCancel) acutPrintf("\n*Cancel*");
    return status;
}

// Only the preview's points change during the drag; the block itself is not rebuilt.
bool KPTablePlaceJig::update() {
    m_pEntity->SetBasePoint(m_ptBase);
    m_pEntity->SetPosition(m_ptCurrent);
    return true;
}

AcDbEntity* KPTablePlaceJig::entity() const { return m_pEntity.get(); }
