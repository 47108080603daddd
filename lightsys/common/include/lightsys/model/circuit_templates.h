// Typical circuits: named sets of components that the engineer stores once
// and gives to circuits later. A template holds the components of the box's
// incoming circuit and those of one outgoing circuit; the templates of a
// system mode are the sections of its template file ("LumqHlModel.txt",
// "DlxtHlModel.txt"), whose path the module globals hold (field 32).
//
// A section holds "主回路元件数量" and "主回路元件0", "主回路元件1" ..., then
// "回路元件数量" and "回路元件0" ...; a component is written as block name,
// block type, library drawing and model, each followed by "#". Setting
// currents are not part of a template. A section may also say what its
// outgoing circuits are for, "用途" (插座, say), and the cores of their wire,
// "导线芯数" (3 for a socket circuit's line, neutral and protective
// conductor); the plan tools' generated circuits take them.
#pragma once

#include <afx.h>

#include "lightsys/model/LsCircuit.h"

// Stores a template of that name from the components of the main circuit
// (the box's own) and of the circuit. Refused with a message, leaving the
// file alone: either list empty or holding a component without a block
// name, an empty name or one that could not be a section. An existing
// template of the name (letter case ignored) is replaced only after the
// user says Yes. The new template is written into a copy of the file, which
// then replaces the file: a failed write leaves the file as it was, the old
// template of that name included. 1 when stored, else 0.
int SaveCircuitTemplate(CString name, const LsCircuit& mainCircuit, const LsCircuit& circuit);

// Appends the template's main-circuit components to the first circuit and
// its circuit components to the second; their setting currents are empty.
// 0 at the first component value that is not three or four "#" pieces
// (what was appended so far stays), else 1, also for a missing template.
int LoadCircuitTemplate(LsCircuit& mainCircuit, LsCircuit& circuit, CString name);

// What the template says of its outgoing circuits beyond their components:
// their use ("用途", trimmed) and the number of cores of their wire
// ("导线芯数"); empty and 0 where it says nothing or names no template.
void ReadCircuitTemplateUse(CString name, CString& use, int& cores);

// The template as the components of one circuit: its main-circuit
// components, then its circuit components, each with the component library
// of the current mode and a setting current of "0.0"; a stored component
// that is not three or four "#" pieces becomes a component without names.
// The circuit's components are removed first. 0 for an empty name, else 1.
int ApplyCircuitTemplate(LsCircuit& circuit, CString name);
