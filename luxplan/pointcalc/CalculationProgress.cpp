// The progress rule of the point dialog's calculations; see
// CalculationProgress.h.
#include "CalculationProgress.h"

#include "sds.h"

CalculationProgress::CalculationProgress(long long count) : count_(count) {
    sds_progressstart();
    if (count_ < 100) return;
    // The share grows by repeated addition, as it always did.
    const double increment = 100.0 / (double)count_;
    double share = 0.0;
    do {
        share += increment;
        ++period_;
    } while (!(share - 1.0 > 1e-11));
}

CalculationProgress::~CalculationProgress() { Stop(); }

void CalculationProgress::Step() {
    if (!running_ || count_ <= 0) return;
    if (count_ < 100) {
        sds_progresspercent((int)(100 / count_));
        return;
    }
    if (++since_ == period_) {
        sds_progresspercent(1);
        since_ = 0;
    }
}

void CalculationProgress::Steps(long long steps) {
    if (count_ < 100) {
        for (long long i = 0; i < steps; ++i) Step();
        return;
    }
    if (!running_) return;
    since_ += steps;
    for (long long moves = since_ / period_; moves > 0; --moves) sds_progresspercent(1);
    since_ %= period_;
}

void CalculationProgress::Stop() {
    if (!running_) return;
    running_ = false;
    sds_progressstop();
}
