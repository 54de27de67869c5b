#include "app/startup.h"

#include "app/errorbox.h"
#include "resources/icon_data.h"
#include "widgets/application.h"

namespace app {

void startUp(widgets::Application& application) {
    application.addResource("MAINICON", "ICO", {corvantile_ico, corvantile_ico_size});
    for (std::size_t i = 0; i < corvantile_icon_images_count; ++i) {
        const CorvantileIconImage& image = corvantile_icon_images[i];
        application.addIconImage(image.size, {image.runs, image.runWords});
    }
    application.errorReporter = showErrorBox;
    application.initialize();
}

} // namespace app
