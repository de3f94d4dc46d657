// Property lists (XML or binary) to and from Value.
#pragma once

#include <optional>
#include <string>

#include "engine/data/Value.h"

namespace engine {

// Containers (arrays, dictionaries) nested deeper than this make a property list malformed. The
// game writes and ships a handful of levels; a few hundred keeps every recursive walk, in libplist
// and in our own conversion, far from the end of any thread's stack.
constexpr int kMaxPlistDepth = 256;

// Reads and parses the file at `path` exactly as given (callers resolve resource paths through
// Files). A missing, unreadable or malformed file logs one line naming it and answers nothing.
std::optional<Value> readPlistFile(const std::string& path);

// Parses XML or binary property-list bytes. On failure (malformed, or nested past kMaxPlistDepth)
// logs one line naming `sourceName` (the file the bytes came from, for the log) and answers
// nothing.
// Dates read as reals (seconds since 2001-01-01 UTC), data blobs as text holding the raw bytes,
// keyed-archive identifiers as integers.
std::optional<Value> parsePlist(const std::string& bytes,
                                const std::string& sourceName = "<memory>");

// An XML property list of `value`. Null items and entries are left out (property lists have no
// null); a null root writes an empty dictionary.
std::string writePlistXml(const Value& value);

}  // namespace engine
