// Which sanitizer the soak runs under: it decides how memory is measured and names the build in
// run files. GCC says so with __SANITIZE_*__, clang only through __has_feature.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define OPPOSITES_SOAK_ASAN 1
#elif defined(__SANITIZE_THREAD__)
#define OPPOSITES_SOAK_TSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OPPOSITES_SOAK_ASAN 1
#elif __has_feature(thread_sanitizer)
#define OPPOSITES_SOAK_TSAN 1
#endif
#endif
