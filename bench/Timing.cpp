/*
 * Reads the clock, the process's memory and CPU time, and the host's load, and reduces sets of
 * timings to a median and a spread. Memory figures come from /proc/self/status, so they are
 * specific to Linux. Pinning saves the thread's CPU mask and puts it back on destruction.
 */
#include "bench/Timing.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "bench/Quantile.h"

namespace bench {

double nowSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace {
double statusField(const char* name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t length = std::strlen(name);
  while (std::getline(status, line)) {
    // The kernel gives these fields in kB, so 20480 becomes 20 MiB. A field that is not found
    // gives 0.
    if (line.compare(0, length, name) == 0) return std::stod(line.substr(length)) / 1024.0;
  }
  return 0;
}
}  // namespace

double Samples::median() const {
  return quantile(values_, 0.5);
}

double Samples::spread() const {
  const double m = median();
  if (m == 0) return 0;
  // Quartiles of 9 and 11 around a median of 10 give 0.1, a spread of 10 %. The check above avoids
  // dividing by zero.
  return (quantile(values_, 0.75) - quantile(values_, 0.25)) / 2 / m;
}

PinnedToOneCore::PinnedToOneCore() {
  cpu_set_t old;
  CPU_ZERO(&old);
  // On failure oldMask_ stays empty, which tells the destructor there is nothing to restore.
  if (sched_getaffinity(0, sizeof(old), &old) != 0) return;
  oldMask_.assign(reinterpret_cast<unsigned char*>(&old),
                  reinterpret_cast<unsigned char*>(&old) + sizeof(old));
  core_ = sched_getcpu();
  if (core_ < 0) return;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(core_, &one);
  sched_setaffinity(0, sizeof(one), &one);
}

PinnedToOneCore::~PinnedToOneCore() {
  if (oldMask_.size() != sizeof(cpu_set_t)) return;
  cpu_set_t old;
  std::memcpy(&old, oldMask_.data(), sizeof(old));
  sched_setaffinity(0, sizeof(old), &old);
}

double peakResidentMiB() {
  return statusField("VmHWM:");
}

double residentMiB() {
  return statusField("VmRSS:");
}

double processCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Whole seconds and microseconds are summed apart, then joined.
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

std::string hostSummary() {
  double load[3] = {0, 0, 0};
  getloadavg(load, 3);
  std::ostringstream out;
  out << std::thread::hardware_concurrency() << " cores, load " << load[0] << " / " << load[1]
      << " / " << load[2] << " (1 / 5 / 15 min)";
  return out.str();
}

}  // namespace bench
