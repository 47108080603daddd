// Where the arrow command puts its arrows; see ArrowPlaces.h.
#include "rovadad/builders/ArrowPlaces.h"

#include "KpGeo.h"

namespace {

// A positive result of IsPointInExtents counts as inside; zero and negative results both count as
// outside.
bool inside(const OdGePoint3d& p, const OdGeExtents3d& range) { return KpGeo::IsPointInExtents(p, range, 0) > 0; }

OdGePoint3d middleOf(const OdGePoint3d& a, const OdGePoint3d& b) {
    return OdGePoint3d((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

}  // namespace

// Chooses by the number of crossings and by which ends lie inside range. The second member of
// place is 0 for an arrow at the start, 1 at the end and 2 in the middle. When the result is a
// refusal or no place, place keeps what the caller had in it.
ArrowPlaceResult PlaceArrow(const OdGePoint3d& start, const OdGePoint3d& end, const OdGePoint3dArray& vertices,
                            const OdGePoint3dArray& crossings, const OdGeExtents3d& range, ArrowItem& place) {
    const OdGeVector3d d = end - start;
    const bool many = vertices.size() > 2;  // only these are looked at vertex by vertex
    const unsigned int n = vertices.size();
    const bool startIn = inside(start, range), endIn = inside(end, range);
    if (crossings.size() < 2) {
        if (startIn && !endIn) {
            place = {start, 0, crossings.isEmpty() ? d : crossings[0] - start};
            // The inner vertex inside range that comes first after the start replaces the
            // direction set above. The end vertices are skipped.
            if (many)
                for (unsigned int i = 1; i + 1 < n; ++i)
                    if (inside(vertices[i], range)) {
                        place.direction = vertices[i] - start;
                        break;
                    }
            return kEndArrowPlace;
        }
        if (!startIn && endIn) {
            place = {end, 1, crossings.isEmpty() ? d : end - crossings[0]};
            // The index is unsigned, so the loop must stop at 1. More than two vertices make n - 2
            // at least 1.
            if (many)
                for (unsigned int i = n - 2; i >= 1; --i)
                    if (inside(vertices[i], range)) {
                        place.direction = end - vertices[i];
                        break;
                    }
            return kEndArrowPlace;
        }
        if (startIn && endIn) {
            if (many) return kRefusedArrowPlace;
            place = {middleOf(start, end), 2, d};
            return kMiddleArrowPlace;
        }
        return kNoArrowPlace;
    }
    const OdGePoint3d& i1 = crossings[0];
    const OdGePoint3d& i2 = crossings[1];
    if (startIn && endIn) {
        if (many) return kRefusedArrowPlace;
        place = {middleOf(i1, i2), 2, d};
        return kMiddleArrowPlace;
    }
    // At least one end is outside here, and a single inner vertex inside range is enough to
    // refuse.
    if (many)
        for (unsigned int i = 1; i + 1 < n; ++i)
            if (inside(vertices[i], range)) return kRefusedArrowPlace;
    // With more than two vertices the direction follows the order of the first two crossings, not
    // the chord from start to end.
    place = {middleOf(i1, i2), 2, many ? i2 - i1 : d};
    return kMiddleArrowPlace;
}
