#pragma once
// The built-in camera table. Its order is the order of the camera box.
#include <array>
#include <cstdint>

namespace calc {

struct TCamRec {
    const char* name;     // model name shown in the camera box
    double pxsizex;       // pixel width, µm
    double pxsizey;       // pixel height, µm; square pixels in every row, not read
    std::int32_t pxwidth;   // sensor width, pixels
    std::int32_t pxheight;  // sensor height, pixels
};

// Not alphabetical: ALCCD12 stands before ALCCD11, as users know the list.
// The compiler counts the rows: a row taken out leaves none behind zeroed.
inline constexpr auto cameras = std::to_array<TCamRec>({
    {"ALCCD6/QHY8", 7.8, 7.8, 3032, 2016},
    {"ALCCD8Pro", 7.8, 7.8, 3032, 2016},
    {"ALCCD8L", 7.8, 7.8, 3032, 2016},
    {"ALCCD9", 5.4, 5.4, 3358, 2536},
    {"ALCCD10", 6.05, 6.05, 3900, 2616},
    {"ALCCD12", 5.12, 5.12, 4610, 3080},
    {"ALCCD11", 9.0, 9.0, 4032, 2688},
    {"Atik 314", 4.65, 4.65, 1392, 1040},
    {"Atik 320", 4.4, 4.4, 1620, 1220},
    {"Atik 383", 5.4, 5.4, 3362, 2504},
    {"Atik 4000", 7.4, 7.4, 2048, 2048},
});

// The row at a camera-box index, or nullptr for "no entry selected" (−1) and
// any other index outside the table.
const TCamRec* cameraAt(int index);

} // namespace calc
