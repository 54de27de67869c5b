#pragma once
// Which of the main window's controls shows which result, and which text is
// its tooltip: the window writes them by these rows (Tf_Corvantile::showresults),
// and the start-up benchmark's plain-GTK copy of the window fills its controls
// from them too. A new result is a text in calc/resulttexts.h, a control in the
// layout, and a row here.
#include <string>
#include <string_view>

#include "calc/resulttexts.h"

struct ResultControl {
    const char* control;                      // the control's name in the layout
    std::string calc::ResultTexts::*text;     // what it shows: an edit's text, a label's caption
    std::string calc::ResultTexts::*tooltip;  // what its tooltip says about it
};

inline constexpr ResultControl kResultControls[] = {
    {"le_corvantile", &calc::ResultTexts::scale, &calc::ResultTexts::scaledetails},
    {"l_imgdiagonal", &calc::ResultTexts::diagonal, &calc::ResultTexts::fieldofview},
    {"l_searchrad", &calc::ResultTexts::searchradius, &calc::ResultTexts::radiusdegrees},
};

// The result the control of that name shows, or nullptr when it shows none.
inline const std::string* resultTextOf(std::string_view control, const calc::ResultTexts& texts) {
    for (const ResultControl& row : kResultControls)
        if (control == row.control) return &(texts.*row.text);
    return nullptr;
}
