# Cross builds for another Debian architecture, included by toolchain-<arch>.cmake
# after it names CORVANTILE_DEB_ARCH, CORVANTILE_TRIPLET and CORVANTILE_QEMU:
# Debian's cross compilers (g++-<triplet>), the target's libraries from Debian's
# multiarch -dev packages (libgtk2.0-dev:<arch>, …) under /usr/lib/<triplet>, and
# qemu-user to run what the build runs (icongen) and the tests. No sysroot: the
# multiarch packages live beside the machine's own. CORVANTILE_DEB_ARCH makes
# Debian's build flags (CMakeLists.txt) and the package's architecture
# (packaging/) the target's.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${CORVANTILE_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${CORVANTILE_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${CORVANTILE_TRIPLET})
# The target's dynamic loader and libraries are at their multiarch places, where
# qemu-user finds them without -L.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CORVANTILE_QEMU})
# pkg-config reads the target's .pc files only (and the architecture-free ones).
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${CORVANTILE_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
