// English cell texts through the word list: 2,000 cells of a table block,
// each a Chinese text looked up in a word list of 100 or 5,000 entries.
// "kept" is KPText::CreateTextInGrid as it is, the list read once and kept
// while its file is unchanged; "read each cell" adds the file read that
// every cell made before, a fresh list loaded from the file per cell. The
// difference is what keeping the list saves.
//
//   acadutil_bench [CELLS]     default 2000
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "DbBlockTable.h"
#include "DbBlockTableRecord.h"
#include "KPText.h"
#include "acadutil_registry.h"
#include "acadutil_words.h"
#include "odre.h"
#include "scribe/words/CWordsLt.h"
#include "vaelmor/host.h"
#include "vaelmor/paths.h"

namespace {

// (<chrono> cannot be compiled with the GBK execution character set.)
double now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

CString chineseOf(int i) {
    CString text;
    text.Format("灯具%d号", i);
    return text;
}

// A word file of the entries, named as the word list.
CString writeWords(const std::string& folder, int entries) {
    CWordsLt list;
    for (int i = 0; i < entries; ++i) {
        CString english;
        english.Format("luminaire %d", i);
        list.SetWord(chineseOf(i), english);
    }
    std::string path = vaelmor::toWindowsPath(folder + "kpWords" + std::to_string(entries) + ".wds");
    list.SaveFile(path.c_str());
    acadutil::AccessCommonRegValue(1, "", "KPWORDSFILE", "", path.data(), nullptr, nullptr);
    return path.c_str();
}

AcDbBlockTableRecord* newBlock(AcDbDatabase* db, const char* name) {
    AcDbBlockTable* table = nullptr;
    acdbGetBlockTable(db, table, AcDb::kForWrite);
    auto* record = new AcDbBlockTableRecord;
    acdbSetName(record, name);
    acdbTableAdd(table, record);
    acdbClose(table);
    return record;
}

double cells(AcDbDatabase* db, const char* block, int count, int entries, const CString* rereadFrom) {
    AcDbBlockTableRecord* record = newBlock(db, block);
    const double start = now();
    for (int i = 0; i < count; ++i) {
        if (rereadFrom) {
            CWordsLt fresh;
            fresh.LoadFile(*rereadFrom);
        }
        AcDbObjectId id;
        AcDbExtents cell(AcGePoint3d(0, -8.0 * i - 8, 0), AcGePoint3d(60, -8.0 * i, 0));
        KPText::CreateTextInGrid(id, cell, chineseOf((i * 7919) % entries), 3.5, 0.8, 0, 0, 1, 0.0, record);
    }
    const double took = now() - start;
    acdbClose(record);
    return took;
}

}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 2000;
    char folderTemplate[] = "/tmp/acadutil-bench-XXXXXX";
    const char* made = mkdtemp(folderTemplate);
    if (!made) return 1;
    const std::string folder = std::string(made) + "/";
    vaelmor::host::SessionOptions options;
    options.root = folder;
    options.echoToStdout = false;
    if (!vaelmor::host::startSession(options)) return 1;
    AcDbDatabase* db = odreGetDatabase();
    std::printf("%d English cells, a Chinese text each looked up in the word list\n", count);
    std::printf("%8s  %14s  %14s  %8s\n", "entries", "kept (ms)", "read each (ms)", "reads");
    int block = 0;
    for (int entries : {100, 5000}) {
        const CString path = writeWords(folder, entries);
        const long before = acadutil::wordListReads();
        std::string a = "KEPT" + std::to_string(block++), b = "READ" + std::to_string(block++);
        const double kept = cells(db, a.c_str(), count, entries, nullptr);
        const long reads = acadutil::wordListReads() - before;
        const double reread = cells(db, b.c_str(), count, entries, &path);
        std::printf("%8d  %14.1f  %14.1f  %8ld\n", entries, kept * 1000, reread * 1000, reads);
    }
    vaelmor::host::endSession();
    std::filesystem::remove_all(made);
    return 0;
}
