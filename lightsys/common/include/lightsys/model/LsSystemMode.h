// The system modes of the module: what the design, allocation and analysis
// commands set, and what selects the libraries, the defaults and the
// labels of a lighting (照明) or a power (动力) system.
#pragma once

enum LsSystemMode { kLsLightingMode = 0, kLsPowerMode = 1 };
