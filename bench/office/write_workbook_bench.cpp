// How long writing a material table of 100,000 cells takes: 10,000 rows of
// five numbers and five texts (model numbers repeat, names do not), built
// in the spreadsheet model and saved as .xlsx; and, when libxlsxwriter is
// installed, the same cells written by it. Best of five runs each.
#include <sys/stat.h>
#include <unistd.h>

#include <time.h>
#include <cstdio>
#include <string>

#include "vaelmor/office/spreadsheet.h"

#ifdef VAELMOR_HAVE_XLSXWRITER
#include <xlsxwriter.h>
#endif

namespace {

const int kRows = 10000;
const int kColumns = 10;

// <chrono> cannot be used here: its "µs" has no GBK form.
double now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + t.tv_nsec * 1e-9;
}

double seconds(double since) { return now() - since; }

long fileSize(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? (long)st.st_size : -1;
}

double number(int r, int c) { return r * 0.25 + c * 1000.0 / 7; }

std::wstring wideText(int r, int c) {
    if (c == 6) return L"YJV-4x" + std::to_wstring(16 + r % 8 * 5);  // repeating model numbers
    return L"配电箱 AL-" + std::to_wstring(r) + L"-" + std::to_wstring(c);
}

std::string utf8Text(int r, int c) {
    if (c == 6) return "YJV-4x" + std::to_string(16 + r % 8 * 5);
    return "\xE9\x85\x8D\xE7\x94\xB5\xE7\xAE\xB1 AL-" + std::to_string(r) + "-" + std::to_string(c);
}

struct Result {
    double build = 1e9;  // filling cells
    double save = 1e9;   // writing the file
    long bytes = 0;
};

Result ours(const std::string& path) {
    Result best;
    for (int run = 0; run < 5; ++run) {
        double start = now();
        auto book = vaelmor::office::Workbook::create(1);
        vaelmor::office::Worksheet& sheet = *book->sheets[0];
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= kColumns; ++c)
                sheet.setValue(r, c, c <= 5 ? vaelmor::office::CellValue::ofNumber(number(r, c))
                                            : vaelmor::office::CellValue::ofText(wideText(r, c)));
        double build = seconds(start);
        start = now();
        std::string error;
        if (!book->save(path, error)) {
            std::fprintf(stderr, "save failed: %s\n", error.c_str());
            return best;
        }
        double save = seconds(start);
        if (build + save < best.build + best.save) best = {build, save, fileSize(path)};
    }
    return best;
}

#ifdef VAELMOR_HAVE_XLSXWRITER
Result theirs(const std::string& path) {
    Result best;
    for (int run = 0; run < 5; ++run) {
        double start = now();
        lxw_workbook* book = workbook_new(path.c_str());
        lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                if (c < 5) worksheet_write_number(sheet, (lxw_row_t)r, (lxw_col_t)c, number(r + 1, c + 1), nullptr);
                else worksheet_write_string(sheet, (lxw_row_t)r, (lxw_col_t)c, utf8Text(r + 1, c + 1).c_str(), nullptr);
            }
        double build = seconds(start);
        start = now();
        workbook_close(book);
        double save = seconds(start);
        if (build + save < best.build + best.save) best = {build, save, fileSize(path)};
    }
    return best;
}
#endif

void print(const char* who, const Result& r) {
    std::printf("%-14s %10.1f %10.1f %10.1f %12ld\n", who, r.build * 1000, r.save * 1000, (r.build + r.save) * 1000,
                r.bytes);
}

}  // namespace

int main() {
    char dir[] = "/tmp/office-bench-XXXXXX";
    if (!mkdtemp(dir)) return 1;
    std::string folder = dir;
    std::printf("%d cells (%d rows x %d columns), best of 5\n", kRows * kColumns, kRows, kColumns);
    std::printf("%-14s %10s %10s %10s %12s\n", "writer", "fill ms", "save ms", "total ms", "file bytes");
    Result a = ours(folder + "/ours.xlsx");
    print("office", a);
#ifdef VAELMOR_HAVE_XLSXWRITER
    Result b = theirs(folder + "/theirs.xlsx");
    print("libxlsxwriter", b);
    std::printf("office / libxlsxwriter total: %.2f\n", (a.build + a.save) / (b.build + b.save));
#else
    std::printf("libxlsxwriter not found: nothing to compare with\n");
#endif
    unlink((folder + "/ours.xlsx").c_str());
    unlink((folder + "/theirs.xlsx").c_str());
    rmdir(dir);
    return 0;
}
