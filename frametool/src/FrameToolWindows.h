// What the commands of the frame tool ask of its tool window and its two
// pages: whether they are open, the sheet values the definition page
// shows for the information point, showing the window again, and freeing
// them all when the module goes.
#pragma once

#include "frametool/FrameInfo.h"

class CWnd;

// The definition page's sheet size, factor, A1-equivalent and zoning;
// false when the page is not open.
bool ReadDefinePageValues(frametool::InfoPointValues& values);
// The tool window, null when it is not open.
CWnd* ToolWindow();
// Shows the tool window again in its size and place, when it is open.
void RestoreToolWindow();
// Destroys the tool window and its pages, when open, and clears the
// module's references.
void DestroyFrameToolWindows();
