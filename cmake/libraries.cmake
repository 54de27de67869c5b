# The system libraries that folders of both CMake projects link, the program's
# (with its tests and benchmarks) and the fuzz build, which takes calc/ and
# display/ on their own: each found through pkg-config here, once, and seen by
# every folder (GLOBAL).
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)

# The X client library: the property reader, the private X servers and the
# component layer's few Xlib calls. GTK's and GDK's modules do not bring it.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET GLOBAL x11)

# MPFR: calc computes with it where long double is not the x87's, and the tests
# and the fuzz targets take it as their exact reference. A build of the program
# alone on the x87 does without it, so it is not required here: calc/ requires
# it where it computes with it, and what links it fails without it.
pkg_check_modules(MPFR IMPORTED_TARGET GLOBAL mpfr)
