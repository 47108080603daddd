// KPCommon: host commands, selection, entities and text files for the
// library of the other CAD host. Commands go through the host's document
// manager (any length: no 254-byte limit on this path), selections through
// its selection functions, and every change of the drawing under the
// document's write lock.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "AcDbFacade.h"

#include "acadutil_export.h"

class ACADUTIL_API KPCommon {
public:
    KPCommon() = default;
    virtual ~KPCommon();

    // The text as typed on the current document's command line; the caller
    // puts the blank or line end that ends it.
    static void SendCommandToAutoCad(CString command);
    // One Escape to the command line (the name is spelled so).
    static void CancelLastAotoCadCommand();
    // The user's selection (the prompt, when given, on a line of its own);
    // the number of ids, 0 when cancelled or empty.
    static int SelectObjects(AcDbObjectIdArray& ids, CString prompt);
    // One picked entity, or the null id; the picked point is always copied.
    static AcDbObjectId SelectOneObject(AcGePoint3d& picked, CString prompt);
    // The linetype names of a ".lin" file: 1 found, 0 none or unreadable,
    // 365 for an empty path. A missing file is only read, never made.
    static int GetLineStyleFromLineTypeFile(CStringArray& names, CString path);
    static void DeleteEnt(AcDbObjectId id);
    // Appends to the working drawing's model space (the name is spelled
    // so). With handOver non-zero the entity is closed on success and
    // deleted on failure; with 0 it stays the caller's, open on success.
    static Acad::ErrorStatus AddEntToModalSpace(AcDbObjectId& id, AcDbEntity* entity, int handOver);
    // The pick box in drawing units.
    static void GetSnapRange(double& range);
    // Removes a section (name without brackets) and the lines up to the next
    // one from an ini-style file; every kept line is written trimmed.
    static int DeleteSegFromFile(CString path, CString section);
};
