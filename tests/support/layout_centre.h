#pragma once
// Where a person clicks a control: the centre of its rectangle in the layout,
// in pixels of the client area on a desktop at the normal text size.
#include <cstring>
#include <stdexcept>
#include <string>

#include "ui/umain.h"

struct LayoutPoint {
    int x, y;
};

inline const widgets::ControlLayout& layoutRow(const char* name) {
    for (const widgets::ControlLayout& row : kTF_CORVANTILE.controls)
        if (std::strcmp(row.name, name) == 0) return row;
    throw std::invalid_argument(std::string("no control ") + name + " in the layout");
}

inline LayoutPoint layoutCentre(const char* name) {
    const widgets::ControlLayout& row = layoutRow(name);
    return {row.left + row.width / 2, row.top + row.height / 2};
}
