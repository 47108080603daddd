// What selection, picking and zooming ask of the drawing: the entities of
// model space in drawing order, whether a person sees them, their outlines
// in the plan of the view (from what their worldDraw draws) and the facts a
// selection filter tests.
#pragma once

#include <functional>
#include <vector>

#include "DbEntity.h"
#include "GeExtents3d.h"
#include "selection_rules.h"

class OdDbDatabase;

namespace vaelmor::host {

// Calls visit for every entity of model space that is not erased, in
// drawing order; visit returns false to stop.
void forEachEntity(OdDbDatabase* database,
                   const std::function<bool(const OdDbObjectId& id, const OdDbEntity& entity)>& visit);

// The box around every entity that shows; false for a drawing that shows nothing.
bool drawingExtents(OdDbDatabase* database, OdGeExtents3d& box);

// The entity as chains of points in the plan (arcs cut into chords no
// longer than chord), from one recorded worldDraw.
std::vector<Chain> outlineOf(const OdDbEntity& entity, double chord);

// The type, layer, colour, block name and XData applications of an entity.
EntityFacts factsOf(const OdDbEntity& entity);

// The distance in the plan from a point to the nearest outline.
double planDistance(const std::vector<Chain>& chains, Point2 point);

}  // namespace vaelmor::host
