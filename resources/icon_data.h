#pragma once
// The application icon as an ICO container (256, 128, 64, 48, 32 and 16 px),
// drawn at build time by icongen and linked in from corvantile_icon_data.
#include <cstddef>

extern const unsigned char corvantile_ico[];
extern const std::size_t corvantile_ico_size;
