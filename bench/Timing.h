// Clocks, medians and the process's own resource figures, for the benchmark table.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace bench {

double nowSeconds();  // steady clock

// Timings of one quantity: its median and how far the middle half spreads around it.
class Samples {
 public:
  void add(double value) { values_.push_back(value); }
  size_t size() const { return values_.size(); }
  double median() const;
  // Half the interquartile range as a share of the median: 0.02 means +-2 %.
  double spread() const;

 private:
  std::vector<double> values_;
};

// Runs the calling thread on a single core while alive (the one it is on now), so timings of
// drawing are not spread over cores with other load; the old mask comes back afterwards.
class PinnedToOneCore {
 public:
  PinnedToOneCore();
  ~PinnedToOneCore();
  PinnedToOneCore(const PinnedToOneCore&) = delete;
  PinnedToOneCore& operator=(const PinnedToOneCore&) = delete;
  int core() const { return core_; }

 private:
  int core_ = -1;
  std::vector<unsigned char> oldMask_;
};

double peakResidentMiB();    // VmHWM of this process
double residentMiB();        // VmRSS now
double processCpuSeconds();  // user + system, every thread
std::string hostSummary();   // cores and load, for the table's heading

}  // namespace bench
