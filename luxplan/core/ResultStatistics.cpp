// The statistics of a result; see ResultStatistics.h.
#include "luxplan/core/ResultStatistics.h"

#include <cmath>

// Takes the extremes and the sum in one pass, then derives the legend's range from the extremes
// after any cap; an empty array returns the defaults before anything is divided by its size.
ResultStatistics StatisticsOf(const OdArray<double>& values, bool glareCap) {
    ResultStatistics s;
    if (values.isEmpty()) return s;
    double maximum = values[0], minimum = values[0], sum = 0.0;
    for (double value : values) {
        if (minimum > value) minimum = value;
        if (maximum < value) maximum = value;
        sum += value;
    }
    if (glareCap) {
        if (maximum > 3000) maximum = 3000;
        if (minimum > 3000) minimum = 3000;
    }
    s.maximum = maximum;
    s.minimum = minimum;
    s.average = sum / values.size();
    s.rangeMin = std::floor(minimum * 0.1) * 10;
    // The added ten keeps this end above a maximum that is itself a ten: 250 gives 260.
    s.rangeMax = (std::floor(maximum * 0.1) + 1) * 10;
    // A step of about a seventh of the average, in tens.
    const int t = (int)(s.average * -0.14285714285714285);
    const int k = 10 - t;
    // Average 300 gives t = -42, k = 52 and a step of 50.
    s.rangeStep = (int)(std::floor(k * 0.1) * 10);
    if (s.rangeStep == 0) s.rangeStep = 10;
    return s;
}
