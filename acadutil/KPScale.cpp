// KPScale: each scale call builds a KPDwgInfo of the drawing asked for and
// drops it; each registry call is one AccessCommonRegValue.
#include "KPScale.h"

#include <cstdlib>
#include <cstring>

#include "KPDwgInfo.h"
#include "acadutil_registry.h"
#include "winerror.h"

// Turns the two scale texts of a drawing's record into numbers and ratios, and reads and writes
// single settings in the registry. The getters and ratios take both scales from one call of
// scales(), whose argument picks the matching GetHTAndJZScale overload, so HT and JZ in a ratio
// always belong to the same reading. The single-scale setters go through SetHTAndJZScale with -1
// in the other place. The registry half stands apart from the drawing, except that BlockScale is
// also a factor in the block ratios. No state is held between calls, so no order of calls is
// needed.
KPScale::~KPScale() = default;

namespace {

// The record holds both scales as text, and atof gives 0 for a text that does not begin with a
// number. The info may be a temporary of the caller, since it lives until this call has returned
// and only plain doubles are taken out of it.
void scalesOf(const KPDwgInfo& info, double& ht, double& jz) {
    ht = std::atof(info.m_strHT);
    jz = std::atof(info.m_strJZ);
}

// A registry value read as a real; the default when the key does not open.
double regReal(const char* name, const char* defaultText) {
    double value = std::atof(defaultText);
    // The first argument is 0 to read and 1 to write. The last three pointers choose the type
    // (text, integer, real), and each call here passes one of them and null for the others. The
    // value already holds the default, so it is the answer if the call leaves it unwritten.
    acadutil::AccessCommonRegValue(0, "", name, defaultText, nullptr, nullptr, &value);
    return value;
}

// A real setting's name and default are spelled out in both its getter and its setter, so change
// them in both places.
long regSetReal(const char* name, const char* defaultText, double value) {
    return acadutil::AccessCommonRegValue(1, "", name, defaultText, nullptr, nullptr, &value);
}

CString regText(const char* subKey, const char* name, const CString& defaultText) {
    char text[254];
    std::strncpy(text, defaultText, sizeof text - 1);
    // strncpy adds no terminator when the default fills all 253 bytes it may copy, so the last
    // byte is set by hand. A longer default is cut there.
    text[sizeof text - 1] = 0;
    acadutil::AccessCommonRegValue(0, subKey, name, defaultText, text, nullptr, nullptr);
    return text;
}

// A text is stored whole or not at all: one longer than a read gives back
// (253 bytes) would come back cut, perhaps inside a character, so it is
// refused with the status of a value too long and the stored one stays.
long regSetText(const char* subKey, const char* name, const CString& value) {
    char text[254];
    // A text of 253 bytes and its terminator fill the 254-byte buffer exactly; one of 254 bytes is
    // the first to be refused. The check has to come before the copy, which trusts the length.
    if (value.GetLength() >= (int)sizeof text) return ERROR_INVALID_PARAMETER;
    std::memcpy(text, (const char*)value, (size_t)value.GetLength() + 1);
    return acadutil::AccessCommonRegValue(1, subKey, name, "", text, nullptr, nullptr);
}

}  // namespace

int KPScale::GetHTAndJZScale(double& ht, double& jz) {
    scalesOf(KPDwgInfo(), ht, jz);
    return 1;
}
int KPScale::GetHTAndJZScale(double& ht, double& jz, CString fileName) {
    scalesOf(KPDwgInfo(fileName), ht, jz);
    return 1;
}
int KPScale::GetHTAndJZScale(double& ht, double& jz, AcDbDatabase* db) {
    scalesOf(KPDwgInfo(db), ht, jz);
    return 1;
}

int KPScale::SetHTAndJZScale(double ht, double jz) { return KPDwgInfo().Save(ht, jz, nullptr); }
int KPScale::SetHTAndJZScale(double ht, double jz, CString fileName) {
    return KPDwgInfo(fileName).Save(ht, jz, nullptr);
}
int KPScale::SetHTAndJZScale(double ht, double jz, AcDbDatabase* db) { return KPDwgInfo(db).Save(ht, jz, db); }

namespace {

// The plot and condition-drawing scales of one reading, of whichever form
// of drawing the caller names (none, a file name, a database).
struct Scales {
    // Left uninitialised on purpose of use: GetHTAndJZScale assigns both members on every path.
    double ht, jz;
};
// The pack is empty or holds one argument, passed on with its own type: nothing reads the current
// drawing, a CString a file, a pointer a database. Any other list fails to compile.
template <class... Drawing>
Scales scales(Drawing... drawing) {
    Scales s;
    KPScale::GetHTAndJZScale(s.ht, s.jz, drawing...);
    return s;
}

}  // namespace

// Each getter reads the whole record for one number, so a caller that needs both scales does
// better with one GetHTAndJZScale.
double KPScale::GetHTScale() { return scales().ht; }
double KPScale::GetHTScale(CString fileName) { return scales(fileName).ht; }
double KPScale::GetHTScale(AcDbDatabase* db) { return scales(db).ht; }
// The -1 lies below the 1e-7 limit under which the stored scale is kept, so SetHTScale(100) can
// change HT but not JZ.
int KPScale::SetHTScale(double ht) { return SetHTAndJZScale(ht, -1); }
int KPScale::SetHTScale(double ht, CString fileName) { return SetHTAndJZScale(ht, -1, fileName); }
int KPScale::SetHTScale(double ht, AcDbDatabase* db) { return SetHTAndJZScale(ht, -1, db); }

double KPScale::GetJZScale() { return scales().jz; }
double KPScale::GetJZScale(CString fileName) { return scales(fileName).jz; }
double KPScale::GetJZScale(AcDbDatabase* db) { return scales(db).jz; }
int KPScale::SetJZScale(double jz) { return SetHTAndJZScale(-1, jz); }
int KPScale::SetJZScale(double jz, CString fileName) { return SetHTAndJZScale(-1, jz, fileName); }
int KPScale::SetJZScale(double jz, AcDbDatabase* db) { return SetHTAndJZScale(-1, jz, db); }

namespace {
// With HT 100 and JZ 50 this gives 2. JZ must not be 0, here and in the other ratios: the division
// is in floating point and would give infinity or NaN instead of an error.
double plot(Scales s) { return s.ht / s.jz; }
// The plot ratio times BlockScale: 1.5 with HT 100 and JZ 50 gives 3.
double mark(Scales s) { return KPScale::GetBlockWTXS() * s.ht / s.jz; }
}  // namespace

double KPScale::GetPlotScale() { return plot(scales()); }
double KPScale::KpRegGetPlotScale(CString fileName) { return plot(scales(fileName)); }
double KPScale::KpRegGetPlotScale(AcDbDatabase* db) { return plot(scales(db)); }

// The reciprocal of KpRegLineLengthScale: JZ 50 gives 0.02 here and 50 there.
double KPScale::KpRegGetOne2ArchScale() { return 1.0 / scales().jz; }
double KPScale::KpRegGetOne2ArchScale(CString fileName) { return 1.0 / scales(fileName).jz; }
double KPScale::KpRegGetOne2ArchScale(AcDbDatabase* db) { return 1.0 / scales(db).jz; }

double KPScale::KpRegLineLengthScale() { return scales().jz; }
double KPScale::KpRegLineLengthScale(CString fileName) { return scales(fileName).jz; }
double KPScale::KpRegLineLengthScale(AcDbDatabase* db) { return scales(db).jz; }

// HT plays no part in these three: BlockScale 1.5 and JZ 50 give 0.03. The argument selects only
// where JZ comes from, as BlockScale is one registry value shared by all drawings.
double KPScale::GetPlaceSWBlockScale() { return GetBlockWTXS() / scales().jz; }
double KPScale::KpRegPlanBlockSizeScale(CString fileName) { return GetBlockWTXS() / scales(fileName).jz; }
double KPScale::KpRegPlanBlockSizeScale(AcDbDatabase* db) { return GetBlockWTXS() / scales(db).jz; }

double KPScale::GetPlaceFHBlockScale() { return mark(scales()); }
double KPScale::KpRegMarkBlockSizeScale(CString fileName) { return mark(scales(fileName)); }
double KPScale::KpRegMarkBlockSizeScale(AcDbDatabase* db) { return mark(scales(db)); }

double KPScale::GetBlockWTXS() { return regReal("BlockScale", "1"); }
// The registry status is narrowed to int here, unlike in the other setters; 0 still means success.
int KPScale::SetBlockWTXS(double scale) { return (int)regSetReal("BlockScale", "1", scale); }
double KPScale::GetBlockAngle() { return regReal("BlockAngle", "0"); }
long KPScale::SetBlockAngle(double angle) { return regSetReal("BlockAngle", "0", angle); }
double KPScale::KpRegGetTffqZg() { return regReal("Tffq_Zg", "3.5"); }
long KPScale::KpRegSetTffqZg(double height) { return regSetReal("Tffq_Zg", "3.5", height); }
double KPScale::KpRegGetTffqKgb() { return regReal("Tffq_Kgb", "0.75"); }
long KPScale::KpRegSetTffqKgb(double ratio) { return regSetReal("Tffq_Kgb", "0.75", ratio); }
double KPScale::KpRegGetTextHeight() { return regReal("Height", "2.8"); }
long KPScale::KpRegSetTextHeight(double height) { return regSetReal("Height", "2.8", height); }
double KPScale::KpRegGetTextW2H() { return regReal("WidBiHei", "0.75"); }
long KPScale::KpRegSetTextW2H(double ratio) { return regSetReal("WidBiHei", "0.75", ratio); }
CString KPScale::KpRegGetTextStyle() { return regText("", "Style", "Stantard"); }
long KPScale::KpRegSetTextStyle(CString style) { return regSetText("", "Style", style); }
double KPScale::KpRegGetTextRowHei() { return regReal("RowHei", "5"); }
long KPScale::KpRegSetTextRowHei(double height) { return regSetReal("RowHei", "5", height); }
int KPScale::KpRegGetTextBase() {
    // Matches the default text "0", so the answer is the same if the call does not write the
    // integer.
    int base = 0;
    acadutil::AccessCommonRegValue(0, "", "Base", "0", nullptr, &base, nullptr);
    return base;
}
long KPScale::KpRegSetTextBase(int base) {
    return acadutil::AccessCommonRegValue(1, "", "Base", "0", nullptr, &base, nullptr);
}
// Kept under the sub key WBBJ, so getter and setter must name the same one. The caller's text is
// the default and is subject to the same 253-byte cut.
CString KPScale::KpRegGetTextCzFile(CString defaultFile) { return regText("WBBJ", "czFile", defaultFile); }
long KPScale::KpRegSetTextCzFile(CString file) { return regSetText("WBBJ", "czFile", file); }
CString KPScale::KpRegGetElementLibName() { return regText("", "Element_libName", "partlib"); }
long KPScale::KpRegSetElementLibName(CString name) { return regSetText("", "Element_libName", name); }
