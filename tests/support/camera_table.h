#pragma once
// The eleven cameras as the program must list them, written out by hand so
// that a change to the built-in table shows up as a failing test, not as a
// test that reads the table back.
#include <cstdint>

struct ExpectedCamera {
    const char* name;
    double pxsize;  // µm
    std::int32_t pxwidth, pxheight;
};

inline constexpr ExpectedCamera kExpectedCameras[] = {
    {"ALCCD6/QHY8", 7.8, 3032, 2016}, {"ALCCD8Pro", 7.8, 3032, 2016}, {"ALCCD8L", 7.8, 3032, 2016},
    {"ALCCD9", 5.4, 3358, 2536},      {"ALCCD10", 6.05, 3900, 2616},  {"ALCCD12", 5.12, 4610, 3080},
    {"ALCCD11", 9.0, 4032, 2688},     {"Atik 314", 4.65, 1392, 1040}, {"Atik 320", 4.4, 1620, 1220},
    {"Atik 383", 5.4, 3362, 2504},    {"Atik 4000", 7.4, 2048, 2048},
};
