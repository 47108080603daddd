// What the point dialog shows of a calculation's values: maximum, minimum
// and average, and the legend's range and step derived from them.
#pragma once

#include "OdArray.h"

struct ResultStatistics {
    double maximum = 0.0;   // the greatest value (with the glare cap: at most 3000)
    double minimum = 0.0;   // the smallest (likewise capped)
    double average = 0.0;   // the mean of all values, never capped
    double rangeMin = 0.0;  // the legend's lower end: the minimum down to tens
    double rangeMax = 0.0;  // its upper end: the maximum down to tens, plus ten
    int rangeStep = 10;     // its step: about a seventh of the average, in tens, at least 10
};

// The statistics of at least one value; the glare cap holds maximum and
// minimum at 3000.
ResultStatistics StatisticsOf(const OdArray<double>& values, bool glareCap);
