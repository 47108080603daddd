// The host's progress bar over the steps of one calculation of the point
// dialog (the horizontal grid, the vertical plane, the glare grid). Below
// 100 steps every step moves the bar by 100 / count whole percent; from
// 100 steps on the bar moves by 1 each time the steps' running share of
// 100 / count passes 1, so that a long calculation calls the host about a
// hundred times, not once a step.
#pragma once

class CalculationProgress {
public:
    // Starts the bar for count steps.
    explicit CalculationProgress(long long count);
    // Stops the bar if Stop has not.
    ~CalculationProgress();
    CalculationProgress(const CalculationProgress&) = delete;
    CalculationProgress& operator=(const CalculationProgress&) = delete;

    // Before each step.
    void Step();
    // Before each of the next steps steps.
    void Steps(long long steps);
    void Stop();

private:
    long long count_;        // steps of the calculation
    long long period_ = 0;   // steps from one move of the bar to the next (from 100 steps on)
    long long since_ = 0;    // steps since the bar last moved
    bool running_ = true;
};
