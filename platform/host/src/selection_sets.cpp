// Selection from the drawing: sds_ssget in its modes, the selection sets
// and sds_entsel. Every mode looks at the entities of model space as the
// virtual view shows them (their outlines in the plan, a pick square of
// PICKBOX pixels) and keeps those that pass the filter. Points come in the
// user system. A selection that finds nothing gives RTERROR and no set, as
// a host answers an empty selection.
//
// Prompted selection reads the answers a user would type: a point picks
// (or, on an empty spot, starts a window to the right or a crossing window
// to the left), "W p1 p2", "C p1 p2", "WP p1 p2 ... ", "CP p1 p2 ... ",
// "ALL", "L", "R" to remove and "A" to add again, and an empty answer ends.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "DbBlockTableRecord.h"
#include "DbDatabase.h"
#include "answer_parse.h"
#include "coordinates.h"
#include "document_manager.h"
#include "drawing_queries.h"
#include "drawing_state.h"
#include "entity_names.h"
#include "session.h"
#include "vaelmor/format.h"
#include "vaelmor/picture.h"

using namespace vaelmor::host;

namespace {

using Ids = std::vector<OdDbObjectId>;

Point2 planPoint(const double* ucsPoint) {
    double world[3];
    toWorld(ucsFrame(), ucsPoint, false, world);
    return {world[0], world[1]};
}

// The entities of model space that one selection looks at: those near the
// place it asks about, found through the drawing's index of boxes, in
// drawing order, each with its outline worked out once, when first asked.
// A selection costs the entities near its window or pick, not the drawing.
// Without a filter no entity's properties are read.
class DrawingScan {
public:
    explicit DrawingScan(const sds_resbuf* filter) : filter_(filter) {
        chord_ = Session::instance().view.unitsPerPixel();
    }

    // Every entity that passes the filter, shown or not ("X").
    Ids all() const {
        Ids out;
        forEachEntity(odreGetDatabase(), [&](const OdDbObjectId& id, const OdDbEntity& e) {
            if (!filter_ || passesFilter(filter_, factsOf(e))) out.push_back(id);
            return true;
        });
        return out;
    }

    Ids window(Point2 a, Point2 b, bool crossing) {
        Box2 box = Box2::of(a, b);
        return where(box, [&](const std::vector<Chain>& c) {
            return crossing ? crossesWindow(c, box) : insideWindow(c, box);
        });
    }

    Ids polygon(const std::vector<Point2>& corners, bool crossing) {
        Box2 box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const auto& p : corners) box = Box2::of({std::min(box.minX, p.x), std::min(box.minY, p.y)},
                                                     {std::max(box.maxX, p.x), std::max(box.maxY, p.y)});
        return where(box, [&](const std::vector<Chain>& c) {
            return crossing ? crossesPolygon(c, corners) : insidePolygon(c, corners);
        });
    }

    // The last entity that shows (the one drawn last).
    Ids last() {
        OdDbDatabase* db = odreGetDatabase();
        OdDbBlockTableRecordPtr space =
            db ? OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get()) : OdDbBlockTableRecordPtr();
        if (space.isNull()) return {};
        for (OdDbObjectIteratorPtr it = space->newIterator(false); !it->done(); it->step(false)) {
            const Item* item = itemOf(it->objectId(), false);
            if (item && item->shown && item->passes) return {it->objectId()};
        }
        return {};
    }

    // The entity nearest to the point among those the pick square touches;
    // of two as near, the one drawn later (it lies on top).
    Ids pick(Point2 p) {
        Session& s = Session::instance();
        double half = s.view.pickHalfSize(s.vars.getShort("PICKBOX", 3));
        Box2 square{p.x - half, p.y - half, p.x + half, p.y + half};
        OdDbObjectId best;
        double bestDistance = 0;
        for (const OdDbObjectId& id : near(square)) {
            const Item* i = itemOf(id, true);
            if (!i || !i->passes || !i->shown || !crossesWindow(i->chains, square)) continue;
            double d = planDistance(i->chains, p);
            if (best.isNull() || d <= bestDistance) {
                best = id;
                bestDistance = d;
            }
        }
        return best.isNull() ? Ids{} : Ids{best};
    }

private:
    struct Item {
        bool shown = false;             // visible, on a layer that is on and thawed
        bool passes = false;            // passes the filter
        bool outlined = false;          // chains worked out
        std::vector<Chain> chains;      // outlines, for those that show and pass
    };

    // The entities whose boxes meet the box, grown by the tolerance the
    // rules of selection allow a point off an edge.
    Ids near(const Box2& box) const {
        Ids out;
        OdDbDatabase* db = odreGetDatabase();
        if (!db) return out;
        OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject().get());
        if (space.isNull()) return out;
        double size = std::max({1.0, std::fabs(box.minX), std::fabs(box.minY), std::fabs(box.maxX), std::fabs(box.maxY)});
        double grow = 1e-6 * size;
        OdDbObjectIdArray ids;
        space->getEntitiesMeeting(OdGeExtents3d(OdGePoint3d(box.minX - grow, box.minY - grow, 0),
                                                OdGePoint3d(box.maxX + grow, box.maxY + grow, 0)),
                                  ids);
        out.assign(ids.begin(), ids.end());
        return out;
    }

    template <class Test>
    Ids where(const Box2& box, Test test) {
        Ids out;
        for (const OdDbObjectId& id : near(box)) {
            const Item* i = itemOf(id, true);
            if (i && i->passes && i->shown && test(i->chains)) out.push_back(id);
        }
        return out;
    }

    // What the selection knows of an entity, worked out at the first look.
    const Item* itemOf(const OdDbObjectId& id, bool withOutline) {
        auto found = items_.find(id);
        if (found == items_.end()) {
            OdDbEntityPtr e = OdDbEntity::cast(id.openObject().get());
            if (e.isNull()) return nullptr;
            Item item;
            item.shown = vaelmor::render::isShown(e.get());
            item.passes = !filter_ || passesFilter(filter_, factsOf(*e));
            found = items_.emplace(id, std::move(item)).first;
        }
        Item& item = found->second;
        if (withOutline && !item.outlined) {
            item.outlined = true;
            if (item.passes && item.shown) {
                OdDbEntityPtr e = OdDbEntity::cast(id.openObject().get());
                if (!e.isNull()) item.chains = outlineOf(*e, chord_);
            }
        }
        return &item;
    }

    const sds_resbuf* filter_;
    double chord_ = 1.0;
    std::map<OdDbObjectId, Item> items_;
};

bool parsePolygon(const sds_resbuf* chain, std::vector<Point2>& corners) {
    for (const sds_resbuf* rb = chain; rb; rb = rb->rbnext) {
        if (rb->restype != RTPOINT && rb->restype != RT3DPOINT) return false;
        corners.push_back(planPoint(rb->resval.rpoint));
    }
    return corners.size() >= 3;
}

int makeSet(const Ids& ids, sds_name set) {
    if (ids.empty()) return RTERROR;
    DrawingState& d = drawingState();
    long number = d.nextSelectionSet++;
    d.selectionSets[number] = SelectionSet(ids);
    set[0] = number;
    set[1] = HostDocManager::instance().serial();
    return RTNORM;
}

SelectionSet* findSet(const sds_name set) {
    if (!set || set[1] != HostDocManager::instance().serial()) return nullptr;
    auto& sets = drawingState().selectionSets;
    auto it = sets.find(set[0]);
    return it == sets.end() ? nullptr : &it->second;
}

// Adds to or removes from the selection; says what it did, as a host does.
void merge(SelectionSet& selection, const Ids& found, bool removing) {
    Session& s = Session::instance();
    int changed = 0, duplicates = 0;
    if (removing) {
        changed = (int)selection.remove(found);
    } else {
        for (const auto& id : found) {
            if (selection.add(id)) {
                ++changed;
            } else {
                ++duplicates;
            }
        }
    }
    if (removing) {
        s.print(vaelmor::format("\n%d found, %d removed, %d total", (int)found.size(), changed, (int)selection.size()));
    } else if (duplicates) {
        s.print(vaelmor::format("\n%d found (%d duplicate), %d total", (int)found.size(), duplicates,
                                (int)selection.size()));
    } else {
        s.print(vaelmor::format("\n%d found", (int)found.size()));
    }
}

// The corners of a polygon typed one by one, ended by an empty answer.
int askPolygon(std::vector<Point2>& corners) {
    sds_point p;
    int r = sds_getpoint(nullptr, "\nFirst polygon point: ", p);
    if (r != RTNORM) return r;
    corners.push_back(planPoint(p));
    for (;;) {
        sds_point next;
        r = sds_getpoint(p, "\nSpecify endpoint of line: ", next);
        if (r == RTNONE) break;
        if (r != RTNORM) return r;
        corners.push_back(planPoint(next));
        std::memcpy(p, next, sizeof p);
    }
    if (corners.size() < 3) {
        Session::instance().print("\nA polygon needs three points.");
        corners.clear();
    }
    return RTNORM;
}

int askCorners(Point2& a, Point2& b, bool first) {
    sds_point p1, p2;
    int r = first ? sds_getpoint(nullptr, "\nSpecify first corner: ", p1) : RTNORM;
    if (r != RTNORM) return r;
    r = sds_getcorner(p1, "\nSpecify opposite corner: ", p2);
    if (r != RTNORM) return r;
    a = planPoint(p1);
    b = planPoint(p2);
    return RTNORM;
}

// Prompted selection; single: one successful operation ends it (":S").
int promptedSelection(const std::string& selectPrompt, const std::string& removePrompt, bool single,
                      const sds_resbuf* filter, SelectionSet& selection) {
    Session& s = Session::instance();
    KeywordList keywords("Window Last Crossing ALL WPolygon CPolygon Add Remove");
    bool removing = false;
    DrawingScan scan(filter);
    for (;;) {
        Answer a = s.readAnswer(removing ? removePrompt : selectPrompt, false);
        if (a.kind == Answer::Cancel || a.kind == Answer::Dry) return RTCAN;
        if (a.kind == Answer::Entity) {
            OdDbObjectId id = idOfName(a.name);
            if (!id.isNull()) merge(selection, {id}, removing);
            continue;
        }
        if (a.text.empty()) return RTNORM;
        Ids found;
        bool took = false;
        std::string keyword;
        double p[3];
        if (keywords.match(a.text, keyword)) {
            if (keyword == "Add" || keyword == "Remove") {
                removing = keyword == "Remove";
                continue;
            }
            int r = RTNORM;
            if (keyword == "Window" || keyword == "Crossing") {
                Point2 c1, c2;
                r = askCorners(c1, c2, true);
                if (r == RTNORM) found = scan.window(c1, c2, keyword == "Crossing");
            } else if (keyword == "WPolygon" || keyword == "CPolygon") {
                std::vector<Point2> corners;
                r = askPolygon(corners);
                if (r == RTNORM && !corners.empty()) found = scan.polygon(corners, keyword == "CPolygon");
            } else if (keyword == "ALL") {
                found = scan.all();
            } else if (keyword == "Last") {
                found = scan.last();
            }
            if (r == RTCAN) return RTCAN;
            took = r == RTNORM;
        } else if (parseCursorMove(a.text, p)) {
            continue;
        } else if (parsePoint(a.text, p)) {
            Point2 at = planPoint(p);
            found = scan.pick(at);
            if (found.empty()) {
                // An empty spot starts a window: to the right it takes what
                // lies inside, to the left what it crosses.
                sds_point corner;
                int r = sds_getcorner(p, "\nSpecify opposite corner: ", corner);
                if (r == RTCAN) return RTCAN;
                if (r != RTNORM) continue;
                Point2 other = planPoint(corner);
                found = scan.window(at, other, other.x < at.x);
            }
            took = true;
        } else {
            s.print("\n*Invalid selection*\nExpects a point or Window/Last/Crossing/ALL/WPolygon/CPolygon/Add/Remove");
            continue;
        }
        if (!took) continue;
        merge(selection, found, removing);
        if (single && !selection.empty()) return RTNORM;
    }
}

}  // namespace

extern "C" {

// mode: "W" or "C" with two corners; "WP" or "CP" with a chain of point
// buffers as point1; "X" every entity of the drawing; "L" the last entity
// drawn; ":$" prompted, point1 pointing at two prompts (select, remove);
// ":S" one operation only; null or "" prompted, or with point1 a pick
// there, or with both points a window (left to right) or a crossing.
int sds_ssget(const char* mode, const void* point1, const void* point2, const sds_resbuf* filter, sds_name set) {
    if (!set) return RTERROR;
    set[0] = set[1] = 0;
    if (!odreGetDatabase()) return RTERROR;
    std::string m = upperAscii(mode ? mode : "");
    const double* p1 = static_cast<const double*>(point1);
    const double* p2 = static_cast<const double*>(point2);
    Ids found;
    if (m == "W" || m == "C") {
        if (!p1 || !p2) return RTERROR;
        found = DrawingScan(filter).window(planPoint(p1), planPoint(p2), m == "C");
    } else if (m == "WP" || m == "CP") {
        std::vector<Point2> corners;
        if (!parsePolygon(static_cast<const sds_resbuf*>(point1), corners)) return RTERROR;
        found = DrawingScan(filter).polygon(corners, m == "CP");
    } else if (m == "X") {
        found = DrawingScan(filter).all();
    } else if (m == "L") {
        found = DrawingScan(filter).last();
    } else if (m.empty() && p1 && p2) {
        Point2 a = planPoint(p1), b = planPoint(p2);
        found = DrawingScan(filter).window(a, b, b.x < a.x);
    } else if (m.empty() && p1) {
        found = DrawingScan(filter).pick(planPoint(p1));
    } else if (m.empty() || (m[0] == ':' && m.find_first_not_of(":$S") == std::string::npos)) {
        std::string selectPrompt = "\nSelect objects: ", removePrompt = "\nRemove objects: ";
        if (m.find('$') != std::string::npos && point1) {
            const char* const* prompts = static_cast<const char* const*>(point1);
            if (prompts[0]) selectPrompt = prompts[0];
            if (prompts[1]) removePrompt = prompts[1];
        }
        SelectionSet chosen;
        int r = promptedSelection(selectPrompt, removePrompt, m.find('S') != std::string::npos, filter, chosen);
        if (r != RTNORM) return r;
        found = chosen.ids();
    } else {
        return RTERROR;
    }
    return makeSet(found, set);
}

int sds_sslength(const sds_name set, long* length) {
    SelectionSet* ids = findSet(set);
    if (!ids || !length) return RTERROR;
    *length = (long)ids->size();
    return RTNORM;
}

int sds_ssname(const sds_name set, long index, sds_name entity) {
    SelectionSet* ids = findSet(set);
    if (!ids || !entity || index < 0 || index >= (long)ids->size()) return RTERROR;
    return nameOfId((*ids)[(size_t)index], entity) ? RTNORM : RTERROR;
}

// No entity: a new empty set. No set: a new set of the entity. Both: the
// entity joins the set, which result names.
int sds_ssadd(const sds_name entity, const sds_name set, sds_name result) {
    if (!result) return RTERROR;
    bool noEntity = !entity || (entity[0] == 0 && entity[1] == 0);
    OdDbObjectId id = noEntity ? OdDbObjectId() : idOfName(entity);
    if (!noEntity && id.isNull()) return RTERROR;
    bool noSet = !set || (set[0] == 0 && set[1] == 0);
    if (noSet) {
        DrawingState& d = drawingState();
        long number = d.nextSelectionSet++;
        d.selectionSets[number] = noEntity ? SelectionSet() : SelectionSet({id});
        result[0] = number;
        result[1] = HostDocManager::instance().serial();
        return RTNORM;
    }
    SelectionSet* ids = findSet(set);
    if (!ids) return RTERROR;
    if (!noEntity) ids->add(id);
    result[0] = set[0];
    result[1] = set[1];
    return RTNORM;
}

int sds_ssdel(const sds_name entity, const sds_name set) {
    SelectionSet* ids = findSet(set);
    OdDbObjectId id = idOfName(entity);
    if (!ids || id.isNull()) return RTERROR;
    return ids->remove({id}) ? RTNORM : RTERROR;
}

int sds_ssmemb(const sds_name entity, const sds_name set) {
    SelectionSet* ids = findSet(set);
    OdDbObjectId id = idOfName(entity);
    if (!ids || id.isNull()) return RTERROR;
    return ids->contains(id) ? RTNORM : RTERROR;
}

int sds_ssfree(const sds_name set) {
    if (!findSet(set)) return RTERROR;
    drawingState().selectionSets.erase(set[0]);
    return RTNORM;
}

// One entity through the pick square. A pick that finds nothing, and an
// empty answer, give RTERROR, as a host's entity selection does.
int sds_entsel(const char* prompt, sds_name entity, sds_point picked) {
    if (!entity) return RTERROR;
    Session& s = Session::instance();
    int flags = s.initFlags;
    KeywordList keywords(s.initKeywords);
    s.initFlags = 0;
    s.initKeywords.clear();
    const std::string text = prompt ? prompt : "\nSelect object: ";
    std::string shown = text;
    for (;;) {
        Answer a = s.readAnswer(shown, false);
        shown = text;
        if (a.kind == Answer::Cancel || a.kind == Answer::Dry) return RTCAN;
        if (a.kind == Answer::Entity) {
            if (idOfName(a.name).isNull()) return RTERROR;
            entity[0] = a.name[0];
            entity[1] = a.name[1];
            if (picked) picked[0] = picked[1] = picked[2] = 0.0;
            return RTNORM;
        }
        if (a.text.empty()) return RTERROR;
        std::string keyword;
        if (keywords.match(a.text, keyword)) {
            s.lastInput = keyword;
            return RTKWORD;
        }
        double p[3];
        if (parseCursorMove(a.text, p)) {
            shown.clear();
            continue;
        }
        if (parsePoint(a.text, p)) {
            Ids found = DrawingScan(nullptr).pick(planPoint(p));
            if (found.empty() || !nameOfId(found.front(), entity)) return RTERROR;
            if (picked) std::memcpy(picked, p, sizeof p);
            return RTNORM;
        }
        if (flags & RSG_OTHER) {
            s.lastInput = cutText(a.text, 511);
            return RTKWORD;
        }
        s.print(keywords.empty() ? "\nInvalid point." : "\nPoint or option keyword required.");
    }
}

}  // extern "C"
