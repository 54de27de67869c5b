#include "ui/umain.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "calc/fixednotation.h"
#include "calc/numentry.h"
#include "calc/presets.h"
#include "calc/resulttexts.h"
#include "ui/binning.h"
#include "ui/results.h"

namespace {

// The window opens with the state's start binning selected: an item must stand for it.
static_assert(binningItemOf(calc::kStartBinning) >= 0);

using Handler = void (Tf_Corvantile::*)(widgets::Control*);

// Every handler the layout may name, bound here and nowhere else.
constexpr std::pair<const char*, Handler> kHandlers[] = {
    {"FormCreate", &Tf_Corvantile::FormCreate},
    {"le_pxsizeChange", &Tf_Corvantile::le_pxsizeChange},
    {"le_focallengthChange", &Tf_Corvantile::le_focallengthChange},
    {"le_pxwidthChange", &Tf_Corvantile::le_pxwidthChange},
    {"le_pxheightChange", &Tf_Corvantile::le_pxheightChange},
    {"cb_camerasChange", &Tf_Corvantile::cb_camerasChange},
    {"b_calculateClick", &Tf_Corvantile::b_calculateClick},
    {"b_closeClick", &Tf_Corvantile::b_closeClick},
    {"rg_binningClick", &Tf_Corvantile::rg_binningClick},
};

// While an edit shows a text that is not the one its stored value came from,
// the edit says which one Calculate uses.
void markUnused(widgets::LabeledEdit& edit) {
    edit.mark("Calculate uses " + edit.acceptedText());
}

// An edit's change: an emptied edit keeps the stored value; anything else must
// convert, or the error leaves the stored value as it was (and goes on to the
// error box). Either way the edit is marked until a text converts.
template <class T>
void storeFrom(widgets::LabeledEdit& edit, T& field, T (*convert)(std::string_view)) {
    std::string text = edit.text();
    if (text.empty()) return markUnused(edit);
    try {
        field = convert(text);
    } catch (...) {
        markUnused(edit);
        throw;
    }
    edit.accept();
}

// A result goes into an edit as its text, into a label as its caption.
void showResult(widgets::Control* control, const std::string& text) {
    if (auto* edit = dynamic_cast<widgets::LabeledEdit*>(control)) return edit->setText(text);
    if (auto* label = dynamic_cast<widgets::Label*>(control)) return label->setCaption(text);
    throw std::logic_error("no edit or label to show a result in");
}

} // namespace

Tf_Corvantile::Tf_Corvantile() {
    applyLayout(kTF_CORVANTILE);
    // The camera box's caption is a label of its own: screen readers get it as
    // the caption of the box and of its text field.
    Label2.captionOf(cb_cameras);
    for (const auto& [name, handler] : kHandlers)
        bind(name, [this, handler = handler](widgets::Control* sender) { (this->*handler)(sender); });
    created();
}

void Tf_Corvantile::FormCreate(Control*) {
    cb_cameras.clear();
    for (const calc::TCamRec& camera : calc::cameras) cb_cameras.append(camera.name);
    cb_cameras.setItemIndex(0);
    setStartValues();
    calculate();
    showresults();
    rg_binning.setItemIndex(binningItemOf(calc::kStartBinning));
}

void Tf_Corvantile::showresults() {
    const calc::ResultTexts texts = calc::resultTexts(*this);
    // The tooltips are written only here, with their results, so that they
    // always describe the numbers beside them.
    for (const ResultControl& row : kResultControls) {
        widgets::Control* control = findControl(row.control);
        showResult(control, texts.*row.text);
        control->setTooltip(texts.*row.tooltip);
    }
}

std::string Tf_Corvantile::inputsRead() const {
    return le_pxsize.caption() + " " + le_pxsize.text() + ", " + le_pxwidth.caption() + " " + le_pxwidth.text() +
           ", " + le_pxheight.caption() + " " + le_pxheight.text();
}

std::string Tf_Corvantile::resultsRead() const {
    return le_corvantile.text() + " " + le_corvantile.caption() + ", " + Label1.caption() + " " +
           l_imgdiagonal.caption() + ", " + l_searchrad.caption();
}

void Tf_Corvantile::le_pxsizeChange(Control*) {
    storeFrom(le_pxsize, pxsize, calc::strToFloat);
}

void Tf_Corvantile::le_focallengthChange(Control*) {
    storeFrom(le_focallength, focallength, calc::strToFloat);
}

void Tf_Corvantile::le_pxwidthChange(Control*) {
    storeFrom(le_pxwidth, pxwidth, calc::strToInt);
}

void Tf_Corvantile::le_pxheightChange(Control*) {
    storeFrom(le_pxheight, pxheight, calc::strToInt);
}

void Tf_Corvantile::cb_camerasChange(Control*) {
    // Free text typed into the box selects no camera; nothing is loaded then.
    const calc::TCamRec* camera = calc::cameraAt(cb_cameras.itemIndex());
    if (!camera) return;
    pxsize = camera->pxsizex;
    pxwidth = camera->pxwidth;
    pxheight = camera->pxheight;
    // Each write that changes an edit runs its handler inside the call, which
    // stores the value of the text over the row's value just set. So pxsize
    // keeps the table's double only when its edit already held this text;
    // otherwise it holds the value of the text (the extended nearest 4.65, not
    // the double 4.65).
    le_pxsize.setText(calc::pixelSizeText(camera->pxsizex));
    le_pxwidth.setText(std::to_string(camera->pxwidth));
    le_pxheight.setText(std::to_string(camera->pxheight));
    // Three edits away from the box change at once: a screen reader is told them.
    announce(inputsRead());
}

void Tf_Corvantile::b_calculateClick(Control*) {
    calculate();
    showresults();
    // A sighted user sees the results change beside the button or the edit
    // that has the focus; a screen reader is told them.
    announce(resultsRead());
}

void Tf_Corvantile::b_closeClick(Control*) {
    close();
}

void Tf_Corvantile::rg_binningClick(Control*) {
    if (std::optional<int> factor = binningFactor(rg_binning.itemIndex())) binning = *factor;
}
