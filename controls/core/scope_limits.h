#pragma once
// The frequency limits of a response display, written by the page before the display is
// created: where its HPF, LPF and PEQ markers may go.

namespace velto {

struct ScopeLimits {
    double hpfMin = 19.0;
    double lpfMin = 19.0;
    double peqMin = 19.7;
    double hpfMax = 20600.0;
    double lpfMax = 20600.0;
    double peqMax = 20600.0;
};

}  // namespace velto
