// The progress rule of the point dialog's calculations; see
// CalculationProgress.h.
#include "CalculationProgress.h"

#include "sds.h"

CalculationProgress::CalculationProgress(long long count) : count_(count) { sds_progressstart(); }

CalculationProgress::~CalculationProgress() { Stop(); }

void CalculationProgress::Step() {
    if (!running_ || count_ <= 0) return;
    if (count_ < 100) {
        sds_progresspercent((int)(100 / count_));
        return;
    }
    share_ += 100.0 / (double)count_;
    if (share_ - 1.0 > 1e-11) {
        sds_progresspercent(1);
        share_ = 0.0;
    }
}

void CalculationProgress::Steps(long long steps) {
    for (long long i = 0; i < steps; ++i) Step();
}

void CalculationProgress::Stop() {
    if (!running_) return;
    running_ = false;
    sds_progressstop();
}
