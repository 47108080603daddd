// KPDwgInfo: the drawing-information record of a drawing of the other CAD
// host in memory - XData "KP_DWGINFO" on the model-space block record: the
// condition-drawing scale (JZ), the plot scale (HT) and three texts carried
// over as found. It lives for one call of KPScale. Texts are trimmed on
// the way in and out and joined with "$" in between, so none holds "$".
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include "AcDbFacade.h"

class AcApDocument;

class KPDwgInfo {
public:
    // Read from the current drawing (the defaults when there is none).
    KPDwgInfo();
    // Read from the drawing of that file: the open document when one
    // holds it, else the file itself.
    explicit KPDwgInfo(CString fileName);
    // Read from the database; the defaults for a null one.
    explicit KPDwgInfo(AcDbDatabase* db);
    virtual ~KPDwgInfo();

    // The record to (write non-zero) or from the model-space record's XData.
    int Exchange(int write, AcDbObject* modelSpaceRecord);
    // New scales (one of 1e-7 or less keeps the stored one) into the
    // database given, else the drawing of the record's file, else the
    // current drawing. A record written into the current drawing is that
    // drawing's own, read from it first when it was not (a record of no
    // file or of a null database), so that what it holds besides the scale
    // given stays. 1 when written, 0 when nothing changed or nothing could
    // be written.
    int Save(double ht, double jz, AcDbDatabase* db);

    CString m_strFileName;  // the drawing's file; "" for the current drawing
    CString m_strJZ;        // condition-drawing scale ("100" for 1:100)
    CString m_strHT;        // plot scale
    CString m_strText3;     // carried over as found
    CString m_strText4;
    CString m_strText5;

    // The document whose file name occurs in the given name (upper-cased),
    // the first in iteration order; a document without a file name (a new
    // drawing) names no file.
    static AcApDocument* FindOpenDocument(CString fileName);
    static int FileExists(const CString& path);
    // Cuts the first "$" field off rest.
    static void SplitHead(CString& rest, CString& head, const CString& separator);
    // Reads or writes "NAME$v1$v2..." entries as XData texts; see the .cpp.
    static int ExchangeXDataTexts(int write, AcDbObject* object, CStringArray& entries);

private:
    bool m_bReadCurrent = false;  // the record is the current drawing's, as read from it

    void setDefaults();
    void readDocument(AcApDocument* document);
    void readDatabase(AcDbDatabase* db);
    int writeDatabase(AcDbDatabase* db);
};
