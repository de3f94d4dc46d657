// One picture of many: the tour's screenshots shrunk into a grid, each with its name under it.
#pragma once

#include <string>
#include <vector>

namespace tour {

struct Shot {
  std::string name;
  std::string path;  // a PNG
};

// Writes the sheet to `pngPath`; false (with a line on stderr) when it cannot.
bool writeContactSheet(const std::vector<Shot>& shots, const std::string& pngPath);

}  // namespace tour
