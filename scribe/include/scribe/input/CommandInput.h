// The text tools' input from the host's command line (an entity, a point,
// a selection) and their three ways of acting on it: typing a command,
// cancelling the running one, pressing Enter.
#pragma once

#include <afx.h>

#include "DbObjectId.h"
#include "GePoint3d.h"
#include "OdArray.h"

// One entity picked with the prompt; null when nothing was picked (a
// cancel prints "*放弃\n").
OdDbObjectId PickEntity(CString prompt);
// The same, with the picked point.
OdDbObjectId PickEntityAndPoint(CString prompt, OdGePoint3d* point);
// A point in world coordinates; 1, or 0 on cancel ("*放弃.\n"), on an
// input error ("*程序内部错误.\n") and silently on any other answer.
int GetPointInput(OdGePoint3d* point, CString prompt);
// The same with a rubber band from the base point.
int GetPointFromBase(OdGePoint3d* point, CString prompt, OdGePoint3d* base);
// The user's selection (the drawing regenerated after it), its ids
// appended in the set's order; 1, or 0 with "没有选中实体.\n".
int SelectEntities(OdDbObjectIdArray& ids);

// Types the command text on the host's command line, the host's window
// given the focus first.
void SendHostCommand(const char* text);
// Cancels the running command.
void CancelHostCommand();
// Types one carriage return, as a user's Enter.
void PressEnterInHost();
