// Fuzz target for the ICO reader: any input must either be refused with an
// IconError or yield images whose pixel buffers match their stated size.
#include "tests/support/icofile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto images = ico::decodeIco({data, size});
        if (images.empty()) std::abort();
        for (const ico::IcoImage& im : images)
            if (im.width <= 0 || im.height <= 0 ||
                im.rgba.size() != static_cast<std::size_t>(im.width) * im.height * 4)
                std::abort();
    } catch (const ico::IconError&) {
    }
    return 0;
}
