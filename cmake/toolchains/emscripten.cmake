# The browser build: Emscripten's own toolchain (found beside emcc) with the libraries of the
# private sysroot that scripts/build-web-sysroot makes. No Emscripten ports: they download.
find_program(OPPOSITES_EMCC emcc REQUIRED)
get_filename_component(_opposites_emcc "${OPPOSITES_EMCC}" REALPATH)
get_filename_component(_opposites_emscripten "${_opposites_emcc}" DIRECTORY)
include("${_opposites_emscripten}/cmake/Modules/Platform/Emscripten.cmake")

set(OPPOSITES_WEB_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../../build/web-deps/sysroot"
    CACHE PATH "The libraries built for the browser (scripts/build-web-sysroot)")
# First, before Emscripten's own sysroot, whose SDL2 package is its download-on-link port.
list(PREPEND CMAKE_FIND_ROOT_PATH "${OPPOSITES_WEB_SYSROOT}")
list(PREPEND CMAKE_PREFIX_PATH "${OPPOSITES_WEB_SYSROOT}")
