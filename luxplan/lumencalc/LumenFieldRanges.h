// The numbers the lumen dialog believes, typed into its fields or read back
// from its saved state and its schemes. Each range is wide beyond any room
// and any luminaire the method is meant for, and narrow enough that the
// method's arithmetic holds every combination in the types it keeps them
// in: the flux of a group (lamps x the flux of one lamp) and the sum of the
// two groups stay within an int, and so do a group's watts; what they are
// multiplied by (the count, the areas) is worked in double. A typed number
// outside its range is refused with the framework's range message (the
// reflectances and the height with the dialog's own), and the field keeps
// what it had; one read from a file is the file's fault, said, and the
// field keeps what it had.
#pragma once

#include <afx.h>

struct LumenRange {
    double least;
    double most;
};

namespace lumen_ranges {

constexpr LumenRange kRoomSide = {0, 10000};            // m: length and width
constexpr LumenRange kHeight = {0, 1000};               // m: luminaires above the working plane
constexpr LumenRange kPercent = {0, 100};               // window-wall ratio, %
// A typed reflectance above 100 is said and refused, one below 0 made 0;
// the utilisation factor reads them within 0 to 100 %.
constexpr LumenRange kReflectance = {0, 100};           // %
constexpr LumenRange kMaintenance = {0.01, 1.0};        // MF
constexpr LumenRange kStandardLux = {0, 100000};        // lx, beyond full sunlight
// The illuminance the dialog computes is negative for a CU that could not
// be had (-1), and must read back as it was written.
constexpr LumenRange kActualLux = {-1e9, 1e9};          // lx
constexpr LumenRange kCount = {0, 1000000};             // luminaires
constexpr LumenRange kLamps = {0, 1000};                // lamps per luminaire
constexpr LumenRange kLampFlux = {0, 1000000};          // lm of one lamp
constexpr LumenRange kGroupFlux = {0, 1000000000};      // lm of a group
constexpr LumenRange kWatts = {0, 100000};              // W: lamp or ballast power
constexpr LumenRange kSpacingRatio = {0, 100};          // spacing to height
constexpr LumenRange kArea = {0, 1e8};                  // m2: floor (10 km square)
constexpr LumenRange kPerimeter = {0, 40000};           // m
constexpr LumenRange kWallArea = {0, 4e7};              // m2
constexpr LumenRange kUtilisation = {-1, 10};           // CU; -1 is a CU that could not be had
constexpr LumenRange kDensity = {0, 1e6};               // W/m2

}  // namespace lumen_ranges

// A number of the saved state or of a scheme, files a person can edit: one
// outside its range is said and the field keeps what it had (current).
int ReadLumenWhole(const CString& section, const char* key, int current, const LumenRange& range,
                   const CString& file);
double ReadLumenReal(const CString& section, const char* key, double current, const LumenRange& range,
                     const CString& file);
// The watts of a lamp or a ballast, kept as the text the engineer chose.
CString ReadLumenWatts(const CString& section, const char* key, const CString& current, const CString& file);
