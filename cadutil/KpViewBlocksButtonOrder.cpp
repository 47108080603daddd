// The block order file of the gallery: beside the drawing, named after it
// with ".srt", one block name a line (GBK), CRLF between names and none
// after the last. Reading never creates the file, and the file is written
// only after the user moved a block: a drawing that is only looked at -
// a library in the install folder above all - keeps its folder as it was.
// A write goes to a temporary file that then takes the old file's place,
// so the user's order is never left half written.
#include <algorithm>
#include <string>

#include "KpViewBlocksButton.h"
#include "whole_file.h"

CString KpViewBlocksButton::SortFileOf(CString drawingFile) {
    // The extension is cut within the file name: a dot in a folder name
    // ("D:\v1.2\plan") is no extension.
    int slash = std::max(drawingFile.ReverseFind('\\'), drawingFile.ReverseFind('/'));
    CString name = drawingFile.Mid(slash + 1);
    if (name.IsEmpty()) return CString();
    int dot = name.ReverseFind('.');
    if (dot > 0) drawingFile = drawingFile.Left(slash + 1 + dot);
    return drawingFile + ".srt";
}

int KpViewBlocksButton::ReadSortFile() {
    m_arrSortNames.RemoveAll();
    if (m_strSortFile.IsEmpty()) return 0;
    CFile file;
    if (!file.Open(m_strSortFile, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary)) return 0;
    std::string bytes;
    try {
        ULONGLONG length = file.GetLength();
        bytes.resize((size_t)length);
        if (length > 0) bytes.resize(file.Read(bytes.data(), (UINT)length));
        file.Close();
    } catch (CException* e) {
        // An unreadable file counts as none.
        e->Delete();
        file.Abort();
        return 0;
    }
    // A line break (0x0A) is never the trail byte of a GBK character, so
    // the text can be cut at every one; trimming takes the CR with it.
    size_t start = 0;
    while (start <= bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        CString line(bytes.data() + start, (int)(end - start));
        line.Trim();
        if (!line.IsEmpty()) m_arrSortNames.Add(line);
        start = end + 1;
    }
    return (int)m_arrSortNames.GetSize();
}

int KpViewBlocksButton::SaveSortFile() {
    if (m_arrSortNames.GetSize() == 0 || m_strSortFile.IsEmpty()) return 0;
    std::string bytes;
    for (INT_PTR i = 0; i < m_arrSortNames.GetSize(); ++i) {
        if (i > 0) bytes += "\r\n";
        bytes += (const char*)m_arrSortNames[i];
    }
    return baseutil::ReplaceWholeFile(m_strSortFile, bytes, "srt") ? 1 : 0;
}
