// The one table `make bench` prints: every figure beside the anchor it was measured against in
// the same run, the ratio, the goal and whether it is met.
#pragma once

#include <cmath>
#include <string>
#include <vector>

namespace bench {

struct Goal {
  enum class On { Nothing, Ratio, Value };
  On on = On::Nothing;
  bool strict = false;  // "<" rather than "<="
  double limit = 0;

  static Goal none() { return {}; }
  static Goal ratioAtMost(double limit) { return {On::Ratio, false, limit}; }
  static Goal ratioBelow(double limit) { return {On::Ratio, true, limit}; }
  static Goal valueAtMost(double limit) { return {On::Value, false, limit}; }
  static Goal valueBelow(double limit) { return {On::Value, true, limit}; }
};

struct TableRow {
  std::string measure;
  double value = NAN;
  std::string unit;
  std::string anchor;  // what it is measured against ("" when nothing)
  double anchorValue = NAN;
  Goal goal;
  double spread = NAN;  // the value's noise (half the IQR over the median)
  std::string note;     // why a row has no figure, or what the figure is made of
  // When set: the median of frame-by-frame ratios of interleaved runs, which load that comes
  // and goes on a shared machine upsets less than the ratio of the two medians.
  double pairedRatio = NAN;

  double ratio() const { return std::isnan(pairedRatio) ? value / anchorValue : pairedRatio; }
  // "yes", "NO" or "" when there is no goal or no figure.
  std::string met() const;
};

class Table {
 public:
  void heading(const std::string& title) { sections_.push_back({title, {}}); }
  void add(TableRow row);
  void print() const;
  bool allGoalsMet() const;

 private:
  struct Section {
    std::string title;
    std::vector<TableRow> rows;
  };
  std::vector<Section> sections_;
};

}  // namespace bench
