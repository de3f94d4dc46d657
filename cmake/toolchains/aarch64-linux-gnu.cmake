# Cross build for 64-bit ARM with Debian's cross compiler against a private arm64 root under
# build/arm64-sysroot (made by scripts/arm64-sysroot from Debian's arm64 packages, so the
# machine's own packages are never changed). Programs run under qemu-user through a wrapper that
# points it at that root, so ctest runs the suites as on a device: `char` is unsigned there, and
# unaligned or racy code shows what x86 forgives.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

get_filename_component(OPPOSITES_ARM64_DIR "${CMAKE_CURRENT_LIST_DIR}/../../build/arm64-sysroot"
                       ABSOLUTE)
set(CMAKE_SYSROOT "${OPPOSITES_ARM64_DIR}/root")
if(NOT EXISTS "${CMAKE_SYSROOT}/.complete")
  message(FATAL_ERROR "No arm64 root at ${CMAKE_SYSROOT}: run scripts/arm64-sysroot (or make test-arm64)")
endif()
# Libraries, headers and CMake packages come from the arm64 root only; programs from the machine.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# qemu-aarch64 -L <root>: the arm64 loader and libraries are looked up in the root.
set(CMAKE_CROSSCOMPILING_EMULATOR "${OPPOSITES_ARM64_DIR}/qemu-aarch64")

# pkg-config sees only the root's arm64 .pc files (and its architecture-free ones), with their
# paths moved into the root.
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${CMAKE_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${CMAKE_SYSROOT}/usr/lib/aarch64-linux-gnu/pkgconfig:${CMAKE_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
