// Debug log: printf-style lines to one redirectable sink (stderr by default).
#pragma once

#include <functional>
#include <string>

namespace engine {

// Writes one line (a trailing newline is added). Safe from any thread.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where lines go; an empty function restores stderr. Returns the previous sink.
using LogSink = std::function<void(const std::string& line)>;
LogSink setLogSink(LogSink sink);

}  // namespace engine
