// The number-field checks; see FieldChecks.h.
#include "scribe/dialogs/FieldChecks.h"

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

// The steps both checks share, with the number type's own parts.
template <class Number, class Parse, class Holds, class Write>
int checkField(CString& text, const CString& condition, const CString& rangeWords, Number* value, const char* kind,
               int (*isNumberText)(CString), Parse parse, Holds holds, Write write) {
    const CString message = "请输入一个" + rangeWords + kind;
    auto refuse = [&] {
        complain(message);
        text = write(*value);
        return 0;
    };
    if (!isNumberText(text)) return refuse();
    const Number number = parse(text);
    if (IsSameTrimmed(" ", text)) return 1;
    if (IsSameTrimmed(" ", condition)) {
        *value = number;
        return 1;
    }
    const int fields = CountSeparatedFields(condition, " ");
    if (fields != 2 && fields != 5) {
        complain("ddxddv错误!");
        return 0;
    }
    int result = holds(number, GetSeparatedField(condition, " ", 0), GetSeparatedField(condition, " ", 1));
    if (fields == 5) {
        const int second = holds(number, GetSeparatedField(condition, " ", 3), GetSeparatedField(condition, " ", 4));
        const CString conjunction = GetSeparatedField(condition, " ", 2);
        if (conjunction == "&&") result = result * second;
        else if (conjunction == "||") result = result + second;
    }
    if (result == 0) return refuse();
    *value = number;
    return 1;
}

}  // namespace

int CheckIntField(CString& text, CString condition, CString rangeWords, int* value) {
    return checkField<int>(
        text, condition, rangeWords, value, "的整数", IsIntegerText, [](const CString& t) { return std::atoi(t); },
        [](int v, const CString& op, const CString& operand) { return holdsInt(v, op, std::atoi(operand)); },
        [](int v) {
            CString out;
            out.Format("%d", v);
            return out;
        });
}

int CheckRealField(CString& text, CString condition, CString rangeWords, double* value) {
    return checkField<double>(
        text, condition, rangeWords, value, "的实数", IsRealText, [](const CString& t) { return std::atof(t); },
        [](double v, const CString& op, const CString& operand) { return holdsReal(v, op, std::atof(operand)); },
        [](double v) { return FormatNumber(v); });
}
