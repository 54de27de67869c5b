// Prints each control's centre as the layout places it, "name x y" a line, for
// memcheck.sh to click on.
#include <cstdio>

#include "tests/support/layout_centre.h"

int main() {
    for (const widgets::ControlLayout& row : kTF_CORVANTILE.controls) {
        const LayoutPoint at = layoutCentre(row.name);
        std::printf("%s %d %d\n", row.name, at.x, at.y);
    }
}
