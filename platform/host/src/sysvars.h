// The host's system variables (sds_getvar, sds_setvar, and typing a
// variable's name as a command). Most hold a value of their own; those that
// belong to the view or the drawing (VIEWSIZE, CLAYER, ...) are answered by
// the part of the host that owns them, through a getter and a setter.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sds.h"

namespace vaelmor::host {

struct VarValue {
    int type = RTSHORT;         // RTSHORT, RTREAL, RTPOINT, RT3DPOINT, RTSTR, RTLONG
    int integer = 0;            // RTSHORT, RTLONG
    double real = 0.0;          // RTREAL
    double point[3] = {0, 0, 0};// RTPOINT, RT3DPOINT
    std::string text;           // RTSTR, GBK

    static VarValue ofShort(int v) { VarValue x; x.type = RTSHORT; x.integer = v; return x; }
    static VarValue ofReal(double v) { VarValue x; x.type = RTREAL; x.real = v; return x; }
    static VarValue ofPoint(double a, double b, double c = 0.0, bool is3d = true) {
        VarValue x; x.type = is3d ? RT3DPOINT : RTPOINT;
        x.point[0] = a; x.point[1] = b; x.point[2] = c; return x;
    }
    static VarValue ofText(const std::string& s) { VarValue x; x.type = RTSTR; x.text = s; return x; }
};

class SysVars {
public:
    using Getter = std::function<VarValue()>;
    // Returns false to refuse the value (a layer that does not exist, ...).
    using Setter = std::function<bool(const VarValue&)>;

    SysVars();

    // A variable answered by its owner. A null setter makes it read-only.
    void define(const std::string& name, Getter getter, Setter setter);

    bool get(const std::string& name, VarValue& value) const;
    // Converts the value to the variable's type where a user could mean it
    // (a short for a real); false for an unknown or read-only variable, a
    // value of the wrong kind or one the owner refuses.
    bool set(const std::string& name, const VarValue& value);
    bool exists(const std::string& name) const;
    bool readOnly(const std::string& name) const;

    int getShort(const std::string& name, int fallback = 0) const;
    double getReal(const std::string& name, double fallback = 0.0) const;
    std::string getText(const std::string& name) const;

    // Puts the variables that a drawing holds back to their defaults (NEW, OPEN).
    void resetDrawingValues();

    // Result buffers in the host's form.
    static void toResbuf(const VarValue& value, sds_resbuf* out);
    static bool fromResbuf(const sds_resbuf* in, VarValue& value);

private:
    struct Var {
        VarValue value;         // the value of a plain variable
        VarValue initial;       // its default
        bool readOnly = false;  // refused by sds_setvar
        bool ofDrawing = false; // reset by resetDrawingValues
        Getter getter;          // answered by its owner, when set
        Setter setter;
    };
    void plain(const std::string& name, VarValue initial, bool ofDrawing, bool readOnly = false);

    std::map<std::string, Var> vars_;   // keyed upper-case
};

}  // namespace vaelmor::host
