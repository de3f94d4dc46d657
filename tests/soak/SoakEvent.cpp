/*
 * Turns soak events into single lines of text and back. A line is the kind's name, then its
 * coordinates as bare numbers, then its settings as key=value words. One table of names serves
 * both directions, and the reader refuses an unknown kind, a malformed number or a wrong count of
 * coordinates by returning nothing.
 */
#include "tests/soak/SoakEvent.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <vector>

namespace soak {
namespace {

struct KindName {
  EventKind kind;
  const char* name;
};

// kind           name in the text form
constexpr KindName kKindNames[] = {
    {EventKind::Tap, "tap"},
    {EventKind::Drag, "drag"},
    {EventKind::TwoFingers, "two"},
    {EventKind::LongPress, "long"},
    {EventKind::Back, "back"},
    {EventKind::Background, "background"},
    {EventKind::VideoEnd, "video-end"},
    {EventKind::DialogCancel, "dialog-cancel"},
    {EventKind::Wait, "wait"},
    {EventKind::Home, "home"},
    {EventKind::Baseline, "baseline"},
    {EventKind::Compare, "compare"},
};

// Points are made on a quarter-unit grid, so two decimals write them exactly.
std::string number(float value) {
  char text[32];
  // Always prints a decimal point, which stops the trimming of zeros: "640.00" goes to "640." and
  // then "640", where a bare "640" would be cut to "64".
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string out(text);
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  return out;
}

std::string points(std::initializer_list<engine::Vec2> list) {
  std::string out;
  for (engine::Vec2 p : list) out += " " + number(p.x) + " " + number(p.y);
  return out;
}

}  // namespace

const char* kindName(EventKind kind) {
  for (const KindName& entry : kKindNames) {
    if (entry.kind == kind) return entry.name;
  }
  return "?";
}

// A tap at (612.25, 0) with `after` 3 becomes "tap 612.25 0 w=3".
std::string toLine(const Event& e) {
  std::string line = kindName(e.kind);
  switch (e.kind) {
    case EventKind::Tap:
      line += points({e.a});
      break;
    case EventKind::Drag:
      // `variant` is one field with two names in the text: "cancel" for a drag, "order" for two
      // fingers.
      line += points({e.a, e.b}) + " steps=" + std::to_string(e.steps) +
              " hold=" + std::to_string(e.hold) + " cancel=" + std::to_string(e.variant);
      break;
    case EventKind::TwoFingers:
      line += points({e.a, e.b, e.c, e.d}) + " steps=" + std::to_string(e.steps) +
              " hold=" + std::to_string(e.hold) + " order=" + std::to_string(e.variant);
      break;
    case EventKind::LongPress:
    case EventKind::Background:
      // Both kinds have a hold time, but going to the background has no point.
      if (e.kind == EventKind::LongPress) line += points({e.a});
      line += " hold=" + std::to_string(e.hold);
      break;
    default:
      break;
  }
  if (!e.isProbe()) line += " w=" + std::to_string(e.after);
  return line;
}

std::optional<Event> fromLine(const std::string& raw) {
  // Without a # find() gives npos, and substr() then keeps the whole line.
  const std::string line = raw.substr(0, raw.find('#'));
  std::istringstream words(line);
  std::string name;
  if (!(words >> name)) return std::nullopt;
  Event e;
  bool known = false;
  for (const KindName& entry : kKindNames) {
    if (name == entry.name) {
      e.kind = entry.kind;
      known = true;
    }
  }
  if (!known) return std::nullopt;

  std::vector<float> numbers;
  std::map<std::string, int> named;
  std::string word;
  while (words >> word) {
    const size_t equals = word.find('=');
    char* end = nullptr;
    if (equals == std::string::npos) {
      const float value = std::strtof(word.c_str(), &end);
      // The parse stops at the first character it cannot use, so anything but the end of the word
      // there means a malformed number; "steps=x" is refused the same way below.
      if (*end != '\0') return std::nullopt;
      numbers.push_back(value);
    } else {
      const long value = std::strtol(word.c_str() + equals + 1, &end, 10);
      if (*end != '\0') return std::nullopt;
      named[word.substr(0, equals)] = static_cast<int>(value);
    }
  }
  size_t wanted = 0;
  if (e.kind == EventKind::Tap || e.kind == EventKind::LongPress) wanted = 2;
  if (e.kind == EventKind::Drag) wanted = 4;
  if (e.kind == EventKind::TwoFingers) wanted = 8;
  // Kinds not named above take no coordinates, so a stray number after "back" is refused as "tap 1
  // 2 3" is.
  if (numbers.size() != wanted) return std::nullopt;
  engine::Vec2* slots[] = {&e.a, &e.b, &e.c, &e.d};
  for (size_t i = 0; i + 1 < numbers.size(); i += 2) {
    *slots[i / 2] = engine::Vec2(numbers[i], numbers[i + 1]);
  }
  // A key that is missing leaves the default in the Event, and a key that nobody takes is ignored.
  auto take = [&named](const char* key, int& into) {
    if (auto found = named.find(key); found != named.end()) into = found->second;
  };
  take("steps", e.steps);
  take("hold", e.hold);
  take("cancel", e.variant);
  take("order", e.variant);
  take("w", e.after);
  return e;
}

}  // namespace soak
