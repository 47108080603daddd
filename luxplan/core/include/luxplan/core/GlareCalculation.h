// The glare calculation of the point method's engine: the unified glare
// rating at an eye point looking in a horizontal direction. Every
// luminaire above the eye, in front of it and seen between 45 and 85
// degrees from the vertical adds ((I / cos theta)^2 x (2 / d^2)) / p^2, I
// the illuminance it gives at the eye, d the distance in metres (drawing
// units times the condition-drawing scale are millimetres, as for the
// illuminance), p its Guth position index; UGR = 8 log10(sum + 1/1200),
// never below 0.
//
// This is the suite's own rating, not CIE 117's: the eye is where the
// caller puts it (the grid's points lie at z = 0), and the sum takes the
// illuminance at the eye where the standard takes the luminance, solid
// angle and background luminance of each luminaire.
//
// GlareCalculation is fed the illuminance calculation (records, curves,
// scale) and the position-index cells; it reads no drawing and no
// database. The shell resolves both once (ResolveGlareCalculation, in
// pointcalc) and asks it for one point as for the grid. The steps of the
// rating stand here too, for the shell's single request (UgrAtPoint in
// pointcalc's GlareRating.h), which must give the same values.
#pragma once

#include <utility>
#include <vector>

#include "luxplan/core/LuminaireRecord.h"
#include "luxplan/core/PointIlluminance.h"

// The 36 directions of a full turn that the glare over a grid tries.
extern const int kGlareDirections;
double GlareDirection(int k);  // k x pi / 18

// Whether a luminaire lies in front of an eye looking in a direction: its
// bearing across the floor less than a right angle from the view.
bool InFrontOfEye(const OdGePoint3d& eye, const OdGePoint3d& light, double direction);

// The steps of one rating, in their order.
namespace glare {

// Whether the luminaire is above the eye, with its distance and its angle
// from the vertical.
bool AboveAndInView(const OdGePoint3d& eye, const OdGePoint3d& light, double* distance, double* theta);
// Whether that angle lies between 45 and 85 degrees.
bool SeenAtGlareAngle(double theta);
// The contribution before the index, the distance in drawing units.
double Term(double illuminance, double theta, double distance, double scale);
// 8 log10(sum + 1/1200), never below 0.
double RatingOf(double sum);

}  // namespace glare

// The position-index cells in memory: values by the row H_R and the column
// named by ten times T/R. The shell's GuthIndexTable reads them from the
// database.
class GuthIndexCells {
public:
    void SetCell(int row, int column, double value);
    bool IsEmpty() const { return given_.empty(); }
    // The value for a height known to be above 0, the distance along the
    // line of sight and the distance to its side; 0 outside the table.
    double LookupAbove(double height, double ahead, double aside) const;

protected:
    // A cell as a row of the table gives it; a cell that more than one row
    // gives is no value.
    struct Given {
        int row;     // H_R
        int column;
        double value;  // P
    };
    // Lays the cells out in rows and columns for the look-ups, after a change.
    void Index();
    std::vector<Given> given_;  // in the order given

private:
    // Inline: the glare over a grid asks it some hundred thousand times.
    double Cell(int row, int column) const {
        const int r = row - firstRow_, c = column - firstColumn_;
        if (r < 0 || r >= rows_ || c < 0 || c >= columns_) return 0.0;
        return dense_[(size_t)r * columns_ + c];
    }

    // The cells in rows and columns for the look-ups: 0 (no index) for none, or for a cell given twice.
    int firstRow_ = 0, firstColumn_ = 0, rows_ = 0, columns_ = 0;
    std::vector<double> dense_;
};

class GlareCalculation {
public:
    // The illuminance of the luminaires and the index cells, as the shell
    // resolves them (ResolveGlareCalculation, pointcalc), kept by moving
    // them in.
    GlareCalculation(IlluminanceCalculation light, GuthIndexCells index);

    double UgrAtPoint(const OdGePoint3d& eye, double direction) const;
    // The greatest rating over the 36 directions, 0 when none is above 0.
    double GreatestUgr(const OdGePoint3d& eye) const;

private:
    // What a luminaire contributes at an eye whatever the direction.
    struct Seen {
        int luminaire;     // index in the list
        double term;       // (I / cos theta)^2 x 2 / d^2, before the index
        double dx, dy;     // the luminaire from the eye across the floor
        double across;     // and how far
        double height;     // the luminaire above the eye
    };
    std::vector<Seen> SeenFrom(const OdGePoint3d& eye) const;
    double Rating(const double ahead[2], const double back[2], const std::vector<Seen>& seen) const;
    // What one seen luminaire adds to the sum of one direction.
    double Contribution(const double ahead[2], const double back[2], const Seen& s) const;

    IlluminanceCalculation light_;
    GuthIndexCells index_;
    double ahead_[36][2];      // cos and sin of each direction of the turn
    double back_[36][2];       // cos and sin of minus it, as the index look-up turns the view
};
