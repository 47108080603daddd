// Writing a workbook of 100,000 rows of ten cells (numbers and Chinese
// texts) with the office stand-in and with libxlsxwriter, each as a whole
// process, in turn; then reading the file back. Prints the medians side by
// side with the goals: the write at least 2.5 times as fast as
// libxlsxwriter's and its peak memory at most 0.75 times libxlsxwriter's,
// the read-back's peak under the write's.
//
//   office_bench [ROWS] [ROUNDS]     the comparison (default 100000 rows, 5 rounds)
//   office_bench --write FILE ROWS   one write
//   office_bench --read FILE ROWS    one read, checked cell by cell (exit 3 on a difference)
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "../common/whole_process.h"
#include "cells.h"
#include "vaelmor/office/spreadsheet.h"

using namespace vaelmor::bench;
using namespace vaelmor::office;

namespace {

int writeBook(const char* file, int rows) {
    auto book = Workbook::create(1);
    Worksheet& sheet = *book->sheets[0];
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= kColumns; ++c)
            sheet.setValue(r, c, isNumberColumn(c) ? CellValue::ofNumber(cellNumber(r, c))
                                                   : CellValue::ofText(cellWideText(r, c)));
    std::string error;
    if (!book->save(file, error)) {
        std::fprintf(stderr, "save failed: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

int readBook(const char* file, int rows) {
    Workbook book;
    std::string error;
    if (!book.load(file, error)) {
        std::fprintf(stderr, "load failed: %s\n", error.c_str());
        return 1;
    }
    const Worksheet& sheet = *book.sheets[0];
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= kColumns; ++c) {
            std::optional<Cell> cell = sheet.cell(r, c);
            CellValue want = isNumberColumn(c) ? CellValue::ofNumber(cellNumber(r, c)) : CellValue::ofText(cellWideText(r, c));
            if (!cell || cell->value != want) {
                std::fprintf(stderr, "cell %d,%d differs\n", r, c);
                return 3;
            }
        }
    return 0;
}

long fileSize(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (long)st.st_size : -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--write") return writeBook(argv[2], std::atoi(argv[3]));
    if (argc == 4 && std::string(argv[1]) == "--read") return readBook(argv[2], std::atoi(argv[3]));
    int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    char dir[] = "/tmp/office-bench-XXXXXX";
    if (!mkdtemp(dir)) return 1;
    std::string folder = dir, ours = folder + "/ours.xlsx", theirs = folder + "/theirs.xlsx";
    std::string self = ownFolder() + "/office_bench", peer = ownFolder() + "/xlsxwriter_peer";
    std::string n = std::to_string(rows);

    Figures write{"office: write", {self, "--write", ours, n}};
    Figures peerWrite{"libxlsxwriter: write", {peer, theirs, n}};
    Figures read{"office: read back", {self, "--read", ours, n}};
    bool havePeer = isExecutable(peer);
    std::printf("%d rows x %d cells (numbers and Chinese texts), %d rounds in turn\n", rows, kColumns, rounds);
    if (havePeer) measureInTurn({&write, &peerWrite}, rounds);
    else measureInTurn({&write}, rounds);
    measureInTurn({&read}, rounds);

    printHeader();
    printFigures(write);
    if (havePeer) printFigures(peerWrite);
    printFigures(read);
    std::printf("file bytes: office %ld", fileSize(ours));
    if (havePeer) std::printf(", libxlsxwriter %ld", fileSize(theirs));
    std::printf("\n");
    if (havePeer && !write.failed && !peerWrite.failed) {
        std::printf("write time   office / libxlsxwriter: wall %.2f, cpu %.2f   (goal: at most 0.40)\n",
                    write.wall() / peerWrite.wall(), write.cpu() / peerWrite.cpu());
        std::printf("write memory office / libxlsxwriter: %.2f               (goal: at most 0.75)\n",
                    write.peakMb() / peerWrite.peakMb());
    } else if (!havePeer) {
        std::printf("libxlsxwriter peer not built (libxlsxwriter-dev): nothing to compare with\n");
    }
    if (!write.failed && !read.failed)
        std::printf("read-back memory / write memory: %.2f             (goal: under 1.00)\n",
                    read.peakMb() / write.peakMb());
    unlink(ours.c_str());
    unlink(theirs.c_str());
    rmdir(dir);
    return write.failed || read.failed || (havePeer && peerWrite.failed) ? 1 : 0;
}
