// KPDwgInfo: reading and writing the drawing-information record in the
// current document (under its lock), in another open document, in a
// drawing file that no document holds, or in a database.
#include "KPDwgInfo.h"

#include <cstdlib>

#include "AcApDocManager.h"
#include "AcEdCommandLine.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "DbRegAppTable.h"
#include "DbRegAppTableRecord.h"
#include "KPStr.h"
#include "acadutil_documents.h"
#include "vaelmor/codepage.h"
#include "windows.h"

namespace {

// Serves both as the XData application name and as the first field of the entry that Exchange()
// builds. It is in upper case already, so the upper-casing in ExchangeXDataTexts() leaves it as it
// is.
const char* const kApp = "KP_DWGINFO";
// A text of the record stays below 100 bytes.
const int kMaxText = 99;

// Blanks are trimmed before measuring, so they do not count against the limit: 99 bytes pass
// whole, while 100 are cut at the length gbkCutLength gives for 99.
CString capped(CString text) {
    text.Trim();
    if (text.GetLength() <= kMaxText) return text;
    return text.Left((int)vaelmor::gbkCutLength(std::string_view(text, text.GetLength()), kMaxText));
}

// The model-space record of a drawing, opened, with the two messages of a
// table or record that does not open; null then.
AcDbBlockTableRecord* openModelSpace(AcDbDatabase* db, AcDb::OpenMode mode) {
    AcDbBlockTable* table = nullptr;
    if (acdbGetBlockTable(db, table, mode) != Acad::eOk) {
        acutPrintf("\nGet block table error.\n");
        return nullptr;
    }
    AcDbBlockTableRecord* space = nullptr;
    Acad::ErrorStatus es = acdbTableGetAt(table, "*Model_Space", space, mode);
    // Closed before the status is tested, so the table is released on both paths. The record
    // returned stays open, and the caller must close it.
    acdbClose(table);
    if (es != Acad::eOk) {
        acutPrintf("\nGet model space error.\n");
        return nullptr;
    }
    return space;
}

CString formatted(double value) {
    CString text;
    KPStr::FormatDouble(text, value);
    return text;
}

// One value of an XData group as a text.
CString groupText(const resbuf* rb) {
    // A group of a code not listed gives an empty text. The caller still puts a "$" before it, so
    // the fields after it keep their places.
    CString text;
    switch (rb->restype) {
    case 1000: return rb->resval.rstring ? CString(rb->resval.rstring) : CString();
    case 1040:
    case 5004: return formatted(rb->resval.rreal);
    case 1070: return formatted(rb->resval.rint);
    case 1071: return formatted(rb->resval.rlong);
    case 5002: return formatted(rb->resval.rpoint[0]) + "," + formatted(rb->resval.rpoint[1]);
    case 5009:
        return formatted(rb->resval.rpoint[0]) + "," + formatted(rb->resval.rpoint[1]) + "," +
               formatted(rb->resval.rpoint[2]);
    default: return text;
    }
}

}  // namespace

KPDwgInfo::KPDwgInfo() {
    // The defaults come first because a drawing without the record, or one that cannot be locked,
    // leaves the members untouched.
    setDefaults();
    readDocument(acDocManager->curDocument());
    m_bReadCurrent = true;
}

KPDwgInfo::KPDwgInfo(CString fileName) {
    setDefaults();
    m_strFileName = fileName;
    // An open document is preferred to its file, so changes not yet saved are seen. The file is
    // read only when no document matches.
    if (AcApDocument* document = FindOpenDocument(fileName)) {
        readDocument(document);
        return;
    }
    if (!FileExists(fileName)) return;
    acadutil::SideDatabase side;
    side.read(fileName, 0x40);
    readDatabase(side.get());
}

KPDwgInfo::KPDwgInfo(AcDbDatabase* db) {
    setDefaults();
    if (!db) return;
    m_strFileName = acdbGetFilename(db).c_str();
    readDatabase(db);
}

KPDwgInfo::~KPDwgInfo() = default;

void KPDwgInfo::setDefaults() {
    m_strJZ = "1";
    m_strHT = "1";
    m_strText3 = m_strText4 = m_strText5 = "";
}

// On a failed lock the members keep their values. Once taken, the lock is released whether or not
// the document has a database.
void KPDwgInfo::readDocument(AcApDocument* document) {
    if (!document) return;
    if (acDocManager->lockDocument(document, AcAp::kRead, nullptr, nullptr, true) != Acad::eOk) {
        acutPrintf("Locking document %s error.", (const char*)m_strFileName);
        return;
    }
    if (document->database()) readDatabase(document->database());
    acDocManager->unlockDocument(document);
}

// The result of Exchange() is not needed: 0 means that no record was read, and the members stand
// as they were.
void KPDwgInfo::readDatabase(AcDbDatabase* db) {
    AcDbBlockTableRecord* space = openModelSpace(db, AcDb::kForRead);
    if (!space) return;
    Exchange(0, space);
    acdbClose(space);
}

int KPDwgInfo::writeDatabase(AcDbDatabase* db) {
    AcDbBlockTableRecord* space = openModelSpace(db, AcDb::kForWrite);
    if (!space) return 0;
    int done = Exchange(1, space);
    acdbClose(space);
    return done;
}

int KPDwgInfo::Exchange(int write, AcDbObject* modelSpaceRecord) {
    CStringArray entries;
    if (write) {
        // The order of the fields is the format of the record and must match the SplitHead() calls
        // below. JZ "2", HT "1" and three empty texts give "KP_DWGINFO$2$1$$$".
        entries.Add(CString(kApp) + "$" + capped(m_strJZ) + "$" + capped(m_strHT) + "$" + capped(m_strText3) + "$" +
                    capped(m_strText4) + "$" + capped(m_strText5));
        return ExchangeXDataTexts(1, modelSpaceRecord, entries);
    }
    entries.Add(kApp);
    if (!ExchangeXDataTexts(0, modelSpaceRecord, entries)) return 0;
    CString rest = entries[0], name;
    rest.Trim();
    // The first field is the application name, which is dropped. A record with fewer fields fills
    // the remaining members with empty texts, since SplitHead() gives "" once nothing is left.
    SplitHead(rest, name, "$");
    SplitHead(rest, m_strJZ, "$");
    SplitHead(rest, m_strHT, "$");
    SplitHead(rest, m_strText3, "$");
    SplitHead(rest, m_strText4, "$");
    SplitHead(rest, m_strText5, "$");
    // atof gives 0 for a text that does not start with a number, so an empty text, "abc", "0" and
    // "-2" all become "1", while "0.5" stays.
    if (m_strJZ.IsEmpty() || std::atof(m_strJZ) <= 0) m_strJZ = "1";
    if (m_strHT.IsEmpty() || std::atof(m_strHT) <= 0) m_strHT = "1";
    return 1;
}

// Gives 1 only when the record was written; 0 stands for nothing to change as well as for a
// failure. A given database takes precedence over the file name, and without either the current
// document is written. Note that ht comes before jz here, the reverse of their order in the
// record.
int KPDwgInfo::Save(double ht, double jz, AcDbDatabase* db) {
    // The current drawing's record is the one written: a record made of the
    // defaults would write them over its other scale and its texts.
    if (!db && m_strFileName.IsEmpty() && !m_bReadCurrent) {
        setDefaults();
        readDocument(acDocManager->curDocument());
        m_bReadCurrent = true;
    }
    // A value of 1e-7 or less means "keep the one held": Save(100, 0, db) can change HT but leaves
    // JZ alone.
    bool htCounts = ht > 1e-7, jzCounts = jz > 1e-7;
    CString newHT = htCounts ? formatted(ht) : m_strHT;
    CString newJZ = jzCounts ? formatted(jz) : m_strJZ;
    CString t3 = m_strText3, t4 = m_strText4, t5 = m_strText5;
    t3.Trim();
    t4.Trim();
    t5.Trim();
    // The numbers are compared as formatted texts, so a value that formats to the text already
    // held is no change, and no lock is taken or file opened for it.
    bool changes = (jzCounts && newJZ.CompareNoCase(m_strJZ) != 0) || (htCounts && newHT.CompareNoCase(m_strHT) != 0) ||
                   t3 != m_strText3 || t4 != m_strText4 || t5 != m_strText5;
    if (!changes) return 0;
    // The members are set before the write because Exchange() takes the texts of the record from
    // them.
    m_strJZ = newJZ;
    m_strHT = newHT;
    m_strText3 = t3;
    m_strText4 = t4;
    m_strText5 = t5;

    // Only the database in memory is changed; saving it is left to the caller.
    if (db) return writeDatabase(db) ? 1 : 0;
    // A named drawing that is open is changed in its document, under the write lock, and not on
    // disk.
    AcApDocument* document = m_strFileName.IsEmpty() ? acDocManager->curDocument() : FindOpenDocument(m_strFileName);
    if (document) {
        if (acDocManager->lockDocument(document, AcAp::kWrite, nullptr, nullptr, true) != Acad::eOk) {
            acutPrintf("Locking document %s error.", (const char*)m_strFileName);
            return 0;
        }
        int done = document->database() ? writeDatabase(document->database()) : 0;
        acDocManager->unlockDocument(document);
        return done ? 1 : 0;
    }
    if (m_strFileName.IsEmpty() || !FileExists(m_strFileName)) return 0;
    acadutil::SideDatabase side;
    int done = 0;
    if (side.read(m_strFileName, 0x10) == Acad::eOk) {
        done = writeDatabase(side.get());
        // The file is saved only after the record was written, and a failed save turns the result
        // back to 0.
        if (done && acdbSaveAs(side.get(), m_strFileName) != Acad::eOk) done = 0;
    }
    return done ? 1 : 0;
}

AcApDocument* KPDwgInfo::FindOpenDocument(CString fileName) {
    CString wanted = fileName;
    wanted.MakeUpper();
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    AcApDocument* found = nullptr;
    for (; !it->done() && !found; it->step()) {
        CString name = it->document()->fileName();
        name.MakeUpper();
        // Both names are in upper case, so case does not matter. A document with an empty name is
        // passed over, as an empty text could be found in any name.
        if (!name.IsEmpty() && wanted.Find(name) >= 0) found = it->document();
    }
    delete it;
    return found;
}

int KPDwgInfo::FileExists(const CString& path) {
    if (path.IsEmpty()) return 0;
    WIN32_FIND_DATAA data;
    HANDLE search = FindFirstFileA(path, &data);
    if (search == INVALID_HANDLE_VALUE) return 0;
    FindClose(search);
    return 1;
}

// Cuts rest at the first separator and trims both parts: "KP_DWGINFO$2$1" gives the head
// "KP_DWGINFO" and leaves "2$1". A leading separator gives an empty head, so an empty field keeps
// its place. Without a separator the whole text becomes the head and rest is emptied, which lets
// repeated calls come to an end.
void KPDwgInfo::SplitHead(CString& rest, CString& head, const CString& separator) {
    rest.Trim();
    if (rest.IsEmpty()) {
        head = "";
        return;
    }
    int at = rest.Find(separator);
    if (at < 0) {
        head = rest;
        rest = "";
        return;
    }
    head = rest.Left(at);
    head.TrimRight();
    rest = rest.Mid(at + separator.GetLength());
    rest.TrimLeft();
}

// Reading replaces each entry (an application name) by the upper-cased
// name and "$" before the text of each of its groups, and gives 0 at the
// first application the object lacks. Writing makes each entry's values
// 1000 groups of its application, registered where missing, and sets the
// whole list once the object is open for write. The object may have been
// opened for write already (the drawing-information record's model space
// is): that is no reason to drop the XData, as this routine once did.
int KPDwgInfo::ExchangeXDataTexts(int write, AcDbObject* object, CStringArray& entries) {
    if (entries.GetSize() == 0 || !object) return 0;
    if (!write) {
        for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
            // Only the name in front of the first "$" matters for reading; anything after it is
            // overwritten by the result.
            CString rest = entries[i], name;
            SplitHead(rest, name, "$");
            name.MakeUpper();
            resbuf* list = acdbXData(object, name);
            if (!list) return 0;
            CString entry = name;
            // The first node is the 1001 group with the application name, already in entry, so the
            // walk starts at the second. Groups "2" and "1" give "KP_DWGINFO$2$1".
            for (const resbuf* rb = list->rbnext; rb; rb = rb->rbnext) entry += "$" + groupText(rb);
            entries[i] = entry;
            acutRelRb(list);
        }
        return 1;
    }
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    // Appends one node to the chain; each call below brings a single group, so the new node is
    // also the new tail.
    auto add = [&](resbuf* rb) {
        if (!head) head = rb;
        else tail->rbnext = rb;
        tail = rb;
    };
    AcDbDatabase* db = object->database();
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        CString rest = entries[i], name;
        SplitHead(rest, name, "$");
        name.MakeUpper();
        // XData already held under the name shows that the application is registered, so the table
        // is opened only when there is none.
        if (resbuf* held = acdbXData(object, name)) {
            acutRelRb(held);
        } else if (db) {
            AcDbRegAppTable* table = nullptr;
            if (acdbGetRegAppTable(db, table, AcDb::kForWrite) == Acad::eOk) {
                if (!acdbTableHas(table, name)) {
                    auto* record = new AcDbRegAppTableRecord;
                    acdbSetName(record, name);
                    // Once added, the record belongs to the database and is only closed; a record
                    // that was refused is still ours to delete.
                    if (acdbTableAdd(table, record) == Acad::eOk) acdbClose(record);
                    else delete record;
                }
                acdbClose(table);
            }
        }
        // The 1001 group must come before the values, as it marks the application they belong to.
        add(acutBuildList(1001, (const char*)name, 0));
        while (true) {
            CString trimmed = rest;
            trimmed.Trim();
            // Empty fields at the end can be dropped: "1$1$$$" gives the groups "1", "1", "" and
            // "", four for five fields. Exchange() reads the missing one as empty again.
            if (trimmed.IsEmpty()) break;
            CString value;
            SplitHead(rest, value, "$");
            add(acutBuildList(1000, (const char*)value, 0));
        }
    }
    Acad::ErrorStatus upgraded = acdbUpgradeOpen(object);
    if (upgraded == Acad::eOk || upgraded == Acad::eWasOpenForWrite) acdbSetXData(object, head);
    acutRelRb(head);
    return 1;
}
