// KpGlb: the host's command line, the view, string conversion, linetype
// file names and result-buffer lists. Selection and picking are in
// KpGlbSelect.cpp.
#include "KpGlb.h"

#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "GePoint2d.h"
#include "KpStr.h"
#include "host_window.h"

namespace {

// The longest command text the host's typed input takes.
const int kMaxCommandBytes = 254;

// The view height for which the suite's text heights are given.
const double kReferenceViewHeight = 300.2697;
const double kReferenceViewScale = 0.003330339358250266;  // 1 / kReferenceViewHeight

// One (group code, text) pair as a new result buffer; null for a code the
// list does not hold, or a point with too few coordinates.
OdResBufPtr resBufFromText(int code, const char* text) {
    switch (code) {
    case 1000:
    case 1001:
        return OdResBuf::newRb(code, KpGlb::TransToOdStr(text));
    case 1040:
    case 5004:
        return OdResBuf::newRb(code, atof(text));
    case 1070:
        return OdResBuf::newRb(code, (OdInt16)atoi(text));
    case 1071:
        return OdResBuf::newRb(code, (OdInt32)atoi(text));
    case 5002:
    case 5009: {
        CStringArray parts;
        int n = KpStr::SplitStrBySymbol(parts, text, ",");
        if (code == 5002) {
            if (n < 2) return OdResBufPtr();
            return OdResBuf::newRb(code, OdGePoint2d(atof(parts[0]), atof(parts[1])));
        }
        if (n < 3) return OdResBufPtr();
        return OdResBuf::newRb(code, OdGePoint3d(atof(parts[0]), atof(parts[1]), atof(parts[2])));
    }
    default:
        return OdResBufPtr();
    }
}

OdResBufPtr buildResList(int code, va_list args) {
    OdResBufPtr head, tail;
    while (code != 0) {
        const char* text = va_arg(args, const char*);
        if (!text) break;
        OdResBufPtr rb = resBufFromText(code, text);
        if (!rb.isNull()) {
            if (head.isNull()) head = rb;
            else tail->setNext(rb);
            tail = rb;
        }
        code = va_arg(args, int);
    }
    return head;
}

}  // namespace

void KpGlb::SendCommandToZwCad(CString command, int focus) {
    if (command.GetLength() > kMaxCommandBytes) return;
    if (focus) cadutil::focusHostWindow(sds_getmainhwnd());
    char buffer[256];
    memcpy(buffer, command.GetString(), (size_t)command.GetLength() + 1);
    sds_sendmessage(buffer);
}

void KpGlb::CancelLastZwCadCommand() {
    // Two Escapes cancel a command inside a nested request too; the length
    // counts the terminating zero, as the host's copy-data handler expects.
    static const char escEsc[3] = {0x1B, 0x1B, 0x00};
    HWND mainWindow = sds_getmainhwnd();
    cadutil::sendCopyDataToHostWindow(mainWindow, mainWindow, 1, escEsc, 3);
}

void KpGlb::ActivateHostWindow() { cadutil::activateHostWindow(sds_getmainhwnd()); }

void KpGlb::StartSubCommand(CString command) {
    ActivateHostWindow();
    CancelLastZwCadCommand();
    SendCommandToZwCad(command, 1);
}

double KpGlb::GetSnapRange() {
    sds_resbuf pickBox{}, screenSize{}, viewSize{};
    sds_getvar("PICKBOX", &pickBox);
    sds_getvar("SCREENSIZE", &screenSize);
    sds_getvar("VIEWSIZE", &viewSize);
    return pickBox.resval.rint / screenSize.resval.rpoint[1] * viewSize.resval.rreal;
}

double KpGlb::getViewTxtHeight(double height) {
    height = fabs(height);
    if (height < 0.00001) height = 0.00001;
    sds_resbuf viewSize;
    if (sds_getvar("VIEWSIZE", &viewSize) == RTNORM && viewSize.restype == RTREAL)
        return viewSize.resval.rreal * height * kReferenceViewScale;
    return kReferenceViewHeight * height * kReferenceViewScale;
}

OdApDocument* KpGlb::GetDocument(CString) { return nullptr; }

OdString KpGlb::TransToOdStr(CString text) { return OdString(text.GetString(), CP_ANSI_936); }

CString KpGlb::TransToCStr(const OdString& text) { return CString((const char*)text); }

int KpGlb::GetLineStyleFromLineTypeFile(CStringArray& names, CString path) {
    if (path.IsEmpty()) return 34;
    names.RemoveAll();
    CStdioFile file;
    // Opened for reading only: a file that is not there is not created.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeText))
        return 0;
    CString line;
    while (file.ReadString(line)) {
        line.Trim();
        if (line.IsEmpty() || line[0] != '*') continue;
        CString rest = line.Mid(1);
        int comma = rest.Find(',');
        if (comma > 0) names.Add(rest.Left(comma));
    }
    file.Close();
    return names.GetSize() > 0 ? 1 : 0;
}

OdResBufPtr KpGlb::acutBuildResList(int code, ...) {
    va_list args;
    va_start(args, code);
    OdResBufPtr list = buildResList(code, args);
    va_end(args);
    return list;
}

sds_resbuf* KpGlb::acutBuildSdsList(int code, ...) {
    va_list args;
    va_start(args, code);
    OdResBufPtr list = buildResList(code, args);
    va_end(args);
    sds_resbuf* converted = nullptr;
    if (odreOdResBuf2Sds(list.get(), &converted) != RTNORM) return nullptr;
    return converted;
}
