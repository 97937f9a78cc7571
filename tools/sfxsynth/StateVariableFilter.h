#pragma once
// Two-pole state-variable filter (trapezoidal form): stays stable while its cutoff moves every few
// samples, which the sweeps and whooshes need.

namespace vt::sfx {

class StateVariableFilter {
public:
    struct Output {
        double low = 0.0;
        double band = 0.0;  // normalised: unity gain at the centre frequency
        double high = 0.0;
    };

    // Cutoff in Hz (kept below Nyquist), q = resonance (0.707 is flat).
    void setCutoff(double hz, double q);
    Output process(double input);

private:
    double k_ = 1.414;
    double a1_ = 0.0;
    double a2_ = 0.0;
    double a3_ = 0.0;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

}  // namespace vt::sfx
