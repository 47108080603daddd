// The glare calculation; see GlareCalculation.h.
#include "luxplan/core/GlareCalculation.h"

#include <algorithm>
#include <cmath>
#include <utility>

const int kGlareDirections = 36;

namespace {

const double kPi = 3.14159265358979323846;
const double kSteepest = kPi / 4;                  // steeper luminaires are above the field of view
const double kFlattest = 1.48352986419518;         // 85 degrees

// The largest cosine whose arc cosine is not below a right angle: the
// luminaire is in front when the cosine of its angle to the view is above
// it, exactly when that angle is below pi/2.
double rightAngleCosine() {
    static const double limit = [] {
        double lo = 0.0, hi = 1e-6;   // acos(lo) >= pi/2 > acos(hi)
        while (std::nextafter(lo, 1.0) < hi) {
            const double mid = lo + (hi - lo) / 2;
            if (mid <= lo || mid >= hi) break;
            if (std::acos(mid) < kPi / 2) hi = mid;
            else lo = mid;
        }
        return std::acos(hi) < kPi / 2 && !(std::acos(lo) < kPi / 2) ? lo : 0.0;
    }();
    return limit;
}

bool inFront(const OdGePoint3d& eye, const OdGePoint3d& light, double cosAhead, double sinAhead) {
    const OdGeVector3d across(light.x - eye.x, light.y - eye.y, 0);
    const double length = across.length();
    if (length == 0.0) return false;
    const double cosine = std::max(-1.0, std::min(1.0, (across.x * cosAhead + across.y * sinAhead) / length));
    return cosine > rightAngleCosine();
}

bool inFront(const OdGePoint3d& eye, const OdGePoint3d& light, double direction) {
    return inFront(eye, light, std::cos(direction), std::sin(direction));
}

// aboveAndInView and seenAtGlareAngle together, the arc cosine left out
// where the cosine is clearly beyond cos 45 (0.70711) or cos 85 degrees
// (0.08716): there it could only say that the luminaire does not glare.
bool seenInGlareAngles(const OdGePoint3d& eye, const OdGePoint3d& light, double* distance, double* theta) {
    if (!(light.z > eye.z)) return false;
    *distance = eye.distanceTo(light);
    const double cosine = (light.z - eye.z) / *distance;
    if (cosine > 0.7072 || cosine < 0.0871) return false;
    *theta = std::acos(cosine);
    return glare::SeenAtGlareAngle(*theta);
}

// std::round of a value from 0 to 2^31, without the library's call: the
// fraction left by truncating a double is exact, so comparing it with a
// half rounds as std::round does, halves away from zero.
inline int roundHalfAway(double v) {
    const int whole = (int)v;
    return whole + (v - whole >= 0.5 ? 1 : 0);
}

// The bearing of (x, y), radians, within 0.0039 (0.22 degrees) of atan2's
// at a fraction of its cost: atan t ~ t (pi/4 + 0.273 (1 - t)) on 0..1,
// turned to the octant. Only the nearest of the grid's directions is
// taken from it.
double roughBearing(double x, double y) {
    const double ax = std::fabs(x), ay = std::fabs(y);
    const double t = std::min(ax, ay) / std::max(ax, ay);
    double angle = t * (kPi / 4 + 0.273 * (1 - t));
    if (ay > ax) angle = kPi / 2 - angle;
    if (x < 0) angle = kPi - angle;
    return y < 0 ? -angle : angle;
}

}  // namespace

namespace glare {

bool AboveAndInView(const OdGePoint3d& eye, const OdGePoint3d& light, double* distance, double* theta) {
    if (!(light.z > eye.z)) return false;
    *distance = eye.distanceTo(light);
    *theta = std::acos((light.z - eye.z) / *distance);
    return true;
}

bool SeenAtGlareAngle(double theta) { return theta > kSteepest && theta < kFlattest; }

// d in metres: drawing units times the condition-drawing scale are
// millimetres, as for the illuminance.
double Term(double illuminance, double theta, double distance, double scale) {
    const double metres = distance * scale * 0.001;
    const double ratio = illuminance / std::cos(theta);
    return ratio * ratio * (2.0 / (metres * metres));
}

double RatingOf(double sum) {
    const double ugr = 8.0 * std::log10(sum + 0.0008333333333333334);
    return ugr < 0 ? 0.0 : ugr;
}

}  // namespace glare

double GlareDirection(int k) { return k * kPi / 18; }

bool InFrontOfEye(const OdGePoint3d& eye, const OdGePoint3d& light, double direction) {
    return inFront(eye, light, direction);
}

void GuthIndexCells::SetCell(int row, int column, double value) {
    given_.push_back({row, column, value});
    Index();
}

void GuthIndexCells::Index() {
    dense_.clear();
    rows_ = columns_ = 0;
    if (given_.empty()) return;
    int lastRow = given_[0].row, lastColumn = given_[0].column;
    firstRow_ = lastRow;
    firstColumn_ = lastColumn;
    for (const Given& cell : given_) {
        firstRow_ = std::min(firstRow_, cell.row);
        lastRow = std::max(lastRow, cell.row);
        firstColumn_ = std::min(firstColumn_, cell.column);
        lastColumn = std::max(lastColumn, cell.column);
    }
    rows_ = lastRow - firstRow_ + 1;
    columns_ = lastColumn - firstColumn_ + 1;
    dense_.assign((size_t)rows_ * columns_, 0.0);
    std::vector<unsigned char> times(dense_.size(), 0);  // how many rows gave each cell, counted to two
    for (const Given& cell : given_) {
        const size_t at = (size_t)(cell.row - firstRow_) * columns_ + (cell.column - firstColumn_);
        if (times[at] < 2) ++times[at];
        dense_[at] = cell.value;
    }
    for (size_t at = 0; at < dense_.size(); ++at)
        if (times[at] != 1 || std::isnan(dense_[at])) dense_[at] = 0.0;
}

double GuthIndexCells::LookupAbove(double h, double r, double t) const {
    const double hr = h / r, tr = t / r;
    if (!(tr <= 1.9 && hr <= 3.0 && hr >= 0.0 && tr >= 0.0)) return 0.0;
    // "%.0f" of the query rounds halves away from zero, as std::round does
    // (adding 0.5 first would round 0.49999999999999994 up).
    return Cell(roundHalfAway((hr + 0.05) * 10.0), roundHalfAway((tr + 0.05) * 10.0));
}

GlareCalculation::GlareCalculation(IlluminanceCalculation light, GuthIndexCells index)
    : light_(std::move(light)), index_(std::move(index)) {
    for (int k = 0; k < kGlareDirections; ++k) {
        const double direction = GlareDirection(k);
        ahead_[k][0] = std::cos(direction);
        ahead_[k][1] = std::sin(direction);
        back_[k][0] = std::cos(-direction);
        back_[k][1] = std::sin(-direction);
    }
}

std::vector<GlareCalculation::Seen> GlareCalculation::SeenFrom(const OdGePoint3d& eye) const {
    std::vector<Seen> seen;
    seen.reserve((size_t)light_.LuminaireCount());
    for (int i = 0; i < light_.LuminaireCount(); ++i) {
        const OdGePoint3d& position = light_.Luminaire(i).position;
        double distance = 0, theta = 0;
        if (!seenInGlareAngles(eye, position, &distance, &theta)) continue;
        if (!light_.HasCurves(i)) continue;
        const OdGeVector3d across(position.x - eye.x, position.y - eye.y, 0);
        seen.push_back({i, glare::Term(light_.IlluminanceAt(eye, i), theta, distance, light_.Scale()), across.x, across.y,
                        across.length(), position.z - eye.z});
    }
    return seen;
}

double GlareCalculation::Contribution(const double ahead[2], const double back[2], const Seen& s) const {
    // In front, as inFront works it out, with the distance across kept;
    // the division only where the angle is within a hair of a right one.
    if (s.across == 0.0) return 0.0;
    const double dot = s.dx * ahead[0] + s.dy * ahead[1];
    if (dot <= 0.0) return 0.0;
    if (dot < 1e-9 * s.across && !(std::min(1.0, dot / s.across) > rightAngleCosine())) return 0.0;
    // Clearly outside the table's T/R (1.9) or H/R (3.0): no index to find.
    const double r = s.dx * back[0] - s.dy * back[1];
    const double t = std::fabs(s.dx * back[1] + s.dy * back[0]);
    if (r > 0 && (t > 1.9 * r * (1 + 1e-9) || s.height > 3.0 * r * (1 + 1e-9))) return 0.0;
    // Seen luminaires are above the eye: no height to complain of.
    const double p = index_.LookupAbove(s.height, r, t);
    if (std::fabs(p) < 0.00001) return 0.0;
    return s.term / (p * p);
}

double GlareCalculation::Rating(const double ahead[2], const double back[2], const std::vector<Seen>& seen) const {
    double sum = 0.0;
    for (const Seen& s : seen) sum += Contribution(ahead, back, s);
    return glare::RatingOf(sum);
}

double GlareCalculation::UgrAtPoint(const OdGePoint3d& eye, double direction) const {
    double ahead[2] = {std::cos(direction), std::sin(direction)};
    double back[2] = {std::cos(-direction), std::sin(-direction)};
    return Rating(ahead, back, SeenFrom(eye));
}

double GlareCalculation::GreatestUgr(const OdGePoint3d& eye) const {
    const std::vector<Seen> seen = SeenFrom(eye);
    // A luminaire counts only within atan(1.9) = 62.3 degrees of its
    // bearing (T/R up to 1.9): each adds to the sums of the directions
    // within 6 steps of the nearest one (at most 5.3 degrees off the
    // bearing with roughBearing's error, so the 7th step is 64.7 degrees
    // or more away), the others would add only 0. The sums take the
    // luminaires in list order as the rating of one direction does, so the
    // values are the same.
    double sums[kGlareDirections] = {};
    for (const Seen& s : seen) {
        if (s.across == 0.0) continue;
        const int nearest = (int)std::lround(roughBearing(s.dx, s.dy) / (kPi / 18));
        int k = ((nearest - 6) % kGlareDirections + kGlareDirections) % kGlareDirections;
        for (int step = -6; step <= 6; ++step) {
            sums[k] += Contribution(ahead_[k], back_[k], s);
            if (++k == kGlareDirections) k = 0;
        }
    }
    double greatest = 0.0;
    for (int k = 0; k < kGlareDirections; ++k) {
        const double u = glare::RatingOf(sums[k]);
        if (u > greatest) greatest = u;
    }
    return greatest;
}
