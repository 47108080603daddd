// KpGlb: how the suite talks to the host outside the drawing database -
// typing command text into the host's command line and cancelling the
// running command (the palette and sub-command pattern of every modeless
// dialog), the conversion between the suite's GBK CString and the drawing
// library's OdString, result-buffer lists built from texts, the host's
// object selection, and picking one object with a point drag.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "DbObjectId.h"
#include "GePoint3d.h"
#include "OdString.h"
#include "ResBuf.h"
#include "odre.h"
#include "sds.h"

#include "cadutil_export.h"

class CADUTIL_API KpGlb {
public:
    // Queues the text as typed input of the host's command line; with a
    // non-zero focus flag the host's main window gets the keyboard focus
    // first. A text over 254 bytes is not sent.
    static void SendCommandToZwCad(CString command, int focus = 1);
    // Cancels the command that is running: WM_COPYDATA Esc Esc to the
    // host's main window, sent, not posted.
    static void CancelLastZwCadCommand();
    // The host's main window made active and given the keyboard focus, as
    // a dialog does when its work goes on at the command line.
    static void ActivateHostWindow();
    // What a palette or modeless dialog does to start one of its
    // sub-commands: the host's main window activated (ActivateHostWindow),
    // the running command cancelled, the command typed.
    static void StartSubCommand(CString command);

    // The pick box ("PICKBOX" pixels) in drawing units of the current view.
    static double GetSnapRange();
    // A height given for a view 300.2697 units high, scaled to the current view.
    static double getViewTxtHeight(double height);
    // Always null: the callers read the drawing file themselves.
    static OdApDocument* GetDocument(CString fileName);

    // GBK text into the drawing library's string (code page id 45), and back.
    static OdString TransToOdStr(CString text);
    static CString TransToCStr(const OdString& text);

    // The names of the linetypes a linetype file defines ("*NAME,description").
    // 34 for an empty path (the array unchanged); else 1 when it found a
    // name and 0 when it found none or the file could not be opened.
    static int GetLineStyleFromLineTypeFile(CStringArray& names, CString path);

    // A result-buffer list from (group code, text) pairs: code, text, code,
    // text, ... ending with a code 0 or a null text. The text is converted
    // by the code: 1000/1001 text, 1040/5004 real, 1070 16-bit and 1071
    // 32-bit integer, 5002 "x,y" and 5009 "x,y,z" points; other codes are
    // skipped. Null when nothing was added.
    static OdResBufPtr acutBuildResList(int code, ...);
    // The same list in the host's form (release it with sds_relrb), or null.
    static sds_resbuf* acutBuildSdsList(int code, ...);

    // Runs the host's selection and gives the ids selected: a crossing
    // window when both corners are given, the whole drawing with the flag,
    // else the interactive selection with the prompt. The filter may be
    // null. Returns the number of ids; 0 (and no ids) when the selection
    // was cancelled, found nothing or named an entity without an id.
    static int SelectObjects(OdDbObjectIdArray& ids, CString prompt, sds_resbuf* filter = nullptr,
                             OdGePoint3d* firstCorner = nullptr, OdGePoint3d* secondCorner = nullptr,
                             int wholeDrawing = 0);
    // Lets the user pick a point with a dot following the cursor, then
    // takes the first object that crosses the pick box around it. A
    // cancelled pick leaves the point as it was and gives the null id.
    static OdDbObjectId PickObject(OdGePoint3d& picked, sds_resbuf* filter, CString prompt);

private:
    KpGlb() = delete;

    // Sets "PICKSTYLE" and gives the value it had.
    static int SetPickStyle(int value);
};
