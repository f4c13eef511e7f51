// A line reduced per column as its rows come in.
#include <torvel/chart/column_reduce.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace torvel::charts {

namespace {

bool shown(const column_reducer::row& r) { return !std::isnan(r.y); }

}  // namespace

column_reducer::column_reducer(double origin, double width, std::size_t most_columns, double reach)
    : origin_(origin),
      width_(std::isfinite(width) && width > 0 ? width : 1),
      per_width_(1 / width_),
      most_columns_(std::max<std::size_t>(most_columns, 2)) {
  if (std::isfinite(reach)) double_width_for(reach);
  // Room for what a line of smooth figures keeps, at most.
  kept_.reserve(2 * most_columns_);
}

void column_reducer::double_width_for(double x) {
  while (column_of(x) >= most_columns_) {
    width_ *= 2;
    per_width_ = 1 / width_;
  }
}

// A column past the last one when x is beyond them; an x that is no finite
// number (or the origin that is none) stays in the open column. Multiplied
// by the width's inverse, which a division's wait on every row would cost
// twice over; as the width doubles its inverse halves exactly, so a column
// is always the two it was made of.
std::size_t column_reducer::column_of(double x) const {
  double at = (x - origin_) * per_width_;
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
  numbered r{{x, y}, rows_++};
  if (open_.active && column == column_ && is_shown == open_.shown) {
    open_.last = r;
    if (is_shown && y < open_.lowest.at.y) open_.lowest = r;
    if (is_shown && y > open_.highest.at.y) open_.highest = r;
    return;
  }
  bool new_column = !open_.active || column != column_;
  put_open_run(kept_);
  if (new_column) {
    column_ = column;
    column_start_ = kept_.size();
    runs_ = 0;
  }
  if (++runs_ > most_runs) thin_column();
  open_ = {true, is_shown, r, r, r, r};
}

// What the open run keeps, in its rows' order, once each: a shown run its
// first, last, lowest and highest row (the first of equals), a run left
// out its first and last.
void column_reducer::put_open_run(std::vector<row>& to) const {
  if (!open_.active) return;
  to.push_back(open_.first.at);
  if (open_.shown) {
    // The lowest and the highest come between the first and the last, in their order.
    const numbered* a = &open_.lowest;
    const numbered* b = &open_.highest;
    if (b->number < a->number) std::swap(a, b);
    if (a->number != open_.first.number) to.push_back(a->at);
    if (b->number != a->number && b->number != open_.first.number) to.push_back(b->at);
    if (open_.last.number != b->number && open_.last.number != open_.first.number) to.push_back(open_.last.at);
  } else if (open_.last.number != open_.first.number) {
    to.push_back(open_.last.at);
  }
}

std::vector<column_reducer::row> column_reducer::rows() const {
  std::vector<row> all = kept_;
  put_open_run(all);
  return all;
}

// Columns twice as wide until x is in one, and what is kept reduced again:
// the first, last, lowest and highest of a run in two columns are among
// those kept of its halves.
void column_reducer::widen(double x) {
  double_width_for(x);
  std::vector<row> before = rows();
  kept_.clear();
  open_ = {};
  column_ = column_start_ = runs_ = 0;
  for (const row& r : before) add(r.x, r.y);
}

// Too many runs in the open column as a new one begins: of the runs closed
// in it, the first and the last stay (they join the column before and the
// run beginning), and of those inside, the shown runs that hold the
// column's lowest and highest figure with the runs left out on either side
// of them, so that a break stays a break.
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
  runs_ = 1;  // the run beginning
  for (std::size_t i = column_start_; i < kept_.size(); ++i)
    if (i == column_start_ || shown(kept_[i]) != shown(kept_[i - 1])) ++runs_;
}

std::vector<point> column_reducer::points() const {
  std::vector<point> out;
  std::vector<row> kept = rows();
  out.reserve(kept.size());
  for (const row& r : kept) out.push_back({r.x, shown(r) ? std::optional<double>(r.y) : std::nullopt});
  return out;
}

}  // namespace torvel::charts
