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
#include <cstring>
#include <string>
#include <vector>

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

// One look at the drawing for one selection: the entities in drawing
// order, with their outlines worked out once. A scan without outlines
// serves the selections that do not ask where entities lie ("X"), and
// without a filter no entity's properties are read.
class DrawingScan {
public:
    enum class Outlines { kWorkedOut, kNotNeeded };

    explicit DrawingScan(const sds_resbuf* filter, Outlines outlines = Outlines::kWorkedOut) {
        Session& s = Session::instance();
        chord_ = s.view.unitsPerPixel();
        forEachEntity(odreGetDatabase(), [&](const OdDbObjectId& id, const OdDbEntity& e) {
            Item item;
            item.id = id;
            item.shown = vaelmor::render::isShown(&e);
            item.passes = !filter || passesFilter(filter, factsOf(e));
            if (outlines == Outlines::kWorkedOut && item.passes && item.shown) item.chains = outlineOf(e, chord_);
            items_.push_back(std::move(item));
            return true;
        });
    }

    // Every entity that passes the filter, shown or not ("X").
    Ids all() const {
        Ids out;
        for (const auto& i : items_)
            if (i.passes) out.push_back(i.id);
        return out;
    }

    template <class Test>
    Ids where(Test test) const {
        Ids out;
        for (const auto& i : items_)
            if (i.passes && i.shown && test(i.chains)) out.push_back(i.id);
        return out;
    }

    Ids window(Point2 a, Point2 b, bool crossing) const {
        Box2 box = Box2::of(a, b);
        return where([&](const std::vector<Chain>& c) { return crossing ? crossesWindow(c, box) : insideWindow(c, box); });
    }

    Ids polygon(const std::vector<Point2>& corners, bool crossing) const {
        return where([&](const std::vector<Chain>& c) {
            return crossing ? crossesPolygon(c, corners) : insidePolygon(c, corners);
        });
    }

    // The last entity that shows (the one drawn last).
    Ids last() const {
        for (auto it = items_.rbegin(); it != items_.rend(); ++it)
            if (it->shown && it->passes) return {it->id};
        return {};
    }

    // The entity nearest to the point among those the pick square touches;
    // of two as near, the one drawn later (it lies on top).
    Ids pick(Point2 p) const {
        Session& s = Session::instance();
        double half = s.view.pickHalfSize(s.vars.getShort("PICKBOX", 3));
        Box2 square{p.x - half, p.y - half, p.x + half, p.y + half};
        const Item* best = nullptr;
        double bestDistance = 0;
        for (const auto& i : items_) {
            if (!i.passes || !i.shown || !crossesWindow(i.chains, square)) continue;
            double d = planDistance(i.chains, p);
            if (!best || d <= bestDistance) {
                best = &i;
                bestDistance = d;
            }
        }
        return best ? Ids{best->id} : Ids{};
    }

private:
    struct Item {
        OdDbObjectId id;
        bool shown = false;             // visible, on a layer that is on and thawed
        bool passes = false;            // passes the filter
        std::vector<Chain> chains;      // outlines, for those that show and pass
    };
    std::vector<Item> items_;
    double chord_ = 1.0;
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
        found = DrawingScan(filter, DrawingScan::Outlines::kNotNeeded).all();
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
