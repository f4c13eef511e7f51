// A line reduced per column as its rows come in.
#include "chart/column_reduce.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace torvel::charts {

namespace {

bool shown(const column_reducer::row& r) { return !std::isnan(r.y); }

}  // namespace

column_reducer::column_reducer(double origin, double width, std::size_t most_columns)
    : origin_(origin),
      width_(std::isfinite(width) && width > 0 ? width : 1),
      most_columns_(std::max<std::size_t>(most_columns, 2)) {}

// A column past the last one when x is beyond them; an x that is no finite
// number (or the origin that is none) stays in the open column.
std::size_t column_reducer::column_of(double x) const {
  double at = (x - origin_) / width_;
  if (!std::isfinite(at)) return column_;
  if (!(at >= 0)) return 0;
  if (at >= static_cast<double>(most_columns_)) return most_columns_;
  return static_cast<std::size_t>(at);
}

void column_reducer::add(double x, double y) {
  std::size_t column = column_of(x);
  if (column >= most_columns_) {
    widen(x);
    column = column_of(x);
  }
  bool is_shown = !std::isnan(y);
  if (kept_.empty() || column != column_) {
    begin_column(column);
  } else if (is_shown != run_shown_) {
    run_start_ = kept_.size();
    ++runs_;
  }
  run_shown_ = is_shown;
  kept_.push_back({x, y});
  std::size_t run = kept_.size() - run_start_;
  if (run > 2) shorten_run();
  if (runs_ > most_runs) thin_column();
}

// Columns twice as wide until x is in one, and what is kept reduced again:
// the first, last, lowest and highest of a run in two columns are among
// those kept of its halves.
void column_reducer::widen(double x) {
  while (column_of(x) >= most_columns_) width_ *= 2;
  std::vector<row> before;
  before.swap(kept_);
  column_ = column_start_ = run_start_ = runs_ = 0;
  for (const row& r : before) add(r.x, r.y);
}

void column_reducer::begin_column(std::size_t column) {
  column_ = column;
  column_start_ = run_start_ = kept_.size();
  runs_ = 1;
}

// A row added to the open run: a shown run keeps its first, last, lowest
// and highest row (the first of equals), a run left out its first and last.
// What the run kept before holds its lowest and highest, so the new ones
// are among them and the new row.
void column_reducer::shorten_run() {
  auto first = kept_.begin() + static_cast<std::ptrdiff_t>(run_start_);
  if (!run_shown_) {
    kept_[run_start_ + 1] = kept_.back();
    kept_.resize(run_start_ + 2);
    return;
  }
  auto lowest = std::min_element(first, kept_.end(), [](const row& a, const row& b) { return a.y < b.y; });
  auto highest = std::max_element(first, kept_.end(), [](const row& a, const row& b) { return a.y < b.y; });
  std::size_t last = kept_.size() - 1, at = run_start_;
  for (std::size_t i = run_start_; i <= last; ++i) {
    auto it = kept_.begin() + static_cast<std::ptrdiff_t>(i);
    if (i == run_start_ || i == last || it == lowest || it == highest) kept_[at++] = kept_[i];
  }
  kept_.resize(at);
}

// Too many runs in the open column: the first and the last run stay (they
// join the neighbouring columns), and of those inside, the shown runs that
// hold the column's lowest and highest figure with the runs left out on
// either side of them, so that a break stays a break.
void column_reducer::thin_column() {
  struct run {
    std::size_t begin, end;
    bool is_shown;
  };
  std::vector<run> runs;
  for (std::size_t i = column_start_; i < kept_.size(); ++i) {
    if (runs.empty() || shown(kept_[i]) != runs.back().is_shown)
      runs.push_back({i, i, shown(kept_[i])});
    runs.back().end = i + 1;
  }
  std::optional<std::size_t> lowest, highest;
  double low = INFINITY, high = -INFINITY;
  for (std::size_t k = 1; k + 1 < runs.size(); ++k) {
    if (!runs[k].is_shown) continue;
    for (std::size_t i = runs[k].begin; i < runs[k].end; ++i) {
      if (kept_[i].y < low) low = kept_[i].y, lowest = k;
      if (kept_[i].y > high) high = kept_[i].y, highest = k;
    }
  }
  std::vector<bool> keep(runs.size(), false);
  keep.front() = keep.back() = true;
  for (std::optional<std::size_t> k : {lowest, highest})
    if (k) keep[*k - 1] = keep[*k] = keep[*k + 1] = true;
  if (runs.front().is_shown && runs.size() > 1) keep[1] = true;
  if (runs.back().is_shown && runs.size() > 1) keep[runs.size() - 2] = true;
  // Runs left out that come together keep the first and last row of them all.
  std::size_t at = column_start_;
  for (std::size_t k = 0; k < runs.size(); ++k) {
    if (!keep[k]) continue;
    for (std::size_t i = runs[k].begin; i < runs[k].end; ++i) {
      bool third_left_out = !runs[k].is_shown && at >= column_start_ + 2 && !shown(kept_[at - 1]) && !shown(kept_[at - 2]);
      kept_[third_left_out ? at - 1 : at++] = kept_[i];
    }
  }
  kept_.resize(at);
  find_last_run();
}

// The open column's runs and where its last one begins, after thinning.
void column_reducer::find_last_run() {
  runs_ = 0;
  run_start_ = column_start_;
  for (std::size_t i = column_start_; i < kept_.size(); ++i) {
    if (i == column_start_ || shown(kept_[i]) != shown(kept_[i - 1])) {
      ++runs_;
      run_start_ = i;
    }
  }
  if (!kept_.empty()) run_shown_ = shown(kept_.back());
}

std::vector<point> column_reducer::points() const {
  std::vector<point> out;
  out.reserve(kept_.size());
  for (const row& r : kept_) out.push_back({r.x, shown(r) ? std::optional<double>(r.y) : std::nullopt});
  return out;
}

}  // namespace torvel::charts
