// Delta debugging: cuts a failing list of events down to one where no single event can go and
// the run still fails the same way (1-minimal). Candidates of one round are handed over together,
// so the caller may try them in parallel.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace soak {

// Answers, for each candidate (indices into the original list, in order), whether it fails.
using BatchTest = std::function<std::vector<bool>(const std::vector<std::vector<size_t>>&)>;

// `failing` must fail. Answers the shortest failing subsequence found; among candidates of one
// round the first failing one (in order) is taken, so the answer depends on nothing but the test.
std::vector<size_t> minimise(std::vector<size_t> failing, const BatchTest& stillFails);

}  // namespace soak
