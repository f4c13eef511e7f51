// A line reduced per column: what is kept against every row, by an oracle
// that groups the rows itself; spikes, breaks and widening; the bound on what
// is kept; and a line drawn through what is kept against one drawn through
// every row, pixel by pixel.
#include <torvel/chart/column_reduce.h>

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace torvel::charts {
namespace {

using row = column_reducer::row;

bool shown(const row& r) { return !std::isnan(r.y); }

// What the reduction keeps, worked out from every row at the columns the
// reducer ended with: per column, each shown run's first, last, first
// lowest and first highest row, and each left-out run's first and last.
std::vector<row> kept_by_oracle(const std::vector<row>& rows, double origin, double width) {
  std::vector<row> kept;
  std::size_t i = 0;
  while (i < rows.size()) {
    // In columns of the width as the reducer finds them: by its inverse.
    auto column = [&](const row& r) { return std::floor((r.x - origin) * (1 / width)); };
    std::size_t end = i;
    while (end < rows.size() && column(rows[end]) == column(rows[i]) && shown(rows[end]) == shown(rows[i])) ++end;
    std::vector<std::size_t> keep = {i, end - 1};
    if (shown(rows[i])) {
      std::size_t low = i, high = i;
      for (std::size_t k = i; k < end; ++k) {
        if (rows[k].y < rows[low].y) low = k;
        if (rows[k].y > rows[high].y) high = k;
      }
      keep.push_back(low);
      keep.push_back(high);
    }
    std::sort(keep.begin(), keep.end());
    keep.erase(std::unique(keep.begin(), keep.end()), keep.end());
    for (std::size_t k : keep) kept.push_back(rows[k]);
    i = end;
  }
  return kept;
}

bool same_rows(const std::vector<row>& a, const std::vector<row>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const row& p, const row& q) {
           return p.x == q.x && (p.y == q.y || (std::isnan(p.y) && std::isnan(q.y)));
         });
}

// Rows of a sweep: x from `first` by `step` as single precision accumulates
// it, y a noisy wave with spikes, and runs of rows left out.
std::vector<row> sweep(std::size_t count, float first, float step, double gap_chance, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> unit(0, 1);
  std::vector<row> rows;
  float x = first;
  std::size_t gap_left = 0;
  for (std::size_t i = 0; i < count; ++i) {
    double y = std::sin(i * 0.0007) * 100 + unit(random) * 3;
    if (unit(random) < 1e-4) y += 500 * (unit(random) - 0.5);
    if (gap_left == 0 && unit(random) < gap_chance) gap_left = 1 + random() % 40;
    if (gap_left > 0) {
      --gap_left;
      y = NAN;
    }
    rows.push_back({x, y});
    x += step;
  }
  return rows;
}

struct reduce_case {
  const char* what;
  std::size_t rows;
  float first, step;
  double gap_chance;
  std::size_t most_columns;
};

TEST(column_reduce, keeps_per_column_what_the_rows_give) {
  const reduce_case cases[] = {
      {"fewer rows than columns: every row kept", 500, 1000, 0.5f, 0, 6400},
      {"widened many times", 1000000, 0, 1, 0, 6400},
      {"with rows left out", 300000, 1, 0.25f, 0.001, 6400},
      {"a step single precision rounds", 200000, 1e6f, 0.3f, 0.0005, 1000},
      {"few columns", 50000, -50, 0.01f, 0.0002, 7},
      {"one row", 1, 3, 1, 0, 6400},
      {"every row left out", 10000, 0, 1, 1, 100},
  };
  unsigned seed = 1;
  for (const reduce_case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<row> rows = sweep(c.rows, c.first, c.step, c.gap_chance, seed++);
    column_reducer reduced(c.first, c.step, c.most_columns);
    for (const row& r : rows) reduced.add(r.x, r.y);
    EXPECT_TRUE(same_rows(reduced.rows(), kept_by_oracle(rows, c.first, reduced.width())));
    // Between half the columns and all of them hold the rows.
    double columns = (rows.back().x - c.first) / reduced.width();
    EXPECT_LT(columns, static_cast<double>(c.most_columns));
    if (reduced.width() > c.step) {
      EXPECT_GE(columns, c.most_columns / 2.0 - 1);
    }
    if (c.rows <= c.most_columns) {
      EXPECT_TRUE(same_rows(reduced.rows(), rows));
    }
    // Told where the rows end, it starts as wide as they widen it, and keeps the same rows.
    column_reducer told(c.first, c.step, c.most_columns, rows.back().x);
    EXPECT_EQ(told.width(), reduced.width());
    for (const row& r : rows) told.add(r.x, r.y);
    EXPECT_EQ(told.width(), reduced.width());
    EXPECT_TRUE(same_rows(told.rows(), reduced.rows()));
  }
}

TEST(column_reduce, a_spike_is_kept_and_what_is_kept_is_bounded_by_the_columns) {
  column_reducer reduced(0, 1, 1000);
  for (int i = 0; i < 5000000; ++i) reduced.add(i, i == 3217001 ? 1e6 : i == 4000000 ? -1e6 : std::sin(i * 1e-5));
  const std::vector<row>& kept = reduced.rows();
  EXPECT_LE(kept.size(), 4u * 1000);
  auto at = [&](double x) { return std::find_if(kept.begin(), kept.end(), [x](const row& r) { return r.x == x; }); };
  ASSERT_NE(at(3217001), kept.end());
  EXPECT_EQ(at(3217001)->y, 1e6);
  ASSERT_NE(at(4000000), kept.end());
  EXPECT_EQ(at(4000000)->y, -1e6);
  EXPECT_EQ(kept.front().x, 0);
  EXPECT_EQ(kept.back().x, 4999999);
}

// Rows shown and left out in turn: what is kept stays bounded, keeps each
// column's lowest and highest figure, and joins no two rows that were not
// neighbours (x is the row's number here).
TEST(column_reduce, rows_shown_and_left_out_in_turn_stay_bounded_and_broken) {
  column_reducer reduced(0, 1, 100);
  std::mt19937 random(7);
  std::vector<row> rows;
  for (int i = 0; i < 2000000; ++i) rows.push_back({double(i), random() % 3 == 0 ? NAN : double(random() % 100000)});
  for (const row& r : rows) reduced.add(r.x, r.y);
  const std::vector<row>& kept = reduced.rows();
  EXPECT_LE(kept.size(), 100u * 4 * column_reducer::most_runs);
  std::vector<std::size_t> left_out_before(rows.size() + 1, 0);
  for (std::size_t i = 0; i < rows.size(); ++i) left_out_before[i + 1] = left_out_before[i] + (shown(rows[i]) ? 0 : 1);
  for (std::size_t i = 1; i < kept.size(); ++i) {
    auto from = static_cast<std::size_t>(kept[i - 1].x), to = static_cast<std::size_t>(kept[i].x);
    if (shown(kept[i]) && shown(kept[i - 1])) {
      EXPECT_EQ(left_out_before[to], left_out_before[from]) << to;
    }
  }
  auto column_of = [&](const row& r) { return static_cast<std::size_t>(r.x * (1 / reduced.width())); };
  std::size_t columns = column_of(rows.back()) + 1;
  std::vector<double> low(columns, INFINITY), high(columns, -INFINITY), kept_low = low, kept_high = high;
  for (const row& r : rows)
    if (shown(r)) low[column_of(r)] = std::min(low[column_of(r)], r.y), high[column_of(r)] = std::max(high[column_of(r)], r.y);
  for (const row& r : kept)
    if (shown(r))
      kept_low[column_of(r)] = std::min(kept_low[column_of(r)], r.y),
      kept_high[column_of(r)] = std::max(kept_high[column_of(r)], r.y);
  EXPECT_EQ(kept_low, low);
  EXPECT_EQ(kept_high, high);
}

// ---- Drawn --------------------------------------------------------------

struct surface_deleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

// The rows as the chart draws a line, in pixels: 3 wide, round ends and joins.
std::unique_ptr<cairo_surface_t, surface_deleter> drawn(const std::vector<row>& rows, int width, int height) {
  std::unique_ptr<cairo_surface_t, surface_deleter> image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  cairo_t* cr = cairo_create(image.get());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.122, 0.467, 0.706);
  cairo_set_line_width(cr, 3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  bool open = false;
  for (const row& r : rows) {
    if (!shown(r)) {
      open = false;
      continue;
    }
    if (open)
      cairo_line_to(cr, r.x, r.y);
    else
      cairo_move_to(cr, r.x, r.y);
    open = true;
  }
  cairo_stroke(cr);
  cairo_destroy(cr);
  cairo_surface_flush(image.get());
  return image;
}

// Drawn through what is kept per quarter of a pixel, as the drawer keeps
// it, a dense noisy line with spikes and breaks is the line drawn through
// every row but for the smoothing of its edge pixels: no pixel differs by
// more than about a fifth of the way from white to the line's colour (a
// pixel's column kept whole, differences reach twice that).
TEST(column_reduce, a_line_through_what_is_kept_draws_as_through_every_row) {
  const int width = 800, height = 400;
  std::vector<row> rows;
  std::mt19937 random(11);
  std::uniform_real_distribution<double> unit(0, 1);
  for (int i = 0; i < 120000; ++i) {
    double x = 10 + i * (width - 20) / 120000.0;
    double y = 200 + 120 * std::sin(i * 6e-5) + 15 * unit(random);
    if (i % 15000 == 123) y = 20;
    if (i % 21000 > 20700) y = NAN;
    rows.push_back({x, y});
  }
  column_reducer reduced(0, 1.0 / raster_columns_per_pixel, (width + 2) * raster_columns_per_pixel);
  for (const row& r : rows) reduced.add(r.x, r.y);
  ASSERT_LT(reduced.rows().size(), 4u * raster_columns_per_pixel * width);
  auto every = drawn(rows, width, height), kept = drawn(reduced.rows(), width, height);
  int stride = cairo_image_surface_get_stride(every.get());
  const unsigned char* a = cairo_image_surface_get_data(every.get());
  const unsigned char* b = cairo_image_surface_get_data(kept.get());
  int most = 0, inked = 0, differ = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint32_t p, q;
      std::memcpy(&p, a + y * stride + 4 * x, 4);
      std::memcpy(&q, b + y * stride + 4 * x, 4);
      if ((p & 0xffffff) != 0xffffff) ++inked;
      int d = 0;
      for (int shift : {0, 8, 16}) d = std::max(d, std::abs(int(p >> shift & 0xff) - int(q >> shift & 0xff)));
      most = std::max(most, d);
      if (d > 0) ++differ;
    }
  EXPECT_GT(inked, 20000);
  EXPECT_LE(most, 56) << differ << " pixels differ of " << inked << " inked";
}

}  // namespace
}  // namespace torvel::charts
