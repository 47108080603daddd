// KPCommon: the command line and the model space of the other host, and a
// section removed from a text file.
#include "KPCommon.h"

#include <string>

#include "AcApDocManager.h"
#include "AcEdCommandLine.h"
#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "KpGlb.h"
#include "acadutil_documents.h"
#include "vaelmor/whole_file.h"

KPCommon::~KPCommon() = default;

namespace {

void sendToCurrentDocument(const char* text) {
    AcApDocument* document = acDocManager->curDocument();
    if (!document) return;
    acDocManager->sendStringToExecute(document, text, false, true, true);
}

}  // namespace

void KPCommon::SendCommandToAutoCad(CString command) { sendToCurrentDocument(command); }

void KPCommon::CancelLastAotoCadCommand() { sendToCurrentDocument("\x1b"); }

int KPCommon::SelectObjects(AcDbObjectIdArray& ids, CString prompt) {
    ids.clear();
    if (!prompt.IsEmpty()) acutPrintf("\n%s", (const char*)prompt);
    ads_name set = {0, 0};
    if (acedSSGet(nullptr, nullptr, nullptr, nullptr, set) != RTNORM) return 0;
    long length = 0;
    if (acedSSLength(set, &length) == RTNORM)
        for (long i = 0; i < length; ++i) {
            ads_name entity;
            AcDbObjectId id;
            if (acedSSName(set, i, entity) == RTNORM && acdbGetObjectId(id, entity) == Acad::eOk) ids.append(id);
        }
    acedSSFree(set);
    return (int)ids.size();
}

AcDbObjectId KPCommon::SelectOneObject(AcGePoint3d& picked, CString prompt) {
    ads_name entity = {0, 0};
    ads_point point = {picked.x, picked.y, picked.z};
    int result = acedEntSel(prompt, entity, point);
    picked.set(point[0], point[1], point[2]);
    if (result == RTCAN) {
        acutPrintf("*Cancel*\n");
        return AcDbObjectId();
    }
    if (result != RTNORM) return AcDbObjectId();
    AcDbObjectId id;
    acdbGetObjectId(id, entity);
    return id;
}

// The file was once opened so that a missing one was created empty; a
// look at the names of a file changes nothing on disk now. The reading is
// cadutil's (the same rules); only the answer to an empty path differs.
int KPCommon::GetLineStyleFromLineTypeFile(CStringArray& names, CString path) {
    names.RemoveAll();
    names.SetSize(0, 16);
    if (path.IsEmpty()) return 365;
    return KpGlb::GetLineStyleFromLineTypeFile(names, path);
}

void KPCommon::DeleteEnt(AcDbObjectId id) {
    if (id.isNull()) return;
    acadutil::CurrentDocumentLock lock;
    if (!id.isValid()) return;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return;
    if (object->isKindOf(AcDbEntity::desc()) && acdbUpgradeOpen(object) == Acad::eOk) object->erase();
    acdbClose(object);
}

Acad::ErrorStatus KPCommon::AddEntToModalSpace(AcDbObjectId& id, AcDbEntity* entity, int handOver) {
    id = AcDbObjectId();
    if (!entity) return Acad::eInvalidInput;
    Acad::ErrorStatus es;
    {
        acadutil::CurrentDocumentLock lock;
        es = lock.status();
        if (es == Acad::eOk) {
            AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
            AcDbBlockTable* table = nullptr;
            es = db ? acdbGetBlockTable(db, table, AcDb::kForRead) : Acad::eNoWorkingDatabase;
            AcDbBlockTableRecord* space = nullptr;
            if (es == Acad::eOk) {
                es = acdbTableGetAt(table, "*Model_Space", space, AcDb::kForWrite);
                acdbClose(table);
            }
            if (es == Acad::eOk) {
                es = acdbAppendAcDbEntity(space, id, entity);
                acdbClose(space);
            }
        }
    }
    if (es == Acad::eOk) {
        if (handOver) acdbClose(entity);
        return es;
    }
    if (handOver) delete entity;
    return es;
}

void KPCommon::GetSnapRange(double& range) {
    resbuf pickBox, viewSize, screenSize;
    acedGetVar("PICKBOX", &pickBox);
    acedGetVar("VIEWSIZE", &viewSize);
    acedGetVar("SCREENSIZE", &screenSize);
    range = pickBox.resval.rint * viewSize.resval.rreal / screenSize.resval.rpoint[1];
}

// The rewritten text goes to a private file beside the source and is
// renamed over it, where it once went through the fixed "c:\temp.txt" and
// the source was deleted before the move: a failure now leaves the file
// as it was.
int KPCommon::DeleteSegFromFile(CString path, CString section) {
    CStdioFile source;
    if (!source.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeText)) {
        acutPrintf("\n打开文件 %s 失败!", (const char*)path);
        return 0;
    }
    CString header = "[" + section + "]";
    std::string kept;
    CString line;
    bool dropping = false;
    while (source.ReadString(line)) {
        if (dropping) {
            if (line.IsEmpty() || line[0] != '[') continue;
            dropping = false;
            kept += std::string(line) + "\r\n";
            continue;
        }
        if (line.IsEmpty()) {
            kept += "\r\n";
            continue;
        }
        line.Trim();
        if (line.Left(header.GetLength()) == header) {
            dropping = true;
            continue;
        }
        kept += std::string(line) + "\r\n";
    }
    source.Close();
    if (!vaelmor::replaceWholeFile((const char*)path, kept)) {
        acutPrintf("\n建立临时文件失败！");
        return 0;
    }
    return 1;
}
