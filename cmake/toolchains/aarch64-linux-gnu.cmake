# Cross build for 64-bit ARM with Debian's cross compiler and the arm64 multiarch libraries
# (scripts/install-deps --arm64). Programs run under qemu-user, so ctest runs the suites as on a
# device: `char` is unsigned there, and unaligned or racy code shows what x86 forgives.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The arm64 loader and libraries are installed in the machine's own root (multiarch), so qemu needs
# no separate sysroot.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
# pkg-config must see only the arm64 .pc files (and the architecture-free ones).
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
