// The columns of the design dialog's circuit grid, which the grid's source
// and the circuit buttons' share: how many there are, the circuit field
// each shows, and the lists that columns 2 to 10 are edited through.
#pragma once

#include <afx.h>

#include "GridCellCombo.h"
#include "GridCtrl.h"
#include "lightsys/model/LsCircuit.h"

namespace design_grid {

inline constexpr int kColumns = 11;

// The circuit field of each grid column.
inline constexpr CString LsCircuit::* kColumnFields[kColumns] = {
    &LsCircuit::number,          &LsCircuit::load,        &LsCircuit::wireType, &LsCircuit::wireSize,
    &LsCircuit::conduitMaterial, &LsCircuit::conduitSize, &LsCircuit::laying,   &LsCircuit::phase,
    &LsCircuit::use,             &LsCircuit::demandFactor, &LsCircuit::cosPhi};

// Columns 2 to 10 of the row become lists of the style: CBS_DROPDOWN
// where text may be typed as well (a wire size that the list lacks, say).
inline void makeComboCells(CGridCtrl* grid, int row, DWORD style) {
    for (int column = 2; column < kColumns; ++column) {
        grid->SetCellType(row, column, RUNTIME_CLASS(CGridCellCombo));
        if (auto* combo = dynamic_cast<CGridCellCombo*>(grid->GetCell(row, column))) combo->SetStyle(style);
    }
}

// The circuit's fields into the row's cells.
inline void showCircuitInRow(CGridCtrl* grid, int row, const LsCircuit& circuit) {
    for (int column = 0; column < kColumns; ++column) grid->SetItemText(row, column, circuit.*kColumnFields[column]);
}

}  // namespace design_grid
