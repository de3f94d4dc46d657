// The images of a target's build, from the table in target_images_data.cpp.
#include <map>
#include <string>
#include <vector>

#include "Classes/app/target_images_data.h"
#include "Classes/shell/TargetScenes.h"

const std::vector<std::string>& targetSceneImages(TargetScenes target) {
  // The map is built once, on the first call, and is not deleted, so the returned references stay
  // valid until the program ends. Rows keep their table order within a target; a target without
  // rows gets the empty list.
  static const auto* byTarget = [] {
    auto* table = new std::map<int, std::vector<std::string>>();
    for (size_t i = 0; i < target_images::kTargetImageCount; ++i) {
      const target_images::TargetImage& row = target_images::kTargetImages[i];
      (*table)[row.target].push_back(row.path);
    }
    return table;
  }();
  static const std::vector<std::string> none;
  auto found = byTarget->find(target);
  return found == byTarget->end() ? none : found->second;
}
