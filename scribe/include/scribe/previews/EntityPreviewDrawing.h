// The one drawing routine of the text tools' preview entities: an entity,
// stored or built in memory, drawn into a preview's world draw with every
// point p of its own mapped to transform·p + (to − from). The previews
// never draw their own geometry; they hand entities to these. The kinds
// are told by the exact run-time class name (a derived class draws
// nothing); block references and dimensions draw their block's entities
// through the same routine. With useEntityTraits 1 the entity's colour,
// layer and linetype are used and a text is drawn from its stored
// position; with 0 the context's traits stay and a text's start point is
// worked out from its alignment.
#pragma once

#include "DbObjectId.h"
#include "GeMatrix3d.h"
#include "GePoint3d.h"

class OdDbEntity;
class OdGiWorldDraw;

void DrawEntityPreview(OdGiWorldDraw* worldDraw, OdDbEntity* entity, OdGePoint3d from, OdGePoint3d to,
                       OdGeMatrix3d transform, int useEntityTraits);
// The entity of the id, when it opens as one; nothing otherwise.
void DrawEntityPreviewById(OdGiWorldDraw* worldDraw, OdDbObjectId id, OdGePoint3d from, OdGePoint3d to,
                           OdGeMatrix3d transform, int useEntityTraits);
// Every live entity of the block definition, from its origin to the point.
void DrawBlockContents(OdGiWorldDraw* worldDraw, OdDbObjectId blockRecord, OdGePoint3d to, OdGeMatrix3d transform,
                       int useEntityTraits);
