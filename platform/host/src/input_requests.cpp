// The input requests of the command line: points, distances, angles,
// numbers, texts and keywords. A request prints its prompt, reads answers
// until one fits, and re-prompts with the host's message after one that
// does not, as a host does; an answer that is a keyword of the preceding
// sds_initget gives RTKWORD.
#include <cmath>
#include <cstring>

#include "answer_parse.h"
#include "session.h"

using namespace vaelmor::host;

namespace {

// Turns typed degrees into radians and wraps angles into one turn.
constexpr double kPi = 3.14159265358979323846;
// The functions that return text receive a bare pointer and cannot check its size, so the caller's
// buffer needs room for 512 bytes.
constexpr size_t kTextResult = 511;   // bytes of a text result, without the NUL

// The sds_initget settings apply to the next request only.
struct Init {
    // A set of RSG_ bits, each tested on its own with &.
    int flags;
    KeywordList keywords;
};

// Hands over the settings and clears them in the session. A request calls it once, before its
// loop, so that every retry works with the same settings and the following request starts without
// any.
Init takeInit() {
    Session& s = Session::instance();
    Init init{s.initFlags, KeywordList(s.initKeywords)};
    s.initFlags = 0;
    s.initKeywords.clear();
    return init;
}

// Value leaves the answer to the request's own parsing, Retry means prompt again, and Result means
// that the return code is already set.
enum class Outcome { Value, Retry, Result };

// What every request does with an answer before its own kind looks at it:
// cancel, Enter and keywords. Sets result and gives Outcome::Result when
// the answer decided the request.
Outcome common(const Answer& a, const Init& init, int& result) {
    Session& s = Session::instance();
    // Input that has run dry ends the request like a cancel; prompting again could bring no
    // further answer.
    if (a.kind == Answer::Cancel || a.kind == Answer::Dry) {
        result = RTCAN;
        return Outcome::Result;
    }
    // An entity answer is passed on before its text is looked at. The requests here parse only
    // answers of kind Text, so those that loop refuse it and ask again.
    if (a.kind == Answer::Entity) return Outcome::Value;
    if (a.text.empty()) {
        // Enter is an answer of its own (RTNONE) unless the caller ruled it out with RSG_NONULL.
        if (init.flags & RSG_NONULL) return Outcome::Retry;
        result = RTNONE;
        return Outcome::Result;
    }
    std::string keyword;
    // Keywords are tried before any value is parsed, so a keyword that could also be read as a
    // number or a point wins. The matched keyword is kept in lastInput, where sds_getinput and
    // sds_getkword pick it up.
    if (init.keywords.match(a.text, keyword)) {
        s.lastInput = keyword;
        result = RTKWORD;
        return Outcome::Result;
    }
    return Outcome::Value;
}

// An answer that fits no rule: RTKWORD with the text when the request takes
// any input (initget 128), else the message and another try.
bool otherInput(const Answer& a, const Init& init, const char* message, int& result) {
    // True means the request is decided and result is set; false means the message is printed and
    // the caller has to prompt again. When keywords are in force, a general message replaces the
    // request's own.
    Session& s = Session::instance();
    if ((init.flags & RSG_OTHER) && a.kind == Answer::Text) {
        s.lastInput = cutText(a.text, kTextResult);
        result = RTKWORD;
        return true;
    }
    s.print(std::string("\n") + (init.keywords.empty() ? message : "Point or option keyword required."));
    return false;
}

// Does nothing without a base point, as there is then no direction to straighten. Z is left as it
// is.
void applyOrtho(const double* base, double point[3]) {
    if (!base || Session::instance().vars.getShort("ORTHOMODE") != 1) return;
    // The longer of the two offsets survives, and X wins a tie. From base 0,0 the point 5,3
    // becomes 5,0, and 2,-7 becomes 0,-7.
    if (std::fabs(point[0] - base[0]) >= std::fabs(point[1] - base[1])) point[1] = base[1];
    else point[0] = base[0];
}

void rememberPoint(const double point[3]) {
    Session::instance().vars.set("LASTPOINT", VarValue::ofPoint(point[0], point[1], point[2]));
}

// A point request; moves of the cursor (~x,y) are no answer outside a drag.
int askPoint(const double* base, const std::string& prompt, double out[3], const Init& init,
             const char* message = "Invalid point.") {
    // Loops until an answer decides the request. The output is written only for an accepted point,
    // so a cancel leaves the caller's value alone.
    Session& s = Session::instance();
    std::string shown = prompt;
    for (;;) {
        Answer a = s.readAnswer(shown, false);
        // Cleared so that a run of cursor moves does not repeat the prompt; the paths that refuse
        // an answer set it again.
        shown.clear();
        int result = 0;
        Outcome o = common(a, init, result);
        if (o == Outcome::Result) return result;
        if (o == Outcome::Retry) { shown = prompt; continue; }
        double p[3];
        if (a.kind == Answer::Text && parseCursorMove(a.text, p)) continue;
        bool is3d = false;
        if (a.kind == Answer::Text && parsePoint(a.text, p, &is3d)) {
            // A point typed without Z takes the height of the base, or ELEVATION when there is no
            // base: 3,4 with a base at Z 10 gives 3,4,10.
            if (!is3d) p[2] = base ? base[2] : s.vars.getReal("ELEVATION");
            applyOrtho(base, p);
            std::memcpy(out, p, sizeof p);
            rememberPoint(p);
            return RTNORM;
        }
        if (otherInput(a, init, message, result)) return result;
        shown = prompt;
    }
}

// A number, or two points that give it: the kinds of distance and angle.
enum class Measure { Distance, Angle, Orient };

// Angles come out in radians, counted from the X axis. An Angle is then measured from ANGBASE,
// while an Orient is not. With flat set the Z difference is ignored.
double measureBetween(Measure m, const double* a, const double* b, bool flat) {
    double dx = b[0] - a[0], dy = b[1] - a[1], dz = flat ? 0.0 : b[2] - a[2];
    if (m == Measure::Distance) return std::sqrt(dx * dx + dy * dy + dz * dz);
    double angle = std::atan2(dy, dx);
    // atan2 gives negative values for directions below the X axis; a full turn brings them into
    // the range from 0 to 2 pi.
    if (angle < 0) angle += 2 * kPi;
    if (m == Measure::Angle) {
        // With ANGBASE at pi/2, a line along Y gives 0, and one along X gives -pi/2, which the
        // loop turns into 3 pi/2.
        angle -= Session::instance().vars.getReal("ANGBASE");
        while (angle < 0) angle += 2 * kPi;
    }
    return angle;
}

// Accepts a number, or a point that is measured from the base. Without a base the point typed
// becomes the first of two, and the second is asked for.
int askMeasure(Measure m, const double* base, const char* prompt, double* out) {
    Session& s = Session::instance();
    Init init = takeInit();
    const std::string text = prompt ? prompt : "";
    const char* message = m == Measure::Distance ? "Requires numeric distance or two points."
                                                 : "Requires valid numeric angle or second point.";
    std::string shown = text;
    for (;;) {
        Answer a = s.readAnswer(shown, false);
        shown.clear();
        int result = 0;
        Outcome o = common(a, init, result);
        if (o == Outcome::Result) return result;
        if (o == Outcome::Retry) { shown = text; continue; }
        double p[3];
        if (a.kind == Answer::Text && parseCursorMove(a.text, p)) continue;
        double value = 0.0;
        bool have = false;
        if (a.kind == Answer::Text && parseReal(a.text, value)) {
            // Angles are typed in degrees and returned in radians: 90 becomes about 1.5708.
            // ANGBASE plays no part for a typed number.
            if (m != Measure::Distance) value = value * kPi / 180.0;
            have = true;
        } else if (a.kind == Answer::Text && parsePoint(a.text, p)) {
            double first[3];
            if (base) {
                std::memcpy(first, base, sizeof first);
            } else {
                // The first point is copied because p receives the second one. As the base of that
                // request it also supplies the missing Z and the ortho direction.
                std::memcpy(first, p, sizeof first);
                // The second point is asked for without the caller's settings, so keywords are not
                // recognised there and Enter gives RTNONE. Any code but RTNORM ends the whole
                // measurement.
                Init none{0, KeywordList()};
                int r = askPoint(first, "\nSecond point: ", p, none);
                if (r != RTNORM) return r;
            }
            value = measureBetween(m, first, p, (init.flags & RSG_2D) != 0);
            have = true;
        }
        if (have) {
            // Checked for typed and measured values alike, so two equal points are refused as a
            // zero distance under RSG_NOZERO.
            if ((init.flags & RSG_NOZERO) && value == 0.0) {
                s.print("\nValue must be nonzero.");
            } else if ((init.flags & RSG_NONEG) && value < 0.0) {
                s.print("\nValue must be positive.");
            } else {
                *out = value;
                return RTNORM;
            }
        } else if (otherInput(a, init, message, result)) {
            return result;
        }
        shown = text;
    }
}

}  // namespace

extern "C" {

// Replaces whatever an earlier call left. The settings wait in the session until a request takes
// them.
int sds_initget(int flags, const char* keywords) {
    Session& s = Session::instance();
    s.initFlags = flags;
    s.initKeywords = keywords ? keywords : "";
    return RTNORM;
}

int sds_getpoint(const sds_point base, const char* prompt, sds_point result) {
    // Tested before takeInit, so a call refused here leaves the settings in place for the next
    // request.
    if (!result) return RTERROR;
    Init init = takeInit();
    return askPoint(base, prompt ? prompt : "", result, init);
}

int sds_getcorner(const sds_point base, const char* prompt, sds_point result) {
    // Unlike sds_getpoint, a corner cannot be asked for without its opposite one.
    if (!base || !result) return RTERROR;
    Init init = takeInit();
    return askPoint(base, prompt ? prompt : "", result, init);
}

int sds_getdist(const sds_point base, const char* prompt, sds_real* result) {
    if (!result) return RTERROR;
    return askMeasure(Measure::Distance, base, prompt, result);
}

int sds_getangle(const sds_point base, const char* prompt, sds_real* result) {
    if (!result) return RTERROR;
    return askMeasure(Measure::Angle, base, prompt, result);
}

// Differs from sds_getangle only for an angle given by points, which is not measured from ANGBASE.
int sds_getorient(const sds_point base, const char* prompt, sds_real* result) {
    if (!result) return RTERROR;
    return askMeasure(Measure::Orient, base, prompt, result);
}

int sds_getint(const char* prompt, int* result) {
    if (!result) return RTERROR;
    Session& s = Session::instance();
    Init init = takeInit();
    const std::string text = prompt ? prompt : "";
    std::string shown = text;
    for (;;) {
        Answer a = s.readAnswer(shown, false);
        shown = text;
        int r = 0;
        Outcome o = common(a, init, r);
        if (o == Outcome::Result) return r;
        if (o == Outcome::Retry) continue;
        long v = 0;
        if (a.kind == Answer::Text && parseInteger(a.text, v)) {
            // The range is that of a 16-bit integer: 40000 is refused although it parses. A number
            // refused by one of these tests is asked for again, even when RSG_OTHER would accept
            // free text.
            if (v < -32768 || v > 32767) s.print("\nRequires an integer between -32768 and 32767.");
            else if ((init.flags & RSG_NOZERO) && v == 0) s.print("\nValue must be nonzero.");
            else if ((init.flags & RSG_NONEG) && v < 0) s.print("\nValue must be positive.");
            else {
                *result = (int)v;
                return RTNORM;
            }
            continue;
        }
        if (otherInput(a, init, "Requires an integer value.", r)) return r;
    }
}

int sds_getreal(const char* prompt, sds_real* result) {
    if (!result) return RTERROR;
    Session& s = Session::instance();
    Init init = takeInit();
    const std::string text = prompt ? prompt : "";
    std::string shown = text;
    for (;;) {
        Answer a = s.readAnswer(shown, false);
        shown = text;
        int r = 0;
        Outcome o = common(a, init, r);
        if (o == Outcome::Result) return r;
        if (o == Outcome::Retry) continue;
        double v = 0;
        if (a.kind == Answer::Text && parseReal(a.text, v)) {
            if ((init.flags & RSG_NOZERO) && v == 0) s.print("\nValue must be nonzero.");
            else if ((init.flags & RSG_NONEG) && v < 0) s.print("\nValue must be positive.");
            else {
                *result = v;
                return RTNORM;
            }
            continue;
        }
        if (otherInput(a, init, "Requires numeric value.", r)) return r;
    }
}

int sds_getstring(int allowBlanks, const char* prompt, char* result) {
    if (!result) return RTERROR;
    Session& s = Session::instance();
    // The settings are dropped unused: keywords do not apply to a text, but they must not reach
    // the request after it.
    takeInit();
    Answer a = s.readAnswer(prompt ? prompt : "", allowBlanks != 0);
    if (a.kind == Answer::Cancel || a.kind == Answer::Dry) return RTCAN;
    // Enter gives an empty string with RTNORM, not RTNONE, and an entity answer gives an empty
    // string too.
    std::string text = cutText(a.kind == Answer::Text ? a.text : std::string(), kTextResult);
    std::memcpy(result, text.c_str(), text.size() + 1);
    return RTNORM;
}

int sds_getkword(const char* prompt, char* result) {
    if (!result) return RTERROR;
    Session& s = Session::instance();
    Init init = takeInit();
    const std::string text = prompt ? prompt : "";
    std::string shown = text;
    for (;;) {
        Answer a = s.readAnswer(shown, false);
        shown = text;
        int r = 0;
        Outcome o = common(a, init, r);
        if (o == Outcome::Retry) continue;
        if (o == Outcome::Result) {
            // The keyword is what was asked for, so RTKWORD becomes RTNORM here and the keyword
            // goes to the caller's buffer.
            if (r == RTKWORD) {
                std::string kw = cutText(s.lastInput, kTextResult);
                std::memcpy(result, kw.c_str(), kw.size() + 1);
                return RTNORM;
            }
            // Enter empties the buffer; a cancel leaves it untouched.
            if (r == RTNONE) result[0] = '\0';
            return r;
        }
        // Handled here and not in otherInput, because free text is a normal result of this request
        // and has its own message.
        if ((init.flags & RSG_OTHER) && a.kind == Answer::Text) {
            std::string kw = cutText(a.text, kTextResult);
            s.lastInput = kw;
            std::memcpy(result, kw.c_str(), kw.size() + 1);
            return RTNORM;
        }
        s.print("\nInvalid option keyword.");
    }
}

// Gives the text kept by the last keyword match or free-text answer. Reading does not clear it, so
// it can be called again.
int sds_getinput(char* result) {
    if (!result) return RTERROR;
    std::string kw = cutText(Session::instance().lastInput, kTextResult);
    std::memcpy(result, kw.c_str(), kw.size() + 1);
    return RTNORM;
}

}  // extern "C"

