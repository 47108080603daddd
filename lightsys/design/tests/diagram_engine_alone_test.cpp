// The diagram engine on its own. The shipped schemes in the three shipped
// style forms are drawn first as the module draws them - a host session,
// the module's globals, DrawDistBox resolving the context from them - and
// then by the engine alone: no host session, module globals that point
// nowhere, a database of its own, and a context made by hand from the
// install tree's files. Both give the same entities in the same order, on
// the same layers, with the same geometry, texts and records.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DbBlockReference.h"
#include "DbBlockTableRecord.h"
#include "DbHostAppServices.h"
#include "DbLine.h"
#include "DbPolyline.h"
#include "DbText.h"
#include "DbTextStyleTableRecord.h"
#include "GeExtents3d.h"
#include "KpGlb.h"
#include "ResBuf.h"
#include "diagram_fixture.h"
#include "lightsys/common/LsModuleGlobals.h"
#include "lightsys/design/LsDiagramContext.h"
#include "lightsys/design/LsDrawnBox.h"
#include "lightsys/design/drawing_commands.h"
#include "odre.h"
#include "vaelmor/host.h"

namespace {

std::string narrow(const OdString& text) { return KpGlb::TransToCStr(text).GetString(); }

std::string number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

std::string point(const OdGePoint3d& p) { return "(" + number(p.x) + "," + number(p.y) + "," + number(p.z) + ")"; }

// Every XData group of the entity, the diagram's creation stamp left out.
std::string xdata(const OdDbEntity* entity, const std::string& stamp) {
    std::string all;
    for (OdResBufPtr rb = entity->xData(); !rb.isNull(); rb = rb->next()) {
        all += " " + std::to_string(rb->restype()) + "=";
        switch (OdResBuf::dataType(rb->restype())) {
        case OdResBuf::kString:
            all += narrow(rb->getString());
            break;
        case OdResBuf::kDouble:
            all += number(rb->getDouble());
            break;
        case OdResBuf::kPoint2d:
        case OdResBuf::kPoint3d:
            all += point(rb->getPoint3d());
            break;
        default:
            all += std::to_string((long long)rb->getInt64());
        }
    }
    for (size_t at = all.find(stamp); !stamp.empty() && at != std::string::npos; at = all.find(stamp, at))
        all.replace(at, stamp.size(), "<stamp>");
    return all;
}

// One entity as a line of text: its class, layer, colour and extents,
// what its kind holds, and its XData.
std::string fingerprint(const OdDbObjectId& id, const std::string& stamp) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    if (entity.isNull()) return "(none)";
    std::string line = narrow(entity->isA()->name()) + " " + narrow(entity->layer()) + " c" +
                       std::to_string(entity->colorIndex()) + " " + narrow(entity->linetype());
    OdGeExtents3d extents;
    if (entity->getGeomExtents(extents) == eOk)
        line += " " + point(extents.minPoint()) + "-" + point(extents.maxPoint());
    if (OdDbPolylinePtr polyline = OdDbPolyline::cast(entity.get()); !polyline.isNull()) {
        line += " w" + number(polyline->getConstantWidth());
        for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
            OdGePoint3d p;
            polyline->getPointAt(i, p);
            line += " " + point(p);
        }
    } else if (OdDbLinePtr segment = OdDbLine::cast(entity.get()); !segment.isNull()) {
        line += " " + point(segment->startPoint()) + ">" + point(segment->endPoint());
    } else if (OdDbTextPtr text = OdDbText::cast(entity.get()); !text.isNull()) {
        OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(text->textStyle().openObject().get());
        line += " \"" + narrow(text->textString()) + "\" " + point(text->position()) + " " +
                point(text->alignmentPoint()) + " h" + number(text->height()) + " f" + number(text->widthFactor()) +
                " r" + number(text->rotation()) + " " + std::to_string(text->horizontalMode()) + "/" +
                std::to_string(text->verticalMode()) + " " + (style.isNull() ? "" : narrow(style->getName()));
    } else if (OdDbBlockReferencePtr reference = OdDbBlockReference::cast(entity.get()); !reference.isNull()) {
        OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
        int parts = 0;
        if (!block.isNull())
            for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) ++parts;
        line += " [" + (block.isNull() ? std::string() : narrow(block->getName())) + " of " +
                std::to_string(parts) + "] " + point(reference->position()) + " s" +
                number(reference->scaleFactors().sx) + "," + number(reference->scaleFactors().sy) + " r" +
                number(reference->rotation());
    }
    return line + xdata(entity.get(), stamp);
}

std::vector<std::string> fingerprints(const OdDbObjectIdArray& ids, const std::string& stamp) {
    std::vector<std::string> lines;
    for (const OdDbObjectId& id : ids) lines.push_back(fingerprint(id, stamp));
    return lines;
}

// The stamp the diagram's entities carry under 照明系统.
std::string stampOf(const OdDbObjectIdArray& ids) {
    for (const OdDbObjectId& id : ids) {
        const std::string stamp = diagramtest::xdataOf(id, "照明系统");
        if (!stamp.empty()) return stamp;
    }
    return "";
}

struct Drawn {
    LsDistBox box;
    std::string what, stamp;
    std::vector<std::string> lines;
};

class DiagramEngineAlone : public DiagramSession {};

TEST_F(DiagramEngineAlone, DrawsWhatTheModuleDrawsWithNothingButItsContext) {
    // As the module draws: the context resolved from the module's globals
    // and the install tree, model space of the host's drawing.
    lightsysGlobals.demandFactorSwitch = 1;
    std::vector<Drawn> drawn;
    for (const char* name : {"办公照明配电箱", "住宅户内配电箱"})
        for (const char* styleName : {"横排标注", "竖排标注", "横排列表"}) {
            clearDrawing();
            Drawn d;
            d.box = shippedScheme(name);
            d.box.styleName = styleName;
            ASSERT_EQ(d.box.ReadStyle(), 1);
            d.what = std::string(name) + " " + styleName;
            OdDbObjectIdArray ids;
            ASSERT_EQ(DrawDistBox(ids, d.box, db, OdGePoint3d(10, 20, 0)), 0) << d.what;
            d.stamp = stampOf(ids);
            ASSERT_FALSE(d.stamp.empty()) << d.what;
            d.lines = fingerprints(ids, d.stamp);
            ASSERT_GT(d.lines.size(), 20u) << d.what;
            drawn.push_back(d);
        }

    // No host, and module globals that would lead anywhere but here.
    vaelmor::host::endSession();
    ASSERT_EQ(odreGetDatabase(), nullptr);
    lightsysGlobals.rootPath = "Q:\\无此目录\\";
    lightsysGlobals.txtPath = lightsysGlobals.rootPath + "KpTxt\\";
    lightsysGlobals.libPath = lightsysGlobals.rootPath + "Lib\\";
    lightsysGlobals.relativeLibPath = "无此\\";
    lightsysGlobals.lightingComponentLibrary = lightsysGlobals.libPath + "LTSys.dwg";
    lightsysGlobals.powerComponentLibrary = lightsysGlobals.lightingComponentLibrary;
    lightsysGlobals.scaleRatio = 7.0;
    lightsysGlobals.systemMode = kLsPowerMode;
    lightsysGlobals.demandFactorSwitch = 0;
    lightsysGlobals.circuitTextColumn = -1.0;
    lightsysGlobals.drawingBox = LsDistBox();

    // The context by hand, from the install tree's files.
    LsDiagramContext context;
    context.scaleRatio = 1.0;
    context.systemMode = kLsLightingMode;
    context.demandFactors = true;
    context.componentLibrary = tree.windowsRoot + "Lib\\LTSys.dwg";
    context.relativeLibPath = "Lib\\";
    ASSERT_EQ(context.layers.standard.LoadAllDataFile(tree.windowsTxt + "KpgjSetLayer.txt"), 1);
    context.layers.blockMap.LoadAllData(tree.windowsTxt + "BlockLayerSetup.txt");
    context.layers.language = 0;

    for (const Drawn& d : drawn) {
        OdDbDatabasePtr own = odDbDefaultAppServices()->createDatabase(true);
        ASSERT_FALSE(own.isNull());
        context.shownDrawing = own.get();
        context.tableStyle = LsTableStyle();
        context.tableStyle.styleFile = tree.windowsTxt + "lumqtable.syl";
        if (!d.box.style.drawMode) { ASSERT_EQ(context.tableStyle.Load(d.box.style.tableStyleName), 1) << d.what; }

        LsDrawnBox box(d.box);
        box.creationStamp = d.stamp.c_str();
        const LsDrawnDiagram diagram = box.DrawDiagram(context, box.style, OdGePoint3d(10, 20, 0), nullptr, own.get());
        ASSERT_EQ(diagram.result, 0) << d.what;
        EXPECT_TRUE(diagram.columnLaidOut);
        EXPECT_EQ(fingerprints(diagram.ids, d.stamp), d.lines) << d.what;
    }
    // Nothing of the module's state was read, nor written.
    EXPECT_EQ(lightsysGlobals.circuitTextColumn, -1.0);
    EXPECT_EQ(lightsysGlobals.drawingBox.circuits.GetSize(), 0);
    EXPECT_EQ(odreGetDatabase(), nullptr);
}

}  // namespace
