// Selections through the drawing's index of boxes take exactly what a
// plain look at every entity of the drawing takes, in the same order: on a
// drawing of every kind of entity (texts of every alignment, references
// with attributes, wide polylines, points, dimensions, hatches, entities
// on layers that are off, frozen or locked), with and without filters, by
// window, crossing, polygons and picks laid where a box would decide
// wrongly; and again after the drawing changed under the index (entities
// moved, given new text, transformed, erased and brought back, a block
// redefined, points given a figure, the drawing saved and opened again).
#include <algorithm>
#include <functional>

#include "OdDbAll.h"
#include "drawing_queries.h"
#include "host_fixture.h"
#include "session.h"
#include "varied_drawing.h"
#include "vaelmor/paths.h"
#include "vaelmor/picture.h"

using namespace vaelmor::host;

namespace {

using Ids = std::vector<OdDbObjectId>;

// What the plain look knows of one entity.
struct Seen {
    OdDbObjectId id;
    bool taken = false;             // shows and passes the filter
    std::vector<Chain> chains;
};

// The drawing as a selection used to see it: every entity of model space,
// in drawing order, each with its outline.
std::vector<Seen> lookAtEverything(const sds_resbuf* filter) {
    std::vector<Seen> all;
    double chord = Session::instance().view.unitsPerPixel();
    forEachEntity(odreGetDatabase(), [&](const OdDbObjectId& id, const OdDbEntity& e) {
        Seen s;
        s.id = id;
        s.taken = vaelmor::render::isShown(&e) && (!filter || passesFilter(filter, factsOf(e)));
        if (s.taken) s.chains = outlineOf(e, chord);
        all.push_back(std::move(s));
        return true;
    });
    return all;
}

Ids plainly(const std::vector<Seen>& all, const std::function<bool(const std::vector<Chain>&)>& test) {
    Ids out;
    for (const auto& s : all)
        if (s.taken && test(s.chains)) out.push_back(s.id);
    return out;
}

Ids plainPick(const std::vector<Seen>& all, Point2 p) {
    Session& s = Session::instance();
    double half = s.view.pickHalfSize(s.vars.getShort("PICKBOX", 3));
    Box2 square{p.x - half, p.y - half, p.x + half, p.y + half};
    const Seen* best = nullptr;
    double bestDistance = 0;
    for (const auto& e : all) {
        if (!e.taken || !crossesWindow(e.chains, square)) continue;
        double d = planDistance(e.chains, p);
        if (!best || d <= bestDistance) {
            best = &e;
            bestDistance = d;
        }
    }
    return best ? Ids{best->id} : Ids{};
}

Box2 boxOf(const std::vector<Chain>& chains) {
    Box2 b{1e300, 1e300, -1e300, -1e300};
    for (const auto& c : chains)
        for (const auto& p : c) b = Box2{std::min(b.minX, p.x), std::min(b.minY, p.y), std::max(b.maxX, p.x),
                                         std::max(b.maxY, p.y)};
    return b;
}

class IndexedSelection : public DrawingSession {
protected:
    VariedDrawing drawing;
    int compared = 0;

    void SetUp() override {
        DrawingSession::SetUp();
        drawing = buildVariedDrawing(db);
        // A view of the whole drawing: the pick square a few units wide.
        ASSERT_TRUE(runScript("ZOOM W -10,-10 " + std::to_string(drawing.width + 10) + "," +
                              std::to_string(drawing.height + 10) + "\n"));
    }

    Ids selected(const char* mode, const void* p1, const void* p2, const sds_resbuf* filter) {
        sds_name set;
        if (sds_ssget(mode, p1, p2, filter, set) != RTNORM) return {};
        Ids ids = members(set);
        sds_ssfree(set);
        return ids;
    }

    // Every kind of selection at places chosen around each entity and
    // across the drawing, against the plain look.
    void compareEverywhere(const std::string& stage) {
        sds_resbuf* layers = sds_buildlist(8, "冻结,锁定,0", 0);
        sds_resbuf* kinds = sds_buildlist(RTDXF0, "TEXT,INSERT,LWPOLYLINE", 0);
        for (const sds_resbuf* filter : {(const sds_resbuf*)nullptr, (const sds_resbuf*)layers,
                                         (const sds_resbuf*)kinds}) {
            std::vector<Seen> all = lookAtEverything(filter);
            std::vector<Box2> windows;
            std::vector<Point2> picks;
            for (const auto& s : all) {
                if (s.chains.empty()) continue;
                Box2 b = boxOf(s.chains);
                double w = b.maxX - b.minX, h = b.maxY - b.minY;
                windows.push_back({b.minX - 0.2, b.minY - 0.2, b.maxX + 0.2, b.maxY + 0.2});
                windows.push_back({b.minX + w / 4, b.minY + h / 4, b.maxX - w / 4, b.maxY - h / 4});
                windows.push_back({b.minX + w / 2, b.minY - 1, b.maxX + w / 2, b.maxY + 1});
                windows.push_back({b.minX - 0.01, b.minY - 0.01, b.minX + 0.01, b.minY + 0.01});
                for (const auto& c : s.chains) {
                    if (c.empty()) continue;
                    picks.push_back(c.front());
                    picks.push_back({(c.front().x + c.back().x) / 2, (c.front().y + c.back().y) / 2});
                }
            }
            for (int i = 0; i < 12; ++i) {
                double x = drawing.width * i / 12.0, y = drawing.height * (i % 4) / 4.0;
                windows.push_back({x, y, x + 15 + i * 7, y + 12 + i * 3});
            }
            windows.push_back({-100, -100, drawing.width + 100, drawing.height + 100});
            for (const auto& w : windows) {
                sds_point a = {w.minX, w.minY, 0}, b = {w.maxX, w.maxY, 0};
                for (bool crossing : {false, true}) {
                    Ids expected = plainly(all, [&](const std::vector<Chain>& c) {
                        return crossing ? crossesWindow(c, w) : insideWindow(c, w);
                    });
                    ASSERT_EQ(selected(crossing ? "C" : "W", a, b, filter), expected)
                        << stage << (crossing ? " crossing " : " window ") << w.minX << "," << w.minY << " "
                        << w.maxX << "," << w.maxY;
                    ++compared;
                }
                // A polygon: a diamond in the window.
                std::vector<Point2> diamond = {{(w.minX + w.maxX) / 2, w.minY},
                                               {w.maxX, (w.minY + w.maxY) / 2},
                                               {(w.minX + w.maxX) / 2, w.maxY},
                                               {w.minX, (w.minY + w.maxY) / 2}};
                sds_point corners[4];
                for (int k = 0; k < 4; ++k) {
                    corners[k][0] = diamond[k].x;
                    corners[k][1] = diamond[k].y;
                    corners[k][2] = 0;
                }
                sds_resbuf* chain = sds_buildlist(RT3DPOINT, corners[0], RT3DPOINT, corners[1], RT3DPOINT, corners[2],
                                                  RT3DPOINT, corners[3], 0);
                for (bool crossing : {false, true}) {
                    Ids expected = plainly(all, [&](const std::vector<Chain>& c) {
                        return crossing ? crossesPolygon(c, diamond) : insidePolygon(c, diamond);
                    });
                    ASSERT_EQ(selected(crossing ? "CP" : "WP", chain, nullptr, filter), expected)
                        << stage << (crossing ? " crossing polygon " : " window polygon ") << w.minX << ","
                        << w.minY;
                    ++compared;
                }
                sds_relrb(chain);
            }
            for (const auto& p : picks) {
                sds_point at = {p.x, p.y, 0};
                ASSERT_EQ(selected("", at, nullptr, filter), plainPick(all, p)) << stage << " pick " << p.x << ","
                                                                                << p.y;
                ++compared;
            }
        }
        sds_relrb(layers);
        sds_relrb(kinds);
    }

    template <class Change>
    void everyOther(int step, Change change) {
        for (size_t i = 0; i < drawing.entities.size(); i += (size_t)step) {
            OdDbEntityPtr e = drawing.entities[i].safeOpenObject(OdDb::kForWrite, true);
            change(e.get(), i);
        }
    }
};

}  // namespace

TEST_F(IndexedSelection, TakesWhatAPlainLookTakesAsTheDrawingChanges) {
    compareEverywhere("as drawn");

    // Moved, given new texts and values, after the index was made.
    everyOther(3, [](OdDbEntity* e, size_t i) {
        e->transformBy(OdGeMatrix3d::translation(OdGeVector3d(3.5, -2.0 + (double)(i % 5), 0)));
        if (OdDbText* t = OdDbText::cast(e).get()) t->setTextString(OdString("一段更长的文字 WL-12"));
        if (OdDbCircle* c = OdDbCircle::cast(e).get()) c->setRadius(7.5);
        if (OdDbBlockReference* r = OdDbBlockReference::cast(e).get()) {
            for (OdDbObjectIteratorPtr it = r->attributeIterator(); !it->done(); it->step()) {
                OdDbAttributePtr a = it->entity(OdDb::kForWrite);
                a->setTextString(OdString("L3-100"));
                a->setPosition(a->position() + OdGeVector3d(0, 4, 0));
            }
        }
    });
    compareEverywhere("moved and retexted");

    // Turned, scaled and mirrored.
    everyOther(2, [](OdDbEntity* e, size_t) {
        e->transformBy(OdGeMatrix3d::rotation(0.4, OdGeVector3d::kZAxis, OdGePoint3d(100, 50, 0)));
    });
    everyOther(5, [](OdDbEntity* e, size_t) {
        e->transformBy(OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(200, 0, 0), OdGeVector3d(1, 0.2, 0))));
    });
    compareEverywhere("transformed");

    // Erased, then some brought back (as erasing again does on the command line).
    everyOther(4, [](OdDbEntity* e, size_t) { e->erase(); });
    compareEverywhere("erased");
    everyOther(8, [](OdDbEntity* e, size_t) { e->erase(false); });
    compareEverywhere("brought back");

    // The lamp's definition grows: every reference to it covers more.
    {
        OdDbBlockTableRecordPtr lamp = drawing.tagBlock.safeOpenObject(OdDb::kForWrite);
        lamp->appendOdDbEntity(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(9, -9, 0)));
    }
    // Points show a figure the drawing's settings size; layers thawed.
    db->setPDMODE(35);
    db->setPDSIZE(4.0);
    {
        OdDbLayerTableRecordPtr frozen = drawing.frozenLayer.safeOpenObject(OdDb::kForWrite);
        frozen->setIsFrozen(false);
    }
    compareEverywhere("redefined");
    db->setPDSIZE(0.0);  // a share of the drawing's height
    db->updateExt();
    compareEverywhere("figures by the drawing's height");

    // Added after the index was made.
    VariedDrawing more = buildVariedDrawing(db, 9);
    compareEverywhere("added to");

    // Saved and opened again: the index is made for the drawing read.
    std::string dir = vaelmor::testing::makeTempDir("reopened");
    ASSERT_TRUE(runScript("SAVEAS " + dir + "varied.dxf\nOPEN " + dir + "varied.dxf\n"));
    ASSERT_NE(odreGetDatabase(), db);
    compareEverywhere("read back");
    EXPECT_GT(compared, 10000);
}
