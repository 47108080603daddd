// The plan devices of a drawing, read in one pass over model space: the
// block references tagged with a box and a circuit number, by the keys of
// both (upper-cased, the collection's rule), in model-space order. One
// index serves every box of a balancing, so that writing the phases back
// costs one read of the drawing however many boxes change.
#pragma once

#include <string>
#include <unordered_map>

#include <afx.h>

#include "DbObjectId.h"

class OdDbDatabase;

class PlanDeviceIndex {
public:
    explicit PlanDeviceIndex(OdDbDatabase* database);

    // The devices of a circuit of a box; null when there are none.
    const OdDbObjectIdArray* find(const CString& boxNumber, const CString& circuitNumber) const;

private:
    using CircuitDevices = std::unordered_map<std::string, OdDbObjectIdArray>;
    std::unordered_map<std::string, CircuitDevices> boxes_;
};
