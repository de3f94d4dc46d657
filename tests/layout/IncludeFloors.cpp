#include "tests/layout/IncludeFloors.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <regex>
#include <set>

namespace include_floors {
namespace {

namespace fs = std::filesystem;

// engine: core at the bottom, then the services on core, then the scene graph, the actions on
// it, and the director over all of them.
const std::map<std::string, int> kEngineFloors = {
    {"core", 0}, {"data", 1},     {"render", 1}, {"input", 1},  {"audio", 1},    {"net", 1},
    {"jni", 1},  {"platform", 1}, {"scene", 2},  {"action", 3}, {"director", 4},
};

std::vector<std::string> split(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

// "engine/scene/Node.h" -> "scene"; empty for a path outside engine/.
std::string engineFolder(const std::string& path) {
  const std::vector<std::string> parts = split(path);
  return parts.size() >= 3 && parts[0] == "engine" ? parts[1] : std::string();
}

// The game folder of a path under Classes/: "shell", "app", a subsystem ("menu"), or a plugin
// subsystem ("plugins/ads"); empty outside Classes/.
std::string gameFolder(const std::string& path) {
  const std::vector<std::string> parts = split(path);
  if (parts.size() < 3 || parts[0] != "Classes") return {};
  if (parts[1] == "plugins" && parts.size() >= 4) return "plugins/" + parts[2];
  return parts[1];
}

bool startsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}

std::optional<std::string> engineRule(const std::string& file, const std::string& target) {
  const std::string from = engineFolder(file);
  auto fromFloor = kEngineFloors.find(from);
  if (fromFloor == kEngineFloors.end()) {
    return "engine/" + from + " is on no floor (add it to the floors of the include check)";
  }
  if (!startsWith(target, "engine/")) {
    return "the engine includes only engine headers, not " + target;
  }
  const std::string to = engineFolder(target);
  auto toFloor = kEngineFloors.find(to);
  if (toFloor == kEngineFloors.end()) return "engine/" + to + " is on no floor";
  if (toFloor->second > fromFloor->second) {
    return "engine/" + from + " (floor " + std::to_string(fromFloor->second) +
           ") includes engine/" + to + " (floor " + std::to_string(toFloor->second) +
           "), a higher floor";
  }
  return std::nullopt;
}

std::optional<std::string> gameRule(const std::string& file, const std::string& target) {
  if (startsWith(target, "engine/")) return std::nullopt;
  if (!startsWith(target, "Classes/")) return "the game includes only engine and game headers";
  const std::string from = gameFolder(file);
  const std::string to = gameFolder(target);
  // The application names every screen; every screen stands on the shell.
  if (from == "app" || from == to || to == "shell") return std::nullopt;
  if (to == "app") return "only jni/ reaches Classes/app; Classes/" + from + " may not";
  if (from == "shell") return "Classes/shell serves every screen and names none (" + target + ")";
  return "Classes/" + from + " reaches Classes/" + to +
         " only through the route table (Classes/app), not by including " + target;
}

std::optional<std::string> entryPointRule(const std::string& target) {
  if (startsWith(target, "engine/") || startsWith(target, "Classes/app/") ||
      startsWith(target, "jni/")) {
    return std::nullopt;
  }
  return "jni/ stands on Classes/app and the engine only, not " + target;
}

}  // namespace

std::optional<std::string> violation(const std::string& file, const std::string& target) {
  if (startsWith(file, "engine/")) return engineRule(file, target);
  if (startsWith(file, "Classes/")) return gameRule(file, target);
  if (startsWith(file, "jni/") || startsWith(file, "web/")) return entryPointRule(target);
  if (startsWith(file, "samples/")) {
    if (startsWith(target, "engine/")) return std::nullopt;
    return "engine demos use the engine only, not " + target;
  }
  if (startsWith(file, "bench/")) {
    // The benchmarks measure screens too: they reach them through the route table, as the game
    // does, and stage them with the test harness. Their table of screens and the play-through's
    // parts are the files that name screens, as the route table is for the game.
    if ((file == "bench/screen_rows_data.cpp" || file == "bench/play_through_data.cpp") &&
        startsWith(target, "Classes/")) {
      return std::nullopt;
    }
    // The components no screen creates (the banner, the more-apps catalogue and board) have no
    // route: the benchmarks that measure them name them.
    if (startsWith(target, "Classes/plugins/")) return std::nullopt;
    // The play-through inside the JVM steps frames through the host's entry points (jni/).
    for (const char* allowed :
         {"engine/", "bench/", "tests/support/", "Classes/shell/", "Classes/app/", "jni/"}) {
      if (startsWith(target, allowed)) return std::nullopt;
    }
    return "benchmarks reach screens through the route table (Classes/app, Classes/shell), not " +
           target;
  }
  return std::nullopt;
}

std::optional<std::string> platformHeaderRule(const std::string& file, const std::string& header) {
  const bool platformHeader = startsWith(header, "SDL") || startsWith(header, "emscripten");
  if (!platformHeader) return std::nullopt;
  const std::string folder = engineFolder(file);
  auto floor = kEngineFloors.find(folder);
  const bool belowScene = floor != kEngineFloors.end() && floor->second <= 1;
  if (belowScene) return std::nullopt;
  return file + " names the machine's libraries (<" + header +
         ">): only engine services and platform backends below the scene floor may";
}

std::vector<Include> scan(const std::string& root, const std::vector<std::string>& folders,
                          bool systemHeaders) {
  static const std::regex kQuoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
  static const std::regex kAngled(R"re(^\s*#\s*include\s*<([^>]+)>)re");
  const std::regex& kInclude = systemHeaders ? kAngled : kQuoted;
  std::vector<Include> found;
  for (const std::string& folder : folders) {
    const fs::path base = fs::path(root) / folder;
    if (!fs::exists(base)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
      if (!entry.is_regular_file()) continue;
      const std::string ext = entry.path().extension().string();
      if (ext != ".h" && ext != ".cpp") continue;
      const std::string file = fs::relative(entry.path(), root).generic_string();
      std::ifstream in(entry.path());
      std::string text;
      int line = 0;
      while (std::getline(in, text)) {
        ++line;
        std::smatch match;
        if (std::regex_search(text, match, kInclude)) found.push_back({file, line, match[1]});
      }
    }
  }
  std::sort(found.begin(), found.end(), [](const Include& a, const Include& b) {
    return a.file != b.file ? a.file < b.file : a.line < b.line;
  });
  return found;
}

std::optional<std::string> engineFolderLoop(const std::vector<Include>& includes) {
  std::map<std::string, std::set<std::string>> edges;
  for (const Include& inc : includes) {
    const std::string from = engineFolder(inc.file);
    const std::string to = engineFolder(inc.target);
    if (!from.empty() && !to.empty() && from != to) edges[from].insert(to);
  }
  // Depth-first search; a folder met again while still on the path closes a loop.
  std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
  std::vector<std::string> path;
  std::optional<std::string> loop;
  std::function<void(const std::string&)> visit = [&](const std::string& folder) {
    state[folder] = 1;
    path.push_back(folder);
    for (const std::string& next : edges[folder]) {
      if (loop) return;
      if (state[next] == 1) {
        std::string text;
        auto start = std::find(path.begin(), path.end(), next);
        for (auto it = start; it != path.end(); ++it) text += *it + " -> ";
        loop = text + next;
        return;
      }
      if (state[next] == 0) visit(next);
    }
    path.pop_back();
    state[folder] = 2;
  };
  for (const auto& [folder, targets] : edges) {
    if (loop) break;
    if (state[folder] == 0) visit(folder);
  }
  return loop;
}

}  // namespace include_floors
