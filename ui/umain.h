#pragma once
// The main window: the layout's controls, the calculation state (inherited
// from calc::ScaleState) and the handlers the layout names.
#include <string>

#include "calc/scalestate.h"
#include "widgets/controls.h"
#include "widgets/form.h"

class Tf_Corvantile : public widgets::Form, public calc::ScaleState {
public:
    using Control = widgets::Control;

    // Applies the layout, binds the handlers and runs FormCreate.
    Tf_Corvantile();

    // ---- controls, made in this order; each finds its layout row by its name ----
    widgets::Button b_close{*this, "b_close"};
    widgets::LabeledEdit le_pxsize{*this, "le_pxsize"};
    widgets::LabeledEdit le_focallength{*this, "le_focallength"};
    widgets::Button b_calculate{*this, "b_calculate"};
    widgets::RadioGroup rg_binning{*this, "rg_binning"};
    widgets::LabeledEdit le_corvantile{*this, "le_corvantile"};
    widgets::Label Label1{*this, "Label1"};
    widgets::Label l_imgdiagonal{*this, "l_imgdiagonal"};
    widgets::LabeledEdit le_pxwidth{*this, "le_pxwidth"};
    widgets::LabeledEdit le_pxheight{*this, "le_pxheight"};
    widgets::Label l_searchrad{*this, "l_searchrad"};
    widgets::ComboBox cb_cameras{*this, "cb_cameras"};
    widgets::Label Label2{*this, "Label2"};

    // ---- handlers; each ignores the control that raised its event ----
    void FormCreate(Control* sender);
    void le_pxsizeChange(Control* sender);
    void le_focallengthChange(Control* sender);
    void le_pxwidthChange(Control* sender);
    void le_pxheightChange(Control* sender);
    void cb_camerasChange(Control* sender);
    void b_calculateClick(Control* sender);
    void b_closeClick(Control* sender);
    void rg_binningClick(Control* sender);

    // Writes the results of the last calculate() into their controls, each
    // with its tooltip (ui/results.h).
    void showresults();
    // The results as a sighted user reads them, each with its caption:
    // "2.8730 arcsec/pixel, Bilddiagonale 174.34 arcmin, Suchradius: 87.2 arcmin".
    std::string resultsRead() const;
    // The inputs a camera fills in, likewise: "Pixelgröße 5.4, Breite(px) 3358, Höhe(px) 2536".
    std::string inputsRead() const;
};

// The main window's layout, written in ui/layout.cpp.
extern const widgets::FormLayout kTF_CORVANTILE;
