#include "app/startup.h"

#include "app/errorbox.h"
#include "resources/icon_data.h"
#include "widgets/application.h"

namespace app {

void startUp(widgets::Application& application) {
    application.addResource("MAINICON", "ICO", {corvantile_ico, corvantile_ico_size});
    for (std::size_t i = 0; i < corvantile_icon_pixels_count; ++i) {
        const CorvantileIconPixels& icon = corvantile_icon_pixels[i];
        application.addIconPixels(icon.size, icon.size, icon.rgba);
    }
    application.errorReporter = showErrorBox;
    application.initialize();
}

} // namespace app
