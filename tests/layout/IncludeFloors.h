// The floors of the source tree and the rule of which file may include which. Each folder
// includes only folders below it (or its own); the check walks the real tree with these rules.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace include_floors {

// Why `file` (a path from the source root) may not include `target` (as written in its quoted
// #include), or nothing when it may.
std::optional<std::string> violation(const std::string& file, const std::string& target);

// A quoted #include found in a source file.
struct Include {
  std::string file;  // from the source root
  int line;
  std::string target;
};

// Every quoted #include (or, with `systemHeaders`, every <angled> one) of the .h and .cpp files
// under `folders` of `root`.
std::vector<Include> scan(const std::string& root, const std::vector<std::string>& folders,
                          bool systemHeaders = false);

// Why `file` may not include the system header `header` (as written between < and >): above the
// engine's services nothing names SDL or the browser, so a second platform needs no change there.
std::optional<std::string> platformHeaderRule(const std::string& file, const std::string& header);

// A loop in the include graph of engine folders ("scene -> action -> scene"), or nothing. Folders
// on one floor may include each other only without closing such a loop.
std::optional<std::string> engineFolderLoop(const std::vector<Include>& includes);

}  // namespace include_floors
