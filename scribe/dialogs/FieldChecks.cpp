// The number-field checks; see FieldChecks.h.
#include "scribe/dialogs/FieldChecks.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "afxwin.h"
#include "scribe/text/StringFields.h"

namespace {

const char kCaption[] = "AutoCAD";

void complain(const CString& message) { ::MessageBox(nullptr, message, kCaption, MB_OK | MB_ICONEXCLAMATION); }

// One clause with a tolerance: v - t against 0.001 either way.
int holdsReal(double v, const CString& op, double t) {
    const double d = v - t;
    if (op == ">") return d >= 0.001;
    if (op == ">=") return d >= -0.001;
    if (op == "<") return d <= -0.001;
    if (op == "<=") return d <= 0.001;
    if (op == "==") return std::fabs(d) <= 0.001;
    if (op == "!=") return std::fabs(d) >= 0.001;
    return 1;   // an unknown operator places no restriction
}

int holdsInt(int v, const CString& op, int t) {
    if (op == ">") return v > t;
    if (op == ">=") return v >= t;
    if (op == "<") return v < t;
    if (op == "<=") return v <= t;
    if (op == "==") return v == t;
    if (op == "!=") return v != t;
    return 1;
}

// The whole text read as a number of the type: a text that holds more than
// one number ("1.2.3", a lone sign) or a number the type cannot hold (an
// integer beyond int, a real that overflows to infinity) is none, where
// atoi and atof would have read a part of it or a wrapped value.
bool readInt(const CString& text, int& value) {
    CString t = text;
    t.Trim();
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(t, &end, 10);
    if (end == (LPCSTR)t || *end != '\0' || errno == ERANGE || number < INT_MIN || number > INT_MAX) return false;
    value = (int)number;
    return true;
}

bool readReal(const CString& text, double& value) {
    CString t = text;
    t.Trim();
    char* end = nullptr;
    const double number = std::strtod(t, &end);
    if (end == (LPCSTR)t || *end != '\0' || !std::isfinite(number)) return false;
    value = number;
    return true;
}

enum class Verdict { kBlank, kAccepted, kRefused, kBadCondition };

// The steps both checks share, with the number type's own parts; nothing
// is shown here. An accepted number is stored into *value.
template <class Number, class Read, class Holds>
Verdict judgeField(const CString& text, const CString& condition, Number* value, int (*isNumberText)(CString),
                   Read read, Holds holds) {
    if (!isNumberText(text)) return Verdict::kRefused;
    if (IsSameTrimmed(" ", text)) return Verdict::kBlank;
    Number number{};
    if (!read(text, number)) return Verdict::kRefused;
    if (IsSameTrimmed(" ", condition)) {
        *value = number;
        return Verdict::kAccepted;
    }
    const int fields = CountSeparatedFields(condition, " ");
    if (fields != 2 && fields != 5) return Verdict::kBadCondition;
    int result = holds(number, GetSeparatedField(condition, " ", 0), GetSeparatedField(condition, " ", 1));
    if (fields == 5) {
        const int second = holds(number, GetSeparatedField(condition, " ", 3), GetSeparatedField(condition, " ", 4));
        const CString conjunction = GetSeparatedField(condition, " ", 2);
        if (conjunction == "&&") result = result * second;
        else if (conjunction == "||") result = result + second;
    }
    if (result == 0) return Verdict::kRefused;
    *value = number;
    return Verdict::kAccepted;
}

// The check with its message: the refused text goes back to the last value.
template <class Number, class Write>
int reportField(Verdict verdict, CString& text, const CString& rangeWords, Number* value, const char* noun,
                Write write) {
    switch (verdict) {
    case Verdict::kBlank:
    case Verdict::kAccepted: return 1;
    case Verdict::kBadCondition: complain("ddxddv错误!"); return 0;
    case Verdict::kRefused: break;
    }
    // Without range words the message asks for a number of the kind alone.
    complain(CString("请输入一个") + (rangeWords.IsEmpty() ? CString() : rangeWords + "的") + noun);
    text = write(*value);
    return 0;
}

int holdsIntClause(int v, const CString& op, const CString& operand) {
    int t = 0;
    readInt(operand, t);
    return holdsInt(v, op, t);
}

int holdsRealClause(double v, const CString& op, const CString& operand) {
    double t = 0.0;
    readReal(operand, t);
    return holdsReal(v, op, t);
}

CString writeInt(int v) {
    CString out;
    out.Format("%d", v);
    return out;
}

}  // namespace

int CheckIntField(CString& text, CString condition, CString rangeWords, int* value) {
    const Verdict verdict = judgeField<int>(text, condition, value, IsIntegerText, readInt, holdsIntClause);
    return reportField(verdict, text, rangeWords, value, "整数", writeInt);
}

int CheckRealField(CString& text, CString condition, CString rangeWords, double* value) {
    const Verdict verdict = judgeField<double>(text, condition, value, IsRealText, readReal, holdsRealClause);
    return reportField(verdict, text, rangeWords, value, "实数", [](double v) { return FormatNumber(v); });
}

int TestRealField(CString text, CString condition, double* value) {
    return judgeField<double>(text, condition, value, IsRealText, readReal, holdsRealClause) == Verdict::kAccepted;
}

int TestIntField(CString text, CString condition, int* value) {
    return judgeField<int>(text, condition, value, IsIntegerText, readInt, holdsIntClause) == Verdict::kAccepted;
}
