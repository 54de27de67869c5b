// The main window's layout. Coordinates are pixels in the window's client area.
#include <algorithm>
#include <array>
#include <cstddef>

#include "calc/scalestate.h"
#include "ui/binning.h"
#include "ui/umain.h"

namespace {

using widgets::ControlKind;
using widgets::ControlLayout;
using widgets::LabelSide;

constexpr const char* kSearchRadiusFont = "Sans Bold 18px";

// a followed by b, made by the compiler: one string constant from two.
template <std::size_t N, std::size_t M>
constexpr std::array<char, N + M - 1> joined(const char (&a)[N], const char (&b)[M]) {
    std::array<char, N + M - 1> text{};
    std::ranges::copy(a, a + N - 1, text.begin());
    std::ranges::copy(b, b + M, text.begin() + N - 1);
    return text;
}

// The sensor's sides take the same integer texts (calc/numentry.h's strToInt).
constexpr char kIntegerForms[] = ": decimal, or $1F, 0x1F (hexadecimal), %101 (binary), &17 (octal)";
constexpr auto kSensorWidthTip = joined("Sensor width in pixels", kIntegerForms);
constexpr auto kSensorHeightTip = joined("Sensor height in pixels", kIntegerForms);

// The keys that close a window in the programs of every desktop.
constexpr const char* kCloseKeys[] = {"<Control>q", "<Control>w"};

// No two controls overlap. The rows stand in the order ui/umain.h makes the
// controls, for the reader only: the form finds each row's control by name.
constexpr ControlLayout kControls[] = {
    {.name = "b_close", .kind = ControlKind::Button, .left = 8, .top = 272, .width = 75, .height = 25,
     .tabOrder = 0, .text = "Close", .handler = "b_closeClick", .shortcuts = kCloseKeys},
    // Reached only with the mouse: the pixel size comes with the camera.
    {.name = "le_pxsize", .kind = ControlKind::LabeledEdit, .left = 88, .top = 8, .width = 80, .height = 31,
     .tabOrder = 1, .text = calc::kStartTexts.pxsize, .handler = "le_pxsizeChange", .labelText = "Pixelgröße",
     .tabStop = false,
     .tooltip = "Pixel size in µm; picking a camera fills it in"},
    {.name = "le_focallength", .kind = ControlKind::LabeledEdit, .left = 88, .top = 101, .width = 80, .height = 31,
     .tabOrder = 2, .text = calc::kStartTexts.focallength, .handler = "le_focallengthChange",
     .labelText = "Brennweite",
     .tooltip = "Focal length in mm, with any reducer or Barlow lens"},
    {.name = "b_calculate", .kind = ControlKind::Button, .left = 8, .top = 151, .width = 136, .height = 25,
     .tabOrder = 3, .text = "Calculate", .handler = "b_calculateClick", .defaultButton = true},
    // Kept, hidden and disabled, so that the binning factor stays 1.
    {.name = "rg_binning", .kind = ControlKind::RadioGroup, .left = 232, .top = 80, .width = 72, .height = 96,
     .tabOrder = 4, .text = "Binning", .handler = "rg_binningClick", .visible = false, .enabled = false,
     .items = kBinningCaptions},
    {.name = "le_corvantile", .kind = ControlKind::LabeledEdit, .left = 8, .top = 180, .width = 136, .height = 31,
     .tabOrder = 5, .text = "", .handler = nullptr, .labelText = "arcsec/pixel", .labelSide = LabelSide::Right},
    {.name = "Label1", .kind = ControlKind::Label, .left = 10, .top = 212, .width = 86, .height = 22,
     .tabOrder = -1, .text = "Bilddiagonale", .handler = nullptr},
    {.name = "l_imgdiagonal", .kind = ControlKind::Label, .left = 105, .top = 212, .width = 88, .height = 22,
     .tabOrder = -1, .text = "", .handler = nullptr},
    {.name = "le_pxwidth", .kind = ControlKind::LabeledEdit, .left = 88, .top = 39, .width = 80, .height = 31,
     .tabOrder = 6, .text = calc::kStartTexts.pxwidth, .handler = "le_pxwidthChange", .labelText = "Breite(px)",
     .tooltip = kSensorWidthTip.data()},
    {.name = "le_pxheight", .kind = ControlKind::LabeledEdit, .left = 88, .top = 70, .width = 80, .height = 31,
     .tabOrder = 7, .text = calc::kStartTexts.pxheight, .handler = "le_pxheightChange", .labelText = "Höhe(px)",
     .tooltip = kSensorHeightTip.data()},
    {.name = "l_searchrad", .kind = ControlKind::Label, .left = 10, .top = 244, .width = 118, .height = 22,
     .tabOrder = -1, .text = "", .handler = nullptr, .font = kSearchRadiusFont},
    {.name = "cb_cameras", .kind = ControlKind::ComboBox, .left = 176, .top = 39, .width = 136, .height = 33,
     .tabOrder = 8, .text = "", .handler = "cb_camerasChange",
     .tooltip = "Camera preset: fills in the pixel size (µm), width and height (pixels)"},
    {.name = "Label2", .kind = ControlKind::Label, .left = 179, .top = 13, .width = 50, .height = 22,
     .tabOrder = -1, .text = "Kamera", .handler = nullptr},
};

} // namespace

const widgets::FormLayout kTF_CORVANTILE{
    .name = "TF_CORVANTILE",
    .caption = "Corvantile",
    .left = 909,
    .top = 301,
    .clientWidth = 316,
    .clientHeight = 303,
    .fixedMainWindow = true,
    .onCreate = "FormCreate",
    .controls = kControls,
    // The captions' widths in the table above are those of this font.
    .font = "Sans 9",
    // The first edit Tab reaches, so that Enter at once calculates (as in
    // every edit) and typing replaces the focal length.
    .firstFocus = "le_focallength",
};
