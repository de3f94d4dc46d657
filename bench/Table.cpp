/*
 * Collects rows under headings and prints them as one aligned text table. Figures are formatted
 * only at printing, while goals are judged on the unrounded values, so a ratio of 1.034 prints as
 * 1.03 yet misses a limit of 1.03. NaN stands for "no figure" throughout and leaves cells blank or
 * as a dash.
 */
#include "bench/Table.h"

#include <cstdio>
#include <sstream>

namespace bench {
namespace {

// Keeps about three significant digits for mid-sized values: 1.234 gives "1.23", 12.34 "12.3",
// 1234 "1234".
std::string number(double v) {
  if (std::isnan(v)) return "-";
  char text[32];
  const double a = std::fabs(v);
  if (a >= 1e6) {
    std::snprintf(text, sizeof(text), "%.3g", v);
  } else if (a >= 100) {
    std::snprintf(text, sizeof(text), "%.0f", v);
  } else if (a >= 10) {
    std::snprintf(text, sizeof(text), "%.1f", v);
  } else {
    std::snprintf(text, sizeof(text), "%.2f", v);
  }
  return text;
}

// Gives text such as "ratio <= 1.03", or the limit followed by the row's unit for a goal on the
// value itself.
std::string goalText(const TableRow& row) {
  const Goal& g = row.goal;
  if (g.on == Goal::On::Nothing) return "";
  std::ostringstream out;
  out << (g.on == Goal::On::Ratio ? "ratio " : "") << (g.strict ? "< " : "<= ") << number(g.limit)
      << (g.on == Goal::On::Value ? " " + row.unit : "");
  return out.str();
}

}  // namespace

std::string TableRow::met() const {
  if (goal.on == Goal::On::Nothing) return "";
  const double v = goal.on == Goal::On::Ratio ? ratio() : value;
  if (std::isnan(v)) return "";
  return (goal.strict ? v < goal.limit : v <= goal.limit) ? "yes" : "NO";
}

void Table::add(TableRow row) {
  // A row added before any heading gets an untitled section, for which print() writes no title
  // line.
  if (sections_.empty()) heading("");
  sections_.back().rows.push_back(std::move(row));
}

void Table::print() const {
  const char* format = "%-46s %12s  %-34s %10s %7s  %-12s %-4s %6s  %s\n";
  std::printf(format, "measure", "figure", "anchor", "anchor fig", "ratio", "goal", "met", "noise",
              "note");
  for (const Section& section : sections_) {
    if (!section.title.empty()) std::printf("-- %s\n", section.title.c_str());
    for (const TableRow& r : section.rows) {
      const std::string figure = number(r.value) + (std::isnan(r.value) ? "" : " " + r.unit);
      // The anchor is printed in the row's own unit, so both figures must be given in the same
      // one.
      const std::string anchorFigure =
          std::isnan(r.anchorValue) ? "" : number(r.anchorValue) + " " + r.unit;
      const std::string ratio =
          std::isnan(r.anchorValue) || std::isnan(r.value) ? "" : number(r.ratio());
      const std::string noise = std::isnan(r.spread) ? "" : "+-" + number(100 * r.spread) + "%";
      std::printf(format, r.measure.c_str(), figure.c_str(), r.anchor.c_str(), anchorFigure.c_str(),
                  ratio.c_str(), goalText(r).c_str(), r.met().c_str(), noise.c_str(),
                  r.note.c_str());
    }
  }
}

bool Table::allGoalsMet() const {
  for (const Section& section : sections_) {
    for (const TableRow& r : section.rows) {
      // A row without a goal or a figure does not count as a miss.
      if (r.met() == "NO") return false;
    }
  }
  return true;
}

}  // namespace bench
