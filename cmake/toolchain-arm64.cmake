# 64-bit ARM (arm64: Raspberry Pi OS 64-bit, for one), built on another machine
# with Debian's cross compiler and multiarch packages: cmake --toolchain cmake/toolchain-arm64.cmake
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CORVANTILE_DEB_ARCH arm64)
set(CORVANTILE_TRIPLET aarch64-linux-gnu)
set(CORVANTILE_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
