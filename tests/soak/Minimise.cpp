#include "tests/soak/Minimise.h"

#include <algorithm>

namespace soak {
namespace {

// The list cut into n nearly equal chunks, in order.
std::vector<std::vector<size_t>> chunks(const std::vector<size_t>& list, size_t n) {
  std::vector<std::vector<size_t>> out;
  size_t start = 0;
  for (size_t i = 0; i < n; ++i) {
    const size_t end = start + (list.size() - start) / (n - i);
    out.emplace_back(list.begin() + static_cast<long>(start),
                     list.begin() + static_cast<long>(end));
    start = end;
  }
  return out;
}

std::vector<size_t> without(const std::vector<std::vector<size_t>>& parts, size_t skipped) {
  std::vector<size_t> out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i != skipped) out.insert(out.end(), parts[i].begin(), parts[i].end());
  }
  return out;
}

// The first candidate that fails, or -1.
long firstFailing(const std::vector<std::vector<size_t>>& candidates, const BatchTest& test) {
  if (candidates.empty()) return -1;
  const std::vector<bool> fails = test(candidates);
  for (size_t i = 0; i < candidates.size() && i < fails.size(); ++i) {
    if (fails[i]) return static_cast<long>(i);
  }
  return -1;
}

}  // namespace

std::vector<size_t> minimise(std::vector<size_t> failing, const BatchTest& stillFails) {
  size_t n = 2;
  while (failing.size() >= 2) {
    n = std::min(n, failing.size());
    const std::vector<std::vector<size_t>> parts = chunks(failing, n);

    // A single chunk that fails on its own.
    if (long found = firstFailing(parts, stillFails); found >= 0) {
      failing = parts[static_cast<size_t>(found)];
      n = 2;
      continue;
    }
    // Everything but one chunk (with two chunks, these are the chunks already tried).
    if (n > 2) {
      std::vector<std::vector<size_t>> complements;
      for (size_t i = 0; i < parts.size(); ++i) complements.push_back(without(parts, i));
      if (long found = firstFailing(complements, stillFails); found >= 0) {
        failing = complements[static_cast<size_t>(found)];
        n = std::max<size_t>(n - 1, 2);
        continue;
      }
    }
    if (n == failing.size()) break;  // every single event is needed
    n = std::min(failing.size(), 2 * n);
  }
  return failing;
}

}  // namespace soak
