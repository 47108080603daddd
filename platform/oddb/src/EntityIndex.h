// The index of a block's entities by place: the box each one covers in the
// plan, so that a window, a crossing or a pick looks only at the entities
// near it. A block record makes its index at its first search and keeps it
// up to date from then on: an entity that is added, changed (moved,
// transformed, given new text), erased or brought back tells its block
// (entityChanged), and is measured again at the next search; a change to a
// block's contents tells the blocks whose references show it.
//
// The box of an entity holds both its extents and everything its
// worldDraw draws (a wide polyline's width, a point's figure, an
// attribute, an arrow), so that a search finds every entity a test on
// either could take. Some entities draw by the drawing's settings (a
// point's figure by PDMODE and PDSIZE, a dimension by its style): they are
// measured again whenever those settings change.
#pragma once

#include <cstdint>
#include <vector>

#include "BoxTree.h"
#include "DbImpl.h"

class OdDbBlockTableRecord;
class OdDbEntity;

namespace oddb {

// The entry flag of a block record that has an index.
constexpr OdUInt8 kStubHoldsIndex = 1;

// The entity may cover another box than it did: its block's index, and
// the references to its block (a definition's entity), or the entity it
// belongs to (an attribute's reference, a vertex's polyline), hear of it.
void entityChanged(const OdDbEntity* entity);

// Said by an entity's worldDraw that draws by the drawing's settings (a
// point's figure, a style), so that its box is measured again when they
// change.
void drawingSettingsRead();

// Bumped when a style that entities draw by changes.
void stylesChanged(OdDbDatabase* database);

class EntityIndex {
public:
    explicit EntityIndex(const OdDbBlockTableRecord* record) : m_record(record) {}

    // The entity of that entry may cover another box.
    void noteChanged(const OdDbStub* entity);
    // The entries of the record's entities (erased ones left out) whose
    // boxes meet the box, in the record's order.
    void find(const PlanBox& box, std::vector<OdDbStub*>& found);

private:
    enum : OdUInt8 { kQueued = 1, kDrawsBySettings = 2 };
    // What the boxes of the entities that draw by the drawing's settings
    // were measured with.
    struct Settings {
        OdInt16 pdmode = 0;
        double pdsize = 0, extminY = 0, extmaxY = 0;
        OdUInt64 styles = 0;
        bool operator==(const Settings& o) const {
            return pdmode == o.pdmode && pdsize == o.pdsize && extminY == o.extminY && extmaxY == o.extmaxY &&
                   styles == o.styles;
        }
    };
    Settings currentSettings() const;
    // The entity's box; false when it covers nothing (no extents, draws nothing).
    bool measure(const OdDbStub* entity, PlanBox& box, bool& drawsBySettings) const;
    void build();
    void refresh();

    const OdDbBlockTableRecord* m_record;
    BoxTree m_tree;                         // items: places in the record's list
    std::vector<OdUInt8> m_state;           // per place: kQueued, kDrawsBySettings
    std::vector<std::uint32_t> m_queue;     // places to measure again before the next search
    std::vector<std::uint32_t> m_bySettings;// places whose box followed the drawing's settings
    Settings m_settings;
    bool m_built = false;
};

}  // namespace oddb
