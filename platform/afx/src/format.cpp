// The printf-style formatter (see vaelmor/format.h). Integers and hexadecimal
// floats go through the C library, whose output for them matches the
// original runtime; decimal floats are expanded here digit by digit from the
// exact binary value, so that rounding can be decided on the exact digits
// (half away from zero) instead of the C library's half to even.
#include "vaelmor/format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <vector>

#include "vaelmor/codepage.h"

namespace vaelmor {
namespace {

// The exact decimal expansion of a finite, non-negative double: its integer
// digits at once, then its fraction digits one at a time. A double is
// m * 2^e with m below 2^53, so its fraction has at most 1074 binary places
// and as many decimal ones; every digit handed out is exact.
class ExactDecimal {
public:
    explicit ExactDecimal(double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        int biased = (int)((bits >> 52) & 0x7FF);
        uint64_t m = bits & ((1ull << 52) - 1);
        int e;
        if (biased == 0) {
            e = -1074;
        } else {
            m |= 1ull << 52;
            e = biased - 1075;
        }
        if (m == 0) {
            integer_.assign(1, '0');
            return;
        }
        if (e >= 0) {
            integer_ = e <= 10 ? std::to_string(m << e) : bigIntegerDigits(m, e);
            return;
        }
        int shift = -e;
        integer_ = std::to_string(shift < 64 ? m >> shift : 0);
        uint64_t fraction = shift < 64 ? m & ((1ull << shift) - 1) : m;
        if (fraction == 0) return;
        if (shift <= 60) {
            // Ten times a fraction below 2^60 still fits in 64 bits.
            fast_ = true;
            fraction64_ = fraction;
            shift64_ = shift;
            return;
        }
        // The fraction as a multiple of 2^-(32 n), kept in n 32-bit limbs.
        size_t n = (size_t)(shift + 31) / 32;
        unsigned __int128 scaled = (unsigned __int128)fraction << (32 * n - shift);
        limbs_.assign(n, 0);
        for (size_t i = 0; i < n && i < 4; ++i) limbs_[i] = (uint32_t)(scaled >> (32 * i));
        while (low_ < limbs_.size() && limbs_[low_] == 0) ++low_;
    }

    // "0" when the value is below one.
    const std::string& integerDigits() const { return integer_; }

    // The next digit after the decimal point; 0 once the expansion has ended.
    int nextFractionDigit() {
        if (fast_) {
            uint64_t t = fraction64_ * 10;
            int digit = (int)(t >> shift64_);
            fraction64_ = t & ((1ull << shift64_) - 1);
            return digit;
        }
        uint64_t carry = 0;
        for (size_t i = low_; i < limbs_.size(); ++i) {
            uint64_t t = (uint64_t)limbs_[i] * 10 + carry;
            limbs_[i] = (uint32_t)t;
            carry = t >> 32;
        }
        while (low_ < limbs_.size() && limbs_[low_] == 0) ++low_;
        return (int)carry;
    }

private:
    static std::string bigIntegerDigits(uint64_t m, int e) {
        std::vector<uint32_t> limbs((size_t)e / 32 + 4, 0);
        unsigned __int128 shifted = (unsigned __int128)m << (e % 32);
        for (size_t i = 0; i < 3; ++i) limbs[(size_t)e / 32 + i] = (uint32_t)(shifted >> (32 * i));
        std::string digits;
        for (;;) {
            uint64_t remainder = 0;
            bool zero = true;
            for (size_t i = limbs.size(); i-- > 0;) {
                uint64_t cur = (remainder << 32) | limbs[i];
                limbs[i] = (uint32_t)(cur / 1000000000u);
                remainder = cur % 1000000000u;
                if (limbs[i]) zero = false;
            }
            // Nine digits per chunk, least significant chunk first.
            for (int k = 0; k < 9; ++k) {
                digits.push_back((char)('0' + remainder % 10));
                remainder /= 10;
                if (zero && remainder == 0) break;
            }
            if (zero) break;
        }
        return std::string(digits.rbegin(), digits.rend());
    }

    std::string integer_;
    bool fast_ = false;
    uint64_t fraction64_ = 0;
    int shift64_ = 0;
    std::vector<uint32_t> limbs_;  // little-endian limbs of the fraction
    size_t low_ = 0;               // first limb that is not zero
};

// Adds one unit in the last place; true when a digit was gained ("99" to "100").
bool incrementDigits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

// "%.*f" of a non-negative finite value, without sign.
std::string fixedForm(double value, int precision, bool alternate) {
    ExactDecimal exact(value);
    std::string digits = exact.integerDigits();
    size_t integerLength = digits.size();
    for (int i = 0; i < precision; ++i) digits.push_back((char)('0' + exact.nextFractionDigit()));
    if (exact.nextFractionDigit() >= 5 && incrementDigits(digits)) ++integerLength;
    std::string text = digits.substr(0, integerLength);
    if (precision > 0 || alternate) text += '.';
    text.append(digits, integerLength, std::string::npos);
    return text;
}

// The significant digits of "%.*e" (precision + 1 of them) and the exponent.
void exponentDigits(double value, int precision, std::string& digits, int& exponent) {
    size_t kept = (size_t)precision + 1;
    if (value == 0) {
        digits.assign(kept, '0');
        exponent = 0;
        return;
    }
    ExactDecimal exact(value);
    const std::string& integer = exact.integerDigits();
    if (integer != "0") {
        exponent = (int)integer.size() - 1;
        digits = integer;
    } else {
        int zeros = 0;
        int digit;
        while ((digit = exact.nextFractionDigit()) == 0) ++zeros;
        exponent = -(zeros + 1);
        digits.assign(1, (char)('0' + digit));
    }
    while (digits.size() < kept + 1) digits.push_back((char)('0' + exact.nextFractionDigit()));
    int decision = digits[kept] - '0';
    digits.resize(kept);
    if (decision >= 5 && incrementDigits(digits)) {
        ++exponent;
        digits.pop_back();
    }
}

std::string exponentSuffix(int exponent, bool upper) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%c%c%03d", upper ? 'E' : 'e', exponent < 0 ? '-' : '+',
                  exponent < 0 ? -exponent : exponent);
    return buffer;
}

std::string exponentForm(const std::string& digits, int exponent, bool alternate, bool upper) {
    std::string text(1, digits[0]);
    if (digits.size() > 1 || alternate) text += '.';
    text.append(digits, 1, std::string::npos);
    return text + exponentSuffix(exponent, upper);
}

// Drops the zeros after the last significant fraction digit, and the point.
void stripFractionZeros(std::string& text) {
    size_t point = text.find('.');
    if (point == std::string::npos) return;
    size_t end = text.find_first_of("eE", point);
    if (end == std::string::npos) end = text.size();
    size_t last = end;
    while (last > point + 1 && text[last - 1] == '0') --last;
    if (last == point + 1) last = point;
    text.erase(last, end - last);
}

struct Directive {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zero = false;
    int width = 0;
    int precision = -1;  // -1: not given
    enum Length { none, hh, h, l, ll, L, pointerSized, bits32 } length = none;
    char conversion = 0;
};

void pad(std::string& out, const Directive& directive, std::string body, bool zeroAllowed) {
    size_t width = directive.width > 0 ? (size_t)directive.width : 0;
    if (body.size() >= width) {
        out += body;
    } else if (directive.left) {
        out += body;
        out.append(width - body.size(), ' ');
    } else if (directive.zero && zeroAllowed) {
        // Zeros go after the sign and after a "0x" prefix.
        size_t at = 0;
        if (!body.empty() && (body[0] == '-' || body[0] == '+' || body[0] == ' ')) at = 1;
        body.insert(at, width - body.size(), '0');
        out += body;
    } else {
        out.append(width - body.size(), ' ');
        out += body;
    }
}

void formatFloat(std::string& out, const Directive& directive, double value) {
    char c = directive.conversion;
    bool upper = c == 'E' || c == 'G' || c == 'F';
    std::string sign;
    if (std::signbit(value)) sign = "-";
    else if (directive.plus) sign = "+";
    else if (directive.space) sign = " ";
    double magnitude = std::fabs(value);
    if (!std::isfinite(value)) {
        std::string word = std::isnan(value) ? (upper ? "NAN" : "nan") : (upper ? "INF" : "inf");
        pad(out, directive, sign + word, false);
        return;
    }
    int precision = directive.precision < 0 ? 6 : directive.precision;
    std::string body;
    if (c == 'f' || c == 'F') {
        body = fixedForm(magnitude, precision, directive.alternate);
    } else if (c == 'e' || c == 'E') {
        std::string digits;
        int exponent;
        exponentDigits(magnitude, precision, digits, exponent);
        body = exponentForm(digits, exponent, directive.alternate, upper);
    } else {
        int significant = precision == 0 ? 1 : precision;
        std::string digits;
        int exponent;
        exponentDigits(magnitude, significant - 1, digits, exponent);
        if (exponent < significant && exponent >= -4)
            body = fixedForm(magnitude, significant - 1 - exponent, directive.alternate);
        else
            body = exponentForm(digits, exponent, directive.alternate, upper);
        if (!directive.alternate) stripFractionZeros(body);
    }
    pad(out, directive, sign + body, true);
}

// Rebuilds the directive for the C library with resolved width and precision.
std::string cDirective(const Directive& directive, const char* length, char conversion) {
    std::string d = "%";
    if (directive.left) d += '-';
    if (directive.plus) d += '+';
    if (directive.space) d += ' ';
    if (directive.alternate) d += '#';
    if (directive.zero) d += '0';
    if (directive.width > 0) d += std::to_string(directive.width);
    if (directive.precision >= 0) {
        d += '.';
        d += std::to_string(directive.precision);
    }
    d += length;
    d += conversion;
    return d;
}

template <typename T>
void appendC(std::string& out, const std::string& directive, T value) {
    char buffer[128];
    int n = std::snprintf(buffer, sizeof buffer, directive.c_str(), value);
    if (n < 0) return;
    if ((size_t)n < sizeof buffer) {
        out.append(buffer, (size_t)n);
        return;
    }
    std::string big((size_t)n + 1, '\0');
    std::snprintf(big.data(), big.size(), directive.c_str(), value);
    out.append(big.data(), (size_t)n);
}

}  // namespace

void appendFormatV(std::string& out, const char* format, va_list args) {
    if (!format) return;
    va_list ap;
    va_copy(ap, args);
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            const char* run = std::strchr(p, '%');
            if (!run) run = p + std::strlen(p);
            out.append(p, (size_t)(run - p));
            p = run;
            continue;
        }
        ++p;
        Directive directive;
        for (;; ++p) {
            if (*p == '-') directive.left = true;
            else if (*p == '+') directive.plus = true;
            else if (*p == ' ') directive.space = true;
            else if (*p == '#') directive.alternate = true;
            else if (*p == '0') directive.zero = true;
            else break;
        }
        if (*p == '*') {
            int w = va_arg(ap, int);
            if (w < 0) {
                directive.left = true;
                w = -w;
            }
            directive.width = w;
            ++p;
        } else {
            while (*p >= '0' && *p <= '9') directive.width = directive.width * 10 + (*p++ - '0');
        }
        if (*p == '.') {
            ++p;
            directive.precision = 0;
            if (*p == '*') {
                int prec = va_arg(ap, int);
                directive.precision = prec < 0 ? -1 : prec;
                ++p;
            } else {
                while (*p >= '0' && *p <= '9') directive.precision = directive.precision * 10 + (*p++ - '0');
            }
        }
        bool wideText = false;
        bool narrowText = false;
        if (p[0] == 'h' && p[1] == 'h') directive.length = Directive::hh, p += 2;
        else if (p[0] == 'h') directive.length = Directive::h, narrowText = true, ++p;
        else if (p[0] == 'l' && p[1] == 'l') directive.length = Directive::ll, p += 2;
        else if (p[0] == 'l') directive.length = Directive::l, wideText = true, ++p;
        else if (p[0] == 'w') directive.length = Directive::l, wideText = true, ++p;
        else if (p[0] == 'L') directive.length = Directive::L, ++p;
        else if (p[0] == 'q') directive.length = Directive::ll, ++p;
        else if (p[0] == 'I' && p[1] == '6' && p[2] == '4') directive.length = Directive::ll, p += 3;
        else if (p[0] == 'I' && p[1] == '3' && p[2] == '2') directive.length = Directive::bits32, p += 3;
        else if (p[0] == 'I' || p[0] == 'z' || p[0] == 't' || p[0] == 'j') directive.length = Directive::pointerSized, ++p;
        directive.conversion = *p;
        if (!*p) break;
        ++p;
        switch (directive.conversion) {
        case 'd':
        case 'i': {
            long long v;
            switch (directive.length) {
            case Directive::hh: v = (signed char)va_arg(ap, int); break;
            case Directive::h: v = (short)va_arg(ap, int); break;
            case Directive::l: v = va_arg(ap, long); break;
            case Directive::ll: v = va_arg(ap, long long); break;
            case Directive::pointerSized: v = va_arg(ap, intptr_t); break;
            default: v = va_arg(ap, int); break;
            }
            appendC(out, cDirective(directive, "ll", 'd'), v);
            break;
        }
        case 'u':
        case 'x':
        case 'X':
        case 'o': {
            unsigned long long v;
            switch (directive.length) {
            case Directive::hh: v = (unsigned char)va_arg(ap, unsigned); break;
            case Directive::h: v = (unsigned short)va_arg(ap, unsigned); break;
            case Directive::l: v = va_arg(ap, unsigned long); break;
            case Directive::ll: v = va_arg(ap, unsigned long long); break;
            case Directive::pointerSized: v = va_arg(ap, uintptr_t); break;
            default: v = va_arg(ap, unsigned); break;
            }
            appendC(out, cDirective(directive, "ll", directive.conversion), v);
            break;
        }
        case 'e':
        case 'E':
        case 'f':
        case 'F':
        case 'g':
        case 'G': {
            double v = directive.length == Directive::L ? (double)va_arg(ap, long double) : va_arg(ap, double);
            formatFloat(out, directive, v);
            break;
        }
        case 'a':
        case 'A': {
            double v = directive.length == Directive::L ? (double)va_arg(ap, long double) : va_arg(ap, double);
            appendC(out, cDirective(directive, "", directive.conversion), v);
            break;
        }
        case 'c':
        case 'C': {
            std::string body;
            if ((directive.conversion == 'C' && !narrowText) || wideText) {
                wchar_t wc = (wchar_t)va_arg(ap, wint_t);
                body = wideToGbk(std::wstring_view(&wc, 1));
            } else {
                body.assign(1, (char)va_arg(ap, int));
            }
            pad(out, directive, body, true);
            break;
        }
        case 's':
        case 'S': {
            std::string body;
            if ((directive.conversion == 'S' && !narrowText) || wideText) {
                const wchar_t* ws = va_arg(ap, const wchar_t*);
                body = ws ? wideToGbk(ws) : "(null)";
                if (directive.precision >= 0) body.resize(gbkCutLength(body, (size_t)directive.precision));
            } else {
                const char* s = va_arg(ap, const char*);
                if (!s) s = "(null)";
                body.assign(s, directive.precision >= 0 ? strnlen(s, (size_t)directive.precision) : std::strlen(s));
            }
            pad(out, directive, body, true);
            break;
        }
        case 'p': {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "%0*llX", (int)(2 * sizeof(void*)),
                          (unsigned long long)(uintptr_t)va_arg(ap, void*));
            Directive plain = directive;
            plain.zero = false;
            pad(out, plain, buffer, false);
            break;
        }
        case 'n':
            (void)va_arg(ap, void*);
            break;
        case '%':
            out += '%';
            break;
        default:
            // The original runtime wrote an unknown conversion letter as it stands.
            out += directive.conversion;
            break;
        }
    }
    va_end(ap);
}

std::string formatV(const char* format, va_list args) {
    std::string out;
    appendFormatV(out, format, args);
    return out;
}

std::string format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = formatV(format, args);
    va_end(args);
    return out;
}

}  // namespace vaelmor
