// KpSExpression: expressions of cable cores, read from the right. The
// count of a term stands before its "x" and the multiplier of a group before
// its "(", so walking the tokens from the last to the first meets each
// cross-section before the numbers that multiply it.
//
// Any text is accepted. Counts are read saturated to the range of an int
// and products saturate too, so that a long run of digits gives a large
// count rather than an overflow.
#include "KpSExpression.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <afxtempl.h>

#include "KpStr.h"
#include "char_walk.h"

namespace {

// Turns text about cable cores into core totals, multiplied-out terms and sorted cross-sections.
// GetSubExpressions, Calculate and GetStdList share tokensOf, which normalises the text and cuts
// it into operators and numbers. The first two then keep what they have read on a stack, where ")"
// marks the far end of a bracket group, while GetStdList needs just the neighbour on the right.
// SortByMaxStd ranks whole expressions by the last entry GetStdList returns. No state survives a
// call. "-" and "." are not operators here, so they stay inside a number token.
const char kOperators[] = "+x(),";

// strchr also finds the terminating null of kOperators, so a null character has to be ruled out
// first.
bool isOperator(char c) { return c != '\0' && std::strchr(kOperators, c) != nullptr; }

bool isOperatorToken(const CString& token) { return token.GetLength() == 1 && isOperator(token[0]); }

bool isDigitChar(char c) { return c >= '0' && c <= '9'; }

bool isBracket(char c) { return c == '(' || c == ')'; }

// Callers compute in long long and narrow here. The product of two ints fits in a long long, so
// clamping after the arithmetic loses nothing before the limit.
int saturate(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return (int)v;
}

// The standard integer reading (leading blanks, a sign, digits), kept within an int.
int readCount(const CString& text) { return saturate(std::strtoll(text, nullptr, 10)); }

CString decimal(long long v) {
    CString text;
    text.Format("%d", saturate(v));
    return text;
}

// ExpressionExtractUnit shortens rest on each call and returns an empty token once nothing is
// left, which ends the loop. A null expression normalises to an empty text and so gives no tokens.
std::vector<CString> tokensOf(const char* expression) {
    CString rest = KpSExpression::Normal(expression);
    std::vector<CString> tokens;
    for (;;) {
        CString token = KpSExpression::ExpressionExtractUnit(rest);
        if (token.IsEmpty()) break;
        tokens.push_back(token);
    }
    return tokens;
}

// A term "CxS" (or a bare "S", count 1) with its count multiplied by the
// multiplier, at least 1.
CString multiplied(const CString& term, const CString& multiplier) {
    // With multiplier "2", "3x70" becomes "6x70" and a bare "70" becomes "2x70". A term that
    // starts with "x" also counts as 1.
    int x = term.Find('x');
    CString section = x >= 0 ? term.Mid(x + 1) : term;
    int count = (x > 0) ? readCount(term.Left(x)) : 1;
    long long product = (long long)count * readCount(multiplier);
    // A count or multiplier that reads as 0 would otherwise produce a term with no cores; "0x70"
    // times 2 gives "1x70".
    if (product < 1) product = 1;
    return decimal(product) + "x" + section;
}

CString popBack(std::vector<CString>& list) {
    CString last = list.back();
    list.pop_back();
    return last;
}

double largestSection(const CString& expression) {
    CStringArray sections;
    if (KpSExpression::GetStdList(sections, expression) == 0) return 0;
    // GetStdList sorts ascending, so the last entry is the largest. An expression without sections
    // ranks as 0.
    return std::atof(sections[sections.GetSize() - 1]);
}

}  // namespace

CString KpSExpression::Normal(const char* expression) {
    CString result;
    if (!expression) return result;
    const int len = (int)std::strlen(expression);
    // Stepping by character length keeps the second byte of a two-byte character from being read
    // as a digit or operator.
    for (int i = 0; i < len; i += baseutil::charLengthAt(expression, i, len)) {
        if (baseutil::charLengthAt(expression, i, len) == 2) continue;  // e.g. a full-width "×"
        char c = expression[i];
        char mapped;
        if (isDigitChar(c)) mapped = c;
        else if (c == '(' || c == '[' || c == '{') mapped = '(';
        else if (c == ')' || c == ']' || c == '}') mapped = ')';
        else if (c == '.' || c == '+' || c == '-' || c == ',') mapped = c;
        else if (c == '*' || c == 'x' || c == 'X') mapped = 'x';
        else if (c == ';') mapped = ',';
        else continue;

        // Digits and brackets are kept even when repeated, and the first accepted character is
        // kept whatever it is. The rules below deal with the other characters, by looking at the
        // last one kept.
        if (isDigitChar(mapped) || isBracket(mapped) || result.IsEmpty()) {
            result += mapped;
            continue;
        }
        char last = result[result.GetLength() - 1];
        if (last == mapped) continue;
        if (isDigitChar(last) || isBracket(last)) {
            result += mapped;
        } else if (last == '.') {
            // A point with no digit after it gives way to the operator: "3.x95" becomes "3x95".
            result.Delete(result.GetLength() - 1);
            result += mapped;
        } else if (mapped == '.') {
            // A point straight after an operator starts a fraction, so "+.5" becomes "+0.5".
            result += "0.";
        }
        // Otherwise the first operator of a run of different ones stays.
    }
    return result;
}

CString KpSExpression::ExpressionExtractUnit(CString& expression) {
    // The caller's string is changed: blanks at both ends go, and then the returned token is cut
    // from its front.
    expression.Trim();
    if (expression.IsEmpty()) return CString();
    CString token;
    if (isOperator(expression[0])) {
        token = expression.Left(1);
        expression = expression.Mid(1);
        return token;
    }
    const char* p = expression;
    const int len = expression.GetLength();
    int end = 0;
    while (end < len && !isOperator(p[end])) end += baseutil::charLengthAt(p, end, len);
    // A two-byte step at the last byte could carry end past the text.
    if (end > len) end = len;
    token = expression.Left(end);
    expression = expression.Mid(end);
    return token;
}

int KpSExpression::GetSubExpressions(CStringArray& terms, CString expression) {
    terms.RemoveAll();
    const std::vector<CString> tokens = tokensOf(expression);
    std::vector<CString> out;
    // A number read from the right is first taken for a cross-section. It becomes part of a term
    // when another number follows on its left, or a bare term when "+", "," or a bracket does.
    CString pendingNumber;     // B: a number waiting for its count
    bool pendingTimes = false; // A: an "x" was read after it

    for (int i = (int)tokens.size() - 1; i >= 0;) {
        const CString token = tokens[i--];
        if (token == "+" || token == ",") {
            if (!pendingNumber.IsEmpty()) out.push_back(pendingNumber);
            pendingNumber.Empty();
            pendingTimes = false;
        } else if (token == "x") {
            pendingTimes = true;
        } else if (token == ")") {
            if (!pendingNumber.IsEmpty()) out.push_back(pendingNumber);
            out.push_back(")");
            pendingNumber.Empty();
            pendingTimes = false;
        } else if (token == "(") {
            std::vector<CString> group;
            if (!pendingNumber.IsEmpty()) group.push_back(pendingNumber);
            pendingNumber.Empty();
            pendingTimes = false;
            // Unwinds to the ")" that closed this group. With no such mark, the "(" takes in every
            // term read so far.
            while (!out.empty()) {
                CString element = popBack(out);
                if (element == ")") break;
                group.push_back(element);
            }
            // The group's multiplier: "2(" or "2x(" to the left.
            CString multiplier;
            if (i >= 0) {
                if (!isOperatorToken(tokens[i])) {
                    multiplier = tokens[i--];
                } else if (tokens[i] == "x" && i >= 1) {
                    if (!isOperatorToken(tokens[i - 1])) {
                        // For "2x(3x70+1x35)" the group holds "3x70" and "1x35" here; multiplier
                        // "2" turns them into "6x70" and "2x35", and i moves past both "2" and
                        // "x".
                        multiplier = tokens[i - 1];
                        i -= 2;
                    } else {
                        --i;  // the "x" goes; the operator before it is read next
                    }
                }
            }
            if (!multiplier.IsEmpty())
                for (CString& element : group) element = multiplied(element, multiplier);
            // Popping reversed the terms, so they go back in reverse to keep the order of the
            // list, last term first.
            for (int k = (int)group.size() - 1; k >= 0; --k) out.push_back(group[k]);
        } else if (pendingNumber.IsEmpty()) {
            if (pendingTimes && !out.empty()) {
                // Handles a chain of factors: in "2x3x70" the term "3x70" is already stored when
                // "2" arrives, and is replaced by "6x70".
                out.push_back(multiplied(popBack(out), token));
                pendingTimes = false;
            } else {
                pendingNumber = token;
            }
        } else {
            out.push_back(token + "x" + pendingNumber);
            pendingNumber.Empty();
            pendingTimes = false;
        }
    }
    if (!pendingNumber.IsEmpty()) out.push_back(pendingNumber);
    // A ")" that no "(" consumed is still in the list and is not a term.
    for (const CString& term : out)
        if (term != ")") terms.Add(term);
    return (int)terms.GetSize();
}

// Traced on "2x(3x70+1x35)": the "1x35" part leaves 1 on the stack under "+", "3x70" makes acc 3,
// "(" folds them to 4, and "2" multiplies to 8 cores in 2 groups.
int KpSExpression::Calculate(int& groups, CString expression) {
    groups = 0;
    const std::vector<CString> tokens = tokensOf(expression);
    std::vector<CString> stack;
    CString acc;        // the cores counted so far in the current group
    CString op;         // the operator waiting between acc and what comes next
    CString history;    // operators read since the last number
    long long tally = 0;  // cables of the current group

    // Folds one stacked number into acc and uses up the operator. Anything but "+" multiplies, and
    // an empty acc counts as 0.
    auto reduce = [&](const CString& element) {
        long long value = acc.IsEmpty() ? 0 : readCount(acc);
        long long x = readCount(element);
        value = op == "+" ? value + x : value * x;
        acc = decimal(value);
        op.Empty();
    };

    for (int i = (int)tokens.size() - 1; i >= 0; --i) {
        const CString& token = tokens[i];
        if (isOperatorToken(token)) {
            history += token;
            if (token == "+") {
                if (!acc.IsEmpty()) {
                    // The number goes below its operator, so popping yields "+" first and reduce
                    // knows what to do with the number that follows.
                    stack.push_back(acc);
                    stack.push_back("+");
                }
                acc.Empty();
                op.Empty();
            } else if (token == "x") {
                op = "x";
            } else if (token == ")") {
                if (!acc.IsEmpty()) stack.push_back(acc);
                acc.Empty();
                // The waiting operator is saved above its number and below the ")", so it is out
                // of reach until the group has been folded.
                if (!op.IsEmpty()) stack.push_back(op);
                op.Empty();
                stack.push_back(")");
            } else if (token == "(") {
                // A bracket group is one cable until a number on its left multiplies it.
                tally = 1;
                while (!stack.empty()) {
                    CString element = popBack(stack);
                    if (element == ")") break;
                    if (element == "+" || element == "x") op = element;
                    else if (element == ",") op = "+";
                    else reduce(element);
                }
            } else {  // ","
                // A comma closes the cable on its right. Its sums are folded into acc, which goes
                // on carrying the cores of all the cables read so far.
                while (!stack.empty()) {
                    CString element = popBack(stack);
                    if (element == ")") continue;
                    if (element == "+" || element == "x") op = element;
                    else if (element == ",") op = "+";
                    else reduce(element);
                }
                groups = saturate(groups + tally);
                op = ",";
                // Zero means no new cable has begun, so a leading comma adds none: ",3x95" still
                // gives 1 group.
                tally = 0;
            }
            continue;
        }
        // A number: a cross-section stands for one core until a count multiplies it.
        if (acc.IsEmpty()) {
            acc = "1";
            tally = 1;
            continue;
        }
        CString number = token;
        if (op == "+") {
            stack.push_back(acc);
            stack.push_back("+");
            acc = "1";
            op.Empty();
            number = "1";
        }
        if (op == ",") {
            // The first number of the next cable is a cross-section, so the total so far is parked
            // for adding later. In "3x95,2x50" the 2 is parked, acc restarts at 1 for 95, and the
            // result is 5 cores in 2 groups.
            stack.push_back(acc);
            stack.push_back("+");
            acc = "1";
            op.Empty();
            tally = 1;
            history.Empty();
        } else {
            acc = decimal((long long)readCount(number) * readCount(acc));
            op.Empty();
            // A multiplier counts cables only when a "(" was read since the last number; otherwise
            // it counts cores within one cable, as the 3 in "3x95" does.
            tally = history.Find('(') >= 0 ? readCount(number) : 1;
            history.Empty();
        }
    }
    // Sums outside brackets are still on the stack at the left end. For "3x95+1x50" acc is 3 and
    // the stacked 1 makes it 4.
    while (!stack.empty()) {
        CString element = popBack(stack);
        if (element == ")") continue;
        if (element == "+" || element == ",") {
            op = "+";
        } else if (element == "x") {
            op = "x";
        } else {
            bool adds = op == "+";
            reduce(element);
            if (adds) tally = 1;
        }
    }
    int cores = acc.IsEmpty() ? 0 : readCount(acc);
    if (tally > 0) groups = saturate(groups + tally);
    return cores;
}

int KpSExpression::GetStdList(CStringArray& sections, const char* expression) {
    // The tokens are copied out before sections is emptied, so the expression may point to a text
    // inside that array.
    const std::vector<CString> tokens = tokensOf(expression);
    sections.RemoveAll();
    CString right;  // the token read just before, to the right; empty at the end
    for (int i = (int)tokens.size() - 1; i >= 0; --i) {
        const CString& token = tokens[i];
        double value = 0;
        // A cross-section ends a term, so a number followed by "x" or "(" is a count and is
        // skipped: "3x95+1x50" gives 50 and 95, not 3 or 1.
        bool ends = right.IsEmpty() || right == ")" || right == "+" || right == ",";
        // Must be set before the skip below, or the next token would be judged against an outdated
        // neighbour.
        right = token;
        if (!ends || !KpStr::IsDigit(&value, token)) continue;
        value = std::atof(token);
        int at = 0;
        bool duplicate = false;
        for (; at < (int)sections.GetSize(); ++at) {
            double placed = std::atof(sections[at]);
            // Equality is numeric, so "95" and "95.0" are one section, kept in the spelling read
            // first, the rightmost.
            if (placed == value) duplicate = true;
            if (placed >= value) break;
        }
        if (!duplicate) sections.InsertAt(at, token);
    }
    return (int)sections.GetSize();
}

void KpSExpression::SortByMaxStd(CStringArray& expressions, int ascending) {
    CStringArray placed;
    CArray<double, double> keys;
    for (int i = 0; i < (int)expressions.GetSize(); ++i) {
        double key = largestSection(expressions[i]);
        int at = 0;
        // Stops at an equal key as well, so expressions with the same largest section come out in
        // reverse of their input order, in both directions.
        for (; at < (int)placed.GetSize(); ++at)
            if (ascending ? keys[at] >= key : keys[at] <= key) break;
        placed.InsertAt(at, expressions[i]);
        // keys runs parallel to placed, so both inserts must use the same index.
        keys.InsertAt(at, key);
    }
    expressions.RemoveAll();
    expressions.Append(placed);
}
