// The plan labels of the allocation palette: the label text, building or
// rewriting a label beside its device, and moving a new label off what it
// covers. See plan_labels.h and KpDlgLumqEHlfp.h.
#include "plan_labels.h"

#include "DbText.h"
#include "KpEnt.h"
#include "KpGlb.h"
#include "KpLayerSetup.h"
#include "KpStr.h"
#include "KpText.h"
#include "KpXData.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/common/drawing_support.h"
#include "lightsys/plantools/KpDlgLumqEHlfp.h"
#include "odre.h"

// Composes the text of a plan label from a style's content and writes it into the drawing.
// BuildPlanLabel loads the style, composes the text and then either rewrites the label it is given
// or creates a new one. Only a new label goes on to PlaceLabelClear, which may shift it once to a
// free place nearby. When m_labelRun is set, the style result, text style, layer and selection
// boxes are kept there, so that later labels of the same run reuse them.
CString ComposePlanLabelText(const CString& content, const CString& boxNumber, const CString& circuitNumber,
                             const CString& phase) {
    CStringArray tokens;
    // The content is split before any value is put in, so a "#" inside a box or circuit number
    // stays plain text. With box "AL1" and circuit "3", "配电箱编号#-#回路编号" gives "AL1-3". A fixed
    // "<<<AB>>>" is 8 long, so Mid(3, 2) leaves "AB".
    KpStr::SplitStrBySymbol(tokens, content, "#");
    CString text;
    for (INT_PTR i = 0; i < tokens.GetSize(); ++i) {
        const CString& token = tokens[i];
        if (token == "配电箱编号") text += boxNumber;
        else if (token == "回路编号") text += circuitNumber;
        else if (token == "相序") text += phase;
        else if (token == "空格") text += " ";
        else if (token.GetLength() >= 6 && token.Left(3) == "<<<" && token.Right(3) == ">>>")
            text += token.Mid(3, token.GetLength() - 6);
        else if (token == "," || token == "_" || token == "/" || token == ";" || token == "-" || token == "(" ||
                 token == ")")
            text += token;
        // Anything else - an empty piece between two "#", the item
        // "固定文本" that a cancelled fixed text leaves - is no part of a
        // label and adds nothing.
    }
    return text;
}

namespace {

// The layer of new labels: the layer standard's layer of the label meaning
// (made when the drawing lacks it), else layer "0".
OdDbObjectId labelLayerOf(OdDbDatabase* db) {
    OdDbObjectId layer = KpLayerSetup::GetLayerId(lightsysGlobals.rootPath, kLabelLayerMeaning, "", "", db, 0);
    // The condition reads as (layer is null and db is set). Without a database the null id is
    // returned, and BuildPlanLabel then leaves the label on the layer it was created with.
    return layer.isNull() && db ? db->getLayerZeroId() : layer;
}

}  // namespace

// Returns the id of the label written, or a null id when the style does not load, the text comes
// out empty or the text entity cannot be made or opened. Without a run each call reads the style,
// text style and layer afresh.
OdDbObjectId KpDlgLumqEHlfp::BuildPlanLabel(CString boxNumber, CString circuitNumber, CString phase,
                                            CString deviceHandle, OdGePoint3d* labelPoint,
                                            OdDbObjectId* labelToUpdate, OdDbObjectIdArray* selectedIds) {
    PlanLabelRun* run = m_labelRun;
    int loaded;
    if (run && run->styleRead) {
        // The style itself stays in m_labelStyle between calls; the run remembers only the result
        // of loading it. A failed load is remembered too, so the remaining labels of the run end
        // at the test below without another try.
        loaded = run->styleLoaded;
    } else {
        loaded = m_labelStyle.Load(ChosenStyleName());
        if (run) {
            run->styleRead = true;
            run->styleLoaded = loaded;
        }
    }
    if (!loaded) return OdDbObjectId();
    OdDbObjectId textStyle;
    if (run && run->textStyleRead) {
        textStyle = run->textStyle;
    } else {
        textStyle = GetCurrentTextStyleId();
        if (run) {
            run->textStyleRead = true;
            run->textStyle = textStyle;
        }
    }
    // Both tests for emptiness come before anything in the drawing is touched, so an existing
    // label keeps its old text when there is nothing to write.
    if (m_labelStyle.content.IsEmpty()) return OdDbObjectId();
    const CString text = ComposePlanLabelText(m_labelStyle.content, boxNumber, circuitNumber, phase);
    if (text.IsEmpty()) return OdDbObjectId();

    const double scale = lightsysGlobals.labelScale;
    const OdGePoint3d origin = labelPoint ? *labelPoint : OdGePoint3d();
    // The style's offsets are in label units and grow with the scale: a point at x 500, an offset
    // of 2 and a scale of 100 give x 700. The label is put at z 0 whatever the height of the
    // point.
    const OdGePoint3d q(origin.x + scale * m_labelStyle.xOffset, origin.y + scale * m_labelStyle.yOffset, 0.0);
    const double height = scale * m_labelStyle.textHeight;
    const double widthFactor = m_labelStyle.widthFactor;

    if (labelToUpdate && labelToUpdate->isValid() && !labelToUpdate->isErased()) {
        OdDbObjectPtr object = labelToUpdate->openObject(OdDb::kForWrite);
        OdDbTextPtr label = OdDbText::cast(object.get());
        if (label.isNull()) return OdDbObjectId();
        label->setTextString(KpGlb::TransToOdStr(text));
        label->setHeight(height);
        label->setWidthFactor(widthFactor);
        label->setPosition(q);
        // A label anchored by its alignment point moves with it too, or it
        // would stay where it was.
        if (!label->isDefaultAlignment()) label->setAlignmentPoint(q);
        if (textStyle.isValid()) label->setTextStyle(textStyle);
        // The alignment is worked out from the text, height, width factor and style, so this must
        // follow all the setters above.
        label->adjustAlignment(label->database());
        // Both pointers hold the same open object. It is closed only when both let go, and that
        // has to happen before the box grid looks at the label again.
        label.release();
        object.release();
        if (run && run->selectedBoxes.built()) run->selectedBoxes.update(*labelToUpdate);
        return *labelToUpdate;
    }

    OdDbObjectId labelId;
    // The text is anchored by its middle, so its alignment point counts as well as its position;
    // PlaceLabelClear therefore moves both.
    if (KpText::CreateText(labelId, text, q, nullptr, height, widthFactor, nullptr, OdDb::kTextMid,
                           OdDb::kTextVertMid, OdDbObjectId(), OdDbObjectId()) != eOk)
        return OdDbObjectId();
    OdDbObjectId layer;
    if (run && run->layerRead) {
        layer = run->labelLayer;
    } else {
        layer = labelLayerOf(odreGetDatabase());
        if (run) {
            run->layerRead = true;
            run->labelLayer = layer;
        }
    }
    {
        // The block closes the label before PlaceLabelClear measures and reopens it. The text
        // style must be set by then, because it changes the extents.
        OdDbTextPtr label = OdDbText::cast(labelId.openObject(OdDb::kForWrite).get());
        if (label.isNull()) return OdDbObjectId();
        if (textStyle.isValid()) label->setTextStyle(textStyle);
        if (layer.isValid()) label->setLayer(layer);
    }
    PlaceLabelClear(&labelId, selectedIds);
    // Only a new label is given the device's handle here; the rewriting path above leaves the
    // extended data of its label alone.
    KpXData::SetEntXData(labelId, kPlanDeviceApp, deviceHandle);
    return labelId;
}

// Appends the corners in order round the rectangle, so that neighbours in the array form its
// sides: (0,0) to (10,4) gives (0,0), (0,4), (10,4), (10,0). The array is not emptied first, so
// callers pass a fresh one.
void KpDlgLumqEHlfp::ExtentsToPolygon(OdArray<OdGePoint3d>& polygon, OdGeExtents3d extents) {
    const OdGePoint3d& low = extents.minPoint();
    const OdGePoint3d& high = extents.maxPoint();
    polygon.append(OdGePoint3d(low.x, low.y, low.z));
    polygon.append(OdGePoint3d(low.x, high.y, 0.0));
    polygon.append(OdGePoint3d(high.x, high.y, high.z));
    polygon.append(OdGePoint3d(high.x, low.y, 0.0));
}

void KpDlgLumqEHlfp::PlaceLabelClear(OdDbObjectId* labelId, OdDbObjectIdArray* selectedIds) {
    if (!labelId || !labelId->isValid()) return;
    OdGeExtents3d box;
    if (KpEnt::GetEntExtents(box, *labelId) != eOk) return;
    int covered;
    if (m_labelRun && selectedIds) {
        if (!m_labelRun->selectedBoxes.built()) m_labelRun->selectedBoxes.build(*selectedIds);
        covered = m_labelRun->selectedBoxes.countMeeting(box);
    } else {
        OdDbObjectIdArray met;
        OdDbObjectIdArray none;
        covered = KpEnt::GetEntsInExts(met, box, 3, nullptr, selectedIds ? selectedIds : &none);
    }
    // One meeting entity is tolerated; the search for another place starts at two.
    if (covered <= 1) return;

    const double halfWidth = (box.maxPoint().x - box.minPoint().x) / 2.0;
    // The places are tried left, right, above, below, and the first free one wins. Each step is
    // half the label's width, the vertical ones too: a label 10 wide moves by 5. If none is free,
    // the label stays where it is.
    const OdGeVector3d offsets[4] = {OdGeVector3d(-halfWidth, 0, 0), OdGeVector3d(halfWidth, 0, 0),
                                     OdGeVector3d(0, halfWidth, 0), OdGeVector3d(0, -halfWidth, 0)};
    // A place half a width away still overlaps the label's present one, so the label would count
    // itself as an obstacle if it were not left out.
    OdDbObjectIdArray leaveOut;
    leaveOut.append(*labelId);
    for (int candidate = 0; candidate < 4; ++candidate) {
        OdGeExtents3d shifted(box.minPoint() + offsets[candidate], box.maxPoint() + offsets[candidate]);
        OdArray<OdGePoint3d> polygon;
        ExtentsToPolygon(polygon, shifted);
        OdDbObjectIdArray found;
        const int met = SelectCrossingPolygon(found, polygon, leaveOut);
        // Below the label usually lies its own device: the place below is
        // taken when it meets at most that one.
        const bool free = candidate < 3 ? met == 0 : met <= 1;
        if (!free) continue;
        OdDbTextPtr label = OdDbText::cast(labelId->openObject(OdDb::kForWrite).get());
        if (label.isNull()) return;
        label->setPosition(label->position() + offsets[candidate]);
        label->setAlignmentPoint(label->alignmentPoint() + offsets[candidate]);
        return;
    }
}
