// The electrical arithmetic of a distribution box: phase texts, the
// setting current of a circuit from the setting-current table, the box's
// phase loads and power factor, and the calculated power and current of the
// box as the diagram labels its incoming line. Loads are in watts - the
// box's and its main circuit's too; kilowatts are for display only -
// currents in amperes, voltages in volts. Numbers come from the model's
// texts as NumberOf reads them: text that is no number counts as 0.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <afxtempl.h>

#include "lightsys/model/LsDistBox.h"

// A number of the box as the suite reads it: the C library's value of the
// text, except that a fraction or a percentage ("1/2", "50%", "5‰") is no
// number here and counts 0. The dialogs refuse such a text where it is
// typed; one that comes from a file or a plan is not taken for its
// numerator, as the C library would take "1/2" for 1.
double NumberOf(const CString& text);
// 1 when the text, blanks trimmed, is one decimal number (sign, digits, a
// point, an exponent) and no fraction, with its value into value.
int IsDecimalNumber(const CString& text, double* value = nullptr);

// The single phases of a phase text: "L1" ... "L1L2L3", or the letters "A"
// ... "ABC" (exact, case-sensitive). The number of phases, or -1 with an
// empty list for an empty or unknown text.
int SplitPhases(CStringArray& phases, CString phase);

// The minimum setting current (A) of the current system mode, the
// lighting mode's for any mode but power.
double MinimumSettingCurrent();
// What a minimum setting current may be, in A: no breaker is rated above
// 10000 A, and below 0.01 A a minimum is none. The text is a decimal number
// as IsDecimalNumber reads it (no "inf", no hexadecimal) when typed or
// stored; "16" is the minimum of a settings file without one.
const double kLeastSettingCurrent = 0.01;
const double kMostSettingCurrent = 10000;
const double kDefaultSettingCurrent = 16;
// 1 when the text is such a minimum, with its value into value. A text
// the C library reads as a number with more after it ("20A") is its number,
// as the dialog has always taken it; a fraction is not.
int IsSettingCurrent(const CString& text, double* value = nullptr);
// The key "最小整定电流" of a defaults section: the default when missing or
// empty, and when it is no minimum, which is said.
double ReadMinimumSettingCurrent(const CString& section, const CString& file);

// The setting current of a circuit whose current no rating of the table
// carries: "—". It stands in the model, the scheme files and the diagram
// record as it is, so that no later step takes it for a missing value and
// raises it to the minimum (a 25 A circuit once stored and drawn as
// "C65N-1P/16A"); labels show it without the unit.
extern const char kLsNoRating[];
bool IsNoRating(const CString& settingCurrent);

// The circuit's current I = load / (U x cosφ) (U 220, 380 or 658.16 V for
// one, two or three phases) and its setting current: the smallest rating
// of the table for the kind of its first component that is not below I,
// raised to the minimum setting current of the current system mode. When
// no rating of the table is large enough, a message says so and the
// setting current is kLsNoRating: never the largest rating, never the
// minimum, as either would under-rate the circuit. A circuit
// whose current cannot be worked out (no load, power factor 0, a phase
// that is no phase) has I = 0 and the minimum. Writes the circuit's
// current ("%.2f") and every component's setting current; returns the
// setting current.
CString CalcSettingCurrent(LsCircuit& circuit, CString tablePath);

// The smallest rated value of the table for the kind (its first letter)
// that is not below the current, as the table writes it; empty when the
// table cannot be read, the kind is empty or no value is large enough (the
// largest value of the kind's lines then goes to largest, when given).
CString LookupSettingCurrent(CString tablePath, CString kind, double current, CString* largest = nullptr);

// The kind letter of a component from its block name: the letter part from
// its third character on ("LHA1" gives "A"); empty for two letters or fewer.
CString ComponentKindLetter(const CString& blockName);

// The phases that circuits of these phase texts use, in order: "L1", "L2",
// "L3" appended for each that some text names ("L1" or "A" and so on), so
// "L1L2L3" for circuits spread over all three, "" for none. A box's
// incoming line takes them: its poles follow the phases of its circuits.
CString UsedPhases(const CStringArray& circuitPhases);

// The average power factor of the box's circuits ("%g", empty for a box
// without circuits) into average, the main circuit's cosφ and the box's
// averageCos; "L1", "L2", "L3" of the phases its circuits use appended to
// phases, which then becomes the main circuit's phase.
void UpdateBoxSummary(LsDistBox& box, CString& phases, CString& average);

// The three phase loads of the box (each circuit's load shared among its
// phases) and the total, three times the largest, which the box's load
// takes ("%.2f", watts). Always 1.
int CalcBoxLoad(double& total, double& loadL1, double& loadL2, double& loadL3, LsDistBox& box);

// The calculated power Pjs (watts) and current Ijs (amperes) of the
// circuits with their demand factors (all 1 while the module's
// demand-factor switch is 0; an empty or 0 factor counts as 1, as
// everywhere) and power factors. Without circuits the outputs stay.
void CalcBoxPowerAndCurrent(double& power, double& current, const CArray<LsCircuit, const LsCircuit&>& circuits);
// The same with the switch given: false counts every demand factor as 1.
void CalcBoxPowerAndCurrent(double& power, double& current, const CArray<LsCircuit, const LsCircuit&>& circuits,
                            bool demandFactors);

// A load in watts as the dialog shows kilowatts: "%.2f" of watts x 0.001.
CString KilowattText(double watts);
