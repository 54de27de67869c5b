# The ICO reader (icofile): the program registers the icon as an ICO but reads
# none; the icon tests check the images the program carries against it, and it
# is fuzzed. Included by tests/CMakeLists.txt and by the fuzz build, which
# configures it on its own. gdk-pixbuf reads the PNG images inside.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ICOFILE_PIXBUF REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0)
add_library(icofile STATIC ${CMAKE_CURRENT_LIST_DIR}/icofile.cpp)
target_include_directories(icofile PUBLIC ${CMAKE_CURRENT_LIST_DIR}/../..)
target_link_libraries(icofile PRIVATE PkgConfig::ICOFILE_PIXBUF)
