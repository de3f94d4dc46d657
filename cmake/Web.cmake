# The browser build: the engine and the game over the web platform, linked into one page
# (web/). No tests, tools, host or benchmarks: they need a JVM, curl or a desktop.
if(NOT EXISTS "${OPPOSITES_WEB_SYSROOT}/.complete")
  message(FATAL_ERROR "No browser libraries in ${OPPOSITES_WEB_SYSROOT}: run scripts/install-deps --web")
endif()

# Threads (the decode queue, the feed's fetch thread) need shared memory, so every object is
# built for it; the page must be served cross-origin isolated (make web-serve does).
add_compile_options(-pthread)
add_link_options(-pthread)

find_package(SDL2 CONFIG REQUIRED)
# SDL2_image decodes PNG and JPEG with its bundled decoder here, yet its package still asks for
# libpng's and libjpeg's targets: empty ones stand in.
foreach(unused JPEG::JPEG PNG::PNG)
  add_library(${unused} INTERFACE IMPORTED)
endforeach()
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(freetype CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(jsoncpp CONFIG REQUIRED)
find_path(RAPIDJSON_HEADER_DIR rapidjson/document.h REQUIRED)
find_package(Threads REQUIRED)

# The static-only builds name their targets "-static"; the engine links the usual names.
foreach(lib SDL2_image SDL2_mixer SDL2_ttf)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
  endif()
endforeach()
if(NOT TARGET JsonCpp::JsonCpp)
  add_library(JsonCpp::JsonCpp INTERFACE IMPORTED)
  set_target_properties(JsonCpp::JsonCpp PROPERTIES INTERFACE_LINK_LIBRARIES jsoncpp_static)
endif()
# libplist is compiled file by file into the sysroot (its tree has no build system to export).
add_library(PkgConfig::PLIST STATIC IMPORTED)
set_target_properties(PkgConfig::PLIST PROPERTIES
  IMPORTED_LOCATION "${OPPOSITES_WEB_SYSROOT}/lib/libplist-2.0.a"
  INTERFACE_INCLUDE_DIRECTORIES "${OPPOSITES_WEB_SYSROOT}/include")

# Emscripten puts its own SDL 1 headers on every compile's search path, ahead of the system
# headers: SDL2's must come first.
include_directories(BEFORE SYSTEM "${OPPOSITES_WEB_SYSROOT}/include/SDL2")

add_subdirectory(engine)
add_subdirectory(Classes)
add_subdirectory(web)
