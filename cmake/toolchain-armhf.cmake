# 32-bit ARM with hardware floating point (armhf: Raspberry Pi OS 32-bit, for
# one), built on another machine with Debian's cross compiler and multiarch
# packages: cmake --toolchain cmake/toolchain-armhf.cmake
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CORVANTILE_DEB_ARCH armhf)
set(CORVANTILE_TRIPLET arm-linux-gnueabihf)
set(CORVANTILE_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
