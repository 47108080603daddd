// The shared builders of the annotations: lines, circles, lightweight
// polylines and texts appended to model space with the drawing's defaults
// (its current layer and text style), and the named group
// "gonggongrovadad<n>" that ties one annotation together.
//
// AnnotationWriter is the engine: a database and the text rules in, the
// entities it appended out. The free functions AddLine ... GroupAnnotation are its
// shell on the current drawing, with the rules read from the module state
// and the registry at each call.
#pragma once

#include <afx.h>

#include "DbDatabase.h"
#include "DbObjectId.h"
#include "GePoint3d.h"
#include "GePoint3dArray.h"
#include "GiTextStyle.h"
#include "rovadad/builders/TextMeasure.h"

class OdDbEntity;

// How texts are made, by the kind that makes them.
struct AnnotationTextRules {
    AnnotationTextSizes sizes;      // k, Height, EngHeight, WidBiHei
    int base = 0;                   // Base: the multi-line leader's alignment (2 right, else left)
    int kind = 0;                   // the palette kind: 5, 6, 7, 8 and 9 have rules of their own
    int circleTextMode = 0;         // kinds 7 and 8: 1 widens the two texts by 1.5
    double circleTextHeight = 0.0;  // kinds 7, 8, 9: the height of the circle texts
    OdGiTextStyle measureStyle;     // the previews' style, which centres the circle texts
};

// One annotation as built: its entities in the order they were made and
// the name of the group that holds them ("" when none was made).
struct DrawnAnnotation {
    OdDbObjectIdArray ids;
    CString group;
};

class AnnotationWriter {
public:
    AnnotationWriter(OdDbDatabase* db, const AnnotationTextRules& rules);

    // A LINE.
    OdDbObjectId addLine(const OdGePoint3d& start, const OdGePoint3d& end);
    // A CIRCLE of normal (0, 0, 1).
    OdDbObjectId addCircle(const OdGePoint3d& centre, double radius);
    // A lightweight polyline through the points' x and y, bulges 0, every
    // vertex width x k wide at both ends, closed on request.
    OdDbObjectId addPolyline(const OdGePoint3dArray& points, double width, bool closed);
    // A TEXT at the point, turned by the rotation (radians), by the rules.
    OdDbObjectId addText(const OdGePoint3d& position, const CString& text, double rotation);

    // Everything appended so far, in order.
    const OdDbObjectIdArray& drawn() const { return m_drawn; }
    const AnnotationTextRules& rules() const { return m_rules; }
    AnnotationTextRules& rules() { return m_rules; }
    OdDbDatabase* database() const { return m_db; }

private:
    OdDbObjectId append(OdDbEntity* entity);

    OdDbDatabase* m_db;
    AnnotationTextRules m_rules;
    OdDbObjectIdArray m_drawn;
};

// Puts the ids into a new group of the drawing, named "gonggongrovadad"
// and a number no group of the drawing has: the first free one from 0 the
// first time in a drawing (so a drawing opened again goes on where its
// groups leave off), then the next free one after the last given, from a
// counter kept for the drawing. A number freed by an erased group below
// the counter comes back once the drawing is opened again, or once the
// group last given is gone. Its name, "" for an empty list.
CString GroupAnnotation(OdDbDatabase* db, const OdDbObjectIdArray& ids);

// The rules of the current drawing and module state: k and the registry's
// text settings read now, the kind and circle settings of the palette and
// the drag state.
AnnotationTextRules CurrentTextRules();

// The builders on the current drawing.
OdDbObjectId AddLine(const OdGePoint3d& start, const OdGePoint3d& end);
OdDbObjectId AddCircle(const OdGePoint3d& centre, double radius);  // regenerates after it
OdDbObjectId AddPolyline(OdGePoint3dArray points, double width, int closed);
OdDbObjectId AddAnnotationText(const OdGePoint3d& position, const CString& text, double rotation);
void GroupAnnotation(OdDbObjectIdArray ids);
