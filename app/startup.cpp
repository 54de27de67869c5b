#include "app/startup.h"

#include "app/errorbox.h"
#include "calc/floatingpoint.h"
#include "resources/icon_data.h"
#include "ui/umain.h"
#include "widgets/application.h"
#include "widgets/programscale.h"

namespace app {

void startUp(widgets::Application& application) {
    // The icon's images as icongen decoded them from its ICO: start-up decodes nothing.
    for (std::size_t i = 0; i < corvantile_icon_images_count; ++i) {
        const CorvantileIconImage& image = corvantile_icon_images[i];
        application.icon().add(image.size, {image.runs, image.runWords});
    }
    // The main window's font is the program's: the camera list and the error box
    // read alike, and start-up loads one font for them all, not two.
    widgets::programscale::setFont(kTF_CORVANTILE.font);
    application.errorReporter = showErrorBox;
    calc::quietFloatingPoint();
}

} // namespace app
