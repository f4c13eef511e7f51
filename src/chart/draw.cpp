// Charts drawn with cairo, written through a buffer of their own.
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>

#include <torvel/chart/chart.h>
#include <torvel/chart/column_reduce.h>
#include <torvel/chart/png_writer.h>
#include <torvel/platform/fd_io.h>
#include <torvel/platform/whole_file.h>

#if defined(__SANITIZE_ADDRESS__)
// fontconfig keeps what it found until the process ends, which the leak
// checker of a sanitized build would report at every exit.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace torvel::charts {

namespace {

// Everything is laid out on a canvas 1000 units high, scaled to the output.
constexpr double canvas_height = 1000;
constexpr double margin = 30;
constexpr double title_size = 34;
constexpr double subtitle_size = 22;
constexpr double label_size = 20;
constexpr double axis_name_size = 22;
constexpr double legend_row = 32;
constexpr double line_width = 3;
constexpr double dot_width = 12;
// Series with no more points than this show a dot at every point.
constexpr std::size_t dots_up_to = 40;
constexpr int most_x_intervals = 10;
constexpr int most_y_intervals = 8;

bool present(const point& p) { return std::isfinite(p.x) && p.y && std::isfinite(*p.y); }

// One line as drawn: its series, its legend text and the axis it is read on.
struct line {
  const series* figures;
  std::string legend;
  bool on_right;
  colour paint;
};

struct span {
  double lowest = INFINITY, highest = -INFINITY;
  void take(double v) {
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  bool empty() const { return !(lowest <= highest); }
};

std::string named(const std::string& name, const std::string& unit) {
  return unit.empty() ? name : name + " (" + unit + ")";
}

// The lines in drawing order; `units` gets the unit of each axis in use and
// `unit_count` how many there are.
std::vector<line> lines_of(const chart& c, std::string units[2], int& unit_count) {
  std::vector<line> lines;
  std::size_t count = 0;
  for (const setup& s : c.setups) count += s.lines.size();
  unit_count = 0;
  for (const setup& s : c.setups) {
    for (const series& l : s.lines) {
      int axis = 0;
      while (axis < unit_count && units[axis] != l.unit) ++axis;
      if (axis == unit_count) {
        if (unit_count == 2)
          throw chart_error("a chart has room for two units, one on each side, and its lines have more: " +
                            (units[0].empty() ? "none" : units[0]) + ", " +
                            (units[1].empty() ? "none" : units[1]) + " and " + (l.unit.empty() ? "none" : l.unit));
        units[unit_count++] = l.unit;
      }
      std::string legend = c.setups.size() == 1 ? l.name
                           : s.lines.size() == 1 ? s.label
                                                 : l.name + ", " + s.label;
      lines.push_back({&l, legend, axis == 1, line_colours[lines.size() % line_colours.size()]});
    }
  }
  if (count > 1 && unit_count == 2)
    for (line& l : lines)
      if (l.on_right) l.legend += " (right axis)";
  return lines;
}

std::string axis_title(const std::vector<line>& lines, bool right, const std::string& unit) {
  std::string names;
  for (const line& l : lines) {
    if (l.on_right != right) continue;
    bool seen = false;
    for (const line& m : lines) {
      if (&m == &l) break;
      if (m.on_right == right && m.figures->name == l.figures->name) seen = true;
    }
    if (seen) continue;
    if (!names.empty()) names += ", ";
    names += l.figures->name;
  }
  return named(names, unit);
}

void set_font(cairo_t* cr, double size_units, bool bold = false) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size_units);
}

double text_width(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

// A font no wider than `room` for the text: smaller where the text is long.
void fit_font(cairo_t* cr, const std::string& text, double size_units, double room, bool bold = false) {
  set_font(cr, size_units, bold);
  double w = text_width(cr, text);
  if (w > room && w > 0) set_font(cr, std::max(8.0, size_units * room / w), bold);
}

enum class align { left, centre, right };

void show(cairo_t* cr, const std::string& text, double x, double baseline, align a) {
  double w = text_width(cr, text);
  double at = a == align::left ? x : a == align::centre ? x - w / 2 : x - w;
  cairo_move_to(cr, at, baseline);
  cairo_show_text(cr, text.c_str());
}

void paint(cairo_t* cr, colour c) { cairo_set_source_rgb(cr, c.red, c.green, c.blue); }
void grey(cairo_t* cr, double level) { cairo_set_source_rgb(cr, level, level, level); }

struct legend_entry {
  const line* of;
  double width;
};

// The legend in rows that fit the canvas, each row centred; returns the
// height it took.
double draw_legend(cairo_t* cr, const std::vector<line>& lines, double canvas_width, double top) {
  set_font(cr, label_size);
  constexpr double swatch = 40, after_swatch = 10, between = 34;
  double room = canvas_width - 2 * margin;
  std::vector<std::vector<legend_entry>> rows(1);
  double used = 0;
  for (const line& l : lines) {
    double w = swatch + after_swatch + text_width(cr, l.legend);
    if (!rows.back().empty() && used + between + w > room) {
      rows.emplace_back();
      used = 0;
    }
    used += (rows.back().empty() ? 0 : between) + w;
    rows.back().push_back({&l, w});
  }
  double baseline = top + label_size;
  for (const auto& row : rows) {
    double total = -between;
    for (const legend_entry& e : row) total += between + e.width;
    double x = std::max(margin, (canvas_width - total) / 2);
    for (const legend_entry& e : row) {
      // A filled bar, so that only the plotted lines are stroked in the colours.
      paint(cr, e.of->paint);
      cairo_rectangle(cr, x, baseline - label_size * 0.35 - line_width, swatch, 2 * line_width);
      cairo_fill(cr);
      grey(cr, 0.1);
      show(cr, e.of->legend, x + swatch + after_swatch, baseline, align::left);
      x += e.width + between;
    }
    baseline += legend_row;
  }
  return rows.size() * legend_row;
}

struct mapping {
  double left, top, width, height;
  double x_lo, x_hi, y_lo, y_hi;
  double x(double v) const { return left + (v - x_lo) / (x_hi - x_lo) * width; }
  double y(double v) const { return top + (y_hi - v) / (y_hi - y_lo) * height; }
};

// How a line's points become a path. An SVG holds every point as a segment
// of its own, so that each row can be read back from the file even where
// three lie in a straight line (cairo merges such segments of one path). A
// PDF holds them as one path a run, every point where cairo keeps it. A PNG
// is drawn through the points that make a difference to its pixels: a point
// within `raster_tolerance` of the line through its neighbours is passed
// over, the tolerance cairo itself flattens curves to.
enum class path_kind { segments, polyline, raster };
constexpr double raster_tolerance = 0.07;

struct device_point {
  double x, y;
};

// A run of points with no row left out, as a path of the kind asked.
void trace_run(cairo_t* cr, const std::vector<device_point>& run, path_kind kind) {
  if (run.size() < 2) return;
  if (kind == path_kind::segments) {
    for (std::size_t i = 0; i + 1 < run.size(); ++i) {
      cairo_move_to(cr, run[i].x, run[i].y);
      cairo_line_to(cr, run[i + 1].x, run[i + 1].y);
    }
    return;
  }
  cairo_move_to(cr, run[0].x, run[0].y);
  if (kind == path_kind::polyline) {
    for (std::size_t i = 1; i < run.size(); ++i) cairo_line_to(cr, run[i].x, run[i].y);
    return;
  }
  // From the last point drawn, A: the first point farther than the tolerance
  // gives the direction; the points after it are passed over while they stay
  // within the tolerance of that line and do not turn back along it. The
  // last of them is drawn and becomes A. A point passed over is then within
  // about 1.4 times the tolerance of the segment drawn.
  const double t = raster_tolerance;
  std::size_t a = 0, n = run.size();
  while (a + 1 < n) {
    std::size_t k = a + 1;
    auto far_from_a = [&](std::size_t i) { return std::hypot(run[i].x - run[a].x, run[i].y - run[a].y) > t; };
    while (k + 1 < n && !far_from_a(k)) ++k;
    double dx = run[k].x - run[a].x, dy = run[k].y - run[a].y, length = std::hypot(dx, dy);
    std::size_t m = k + 1;
    if (length > 0) {
      dx /= length;
      dy /= length;
      double furthest = length;
      for (; m < n; ++m) {
        double px = run[m].x - run[a].x, py = run[m].y - run[a].y;
        double along = px * dx + py * dy, across = std::fabs(px * dy - py * dx);
        if (across > t || along < furthest - t) break;
        furthest = std::max(furthest, along);
      }
    }
    a = m - 1;
    cairo_line_to(cr, run[a].x, run[a].y);
  }
}

// One line's figures: a straight line from each present point to the next,
// a break wherever a row is left out, and dots where a point stands alone
// (or at every point of a short table). The points are first reduced per
// column (`column` wide in the canvas's units: a quarter of a pixel of the
// PNG, a pixel of the SVG, a point of the PDF), so that a line of any
// length costs what its picture does; the line through what is kept covers
// each column as the line through every point would.
void draw_line(cairo_t* cr, const line& l, const mapping& m, path_kind kind, double column) {
  const std::vector<point>& pts = l.figures->points;
  std::size_t shown = static_cast<std::size_t>(std::count_if(pts.begin(), pts.end(), present));
  bool every_dot = shown <= dots_up_to;
  column_reducer reduced(0, column, static_cast<std::size_t>(std::ceil((m.left + m.width) / column)) + 2);
  for (const point& p : pts) reduced.add(m.x(p.x), present(p) ? m.y(*p.y) : NAN);
  std::vector<column_reducer::row> kept = reduced.rows();

  auto is_shown = [&kept](std::size_t i) { return !std::isnan(kept[i].y); };
  paint(cr, l.paint);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, line_width);
  std::vector<device_point> run;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (!is_shown(i)) {
      trace_run(cr, run, kind);
      run.clear();
      continue;
    }
    run.push_back({kept[i].x, kept[i].y});
  }
  trace_run(cr, run, kind);
  cairo_stroke(cr);

  // A dot is a segment of no length with round ends, centred on its point.
  cairo_set_line_width(cr, dot_width);
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (!is_shown(i)) continue;
    bool alone = (i == 0 || !is_shown(i - 1)) && (i + 1 == kept.size() || !is_shown(i + 1));
    if (!alone && !every_dot) continue;
    cairo_move_to(cr, kept[i].x, kept[i].y);
    cairo_line_to(cr, kept[i].x, kept[i].y);
  }
  cairo_stroke(cr);
}

// The same text widths on every surface, so that a layout is the same in
// every format.
void unhinted_text(cairo_t* cr) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
}

// `blank`: the surface is white already, and is not painted again.
frame draw(cairo_t* cr, const chart& c, size device, path_kind kind, bool blank) {
  double scale = device.height / canvas_height;
  double canvas_width = device.width / scale;
  cairo_scale(cr, scale, scale);
  unhinted_text(cr);

  std::string units[2];
  int unit_count;
  std::vector<line> lines = lines_of(c, units, unit_count);
  span xs, left_ys, right_ys;
  for (const line& l : lines) {
    for (const point& p : l.figures->points) {
      if (std::isfinite(p.x)) xs.take(p.x);
      if (present(p)) (l.on_right ? right_ys : left_ys).take(*p.y);
    }
  }
  bool anything = !left_ys.empty() || !right_ys.empty();
  bool two_axes = unit_count == 2;
  auto ticks_for = [](const span& s, int most) {
    return s.empty() ? choose_ticks(0, 1, most) : choose_ticks(s.lowest, s.highest, most);
  };
  ticks x_ticks = ticks_for(xs, most_x_intervals);
  ticks y_ticks = ticks_for(left_ys, most_y_intervals);
  ticks r_ticks = ticks_for(right_ys, most_y_intervals);

  if (!blank) {
    grey(cr, 1);
    cairo_paint(cr);
  }

  // Title, subtitle and legend from the top.
  double room = canvas_width - 2 * margin;
  grey(cr, 0.05);
  fit_font(cr, c.title, title_size, room, true);
  show(cr, c.title, canvas_width / 2, margin + title_size, align::centre);
  double below = margin + title_size + 12;
  if (!c.subtitle.empty()) {
    grey(cr, 0.3);
    fit_font(cr, c.subtitle, subtitle_size, room);
    show(cr, c.subtitle, canvas_width / 2, below + subtitle_size, align::centre);
    below += subtitle_size + 12;
  }
  if (lines.size() > 1) below += draw_legend(cr, lines, canvas_width, below) + 4;

  // The plot area: room for the tick labels and the axis names round it.
  set_font(cr, label_size);
  auto widest = [cr](const ticks& t) {
    double w = 0;
    for (double v : t.values) w = std::max(w, text_width(cr, tick_label(t, v)));
    return w;
  };
  double tick_length = 8, gap = 8;
  double left = margin + axis_name_size + 14 + widest(y_ticks) + gap + tick_length;
  double last_x_label = text_width(cr, tick_label(x_ticks, x_ticks.highest)) / 2 + 10;
  double right = two_axes ? margin + axis_name_size + 14 + widest(r_ticks) + gap + tick_length
                          : std::max(50.0, last_x_label);
  double top = below + label_size;
  double bottom = canvas_height - margin - axis_name_size - 16 - label_size - gap - tick_length;
  mapping m{left, top, canvas_width - right - left, bottom - top,
            x_ticks.lowest, x_ticks.highest, y_ticks.lowest, y_ticks.highest};
  mapping r = m;
  r.y_lo = r_ticks.lowest;
  r.y_hi = r_ticks.highest;

  // The light grid and the frame.
  cairo_set_line_width(cr, 1);
  grey(cr, 0.87);
  for (double v : x_ticks.values) {
    cairo_move_to(cr, m.x(v), m.top);
    cairo_line_to(cr, m.x(v), m.top + m.height);
  }
  for (double v : y_ticks.values) {
    cairo_move_to(cr, m.left, m.y(v));
    cairo_line_to(cr, m.left + m.width, m.y(v));
  }
  cairo_stroke(cr);
  grey(cr, 0.35);
  cairo_set_line_width(cr, 1.5);
  cairo_rectangle(cr, m.left, m.top, m.width, m.height);
  cairo_stroke(cr);

  // Ticks, their labels and the axis names.
  grey(cr, 0.15);
  set_font(cr, label_size);
  cairo_set_line_width(cr, 1.5);
  for (double v : x_ticks.values) {
    cairo_move_to(cr, m.x(v), bottom);
    cairo_line_to(cr, m.x(v), bottom + tick_length);
    cairo_stroke(cr);
    show(cr, tick_label(x_ticks, v), m.x(v), bottom + tick_length + gap + label_size * 0.75, align::centre);
  }
  auto y_axis = [&](const ticks& t, const mapping& on, bool at_right) {
    double edge = at_right ? on.left + on.width : on.left;
    double out = at_right ? tick_length : -tick_length;
    for (double v : t.values) {
      cairo_move_to(cr, edge, on.y(v));
      cairo_line_to(cr, edge + out, on.y(v));
      cairo_stroke(cr);
      show(cr, tick_label(t, v), edge + out + (at_right ? gap : -gap), on.y(v) + label_size * 0.36,
           at_right ? align::left : align::right);
    }
  };
  y_axis(y_ticks, m, false);
  if (two_axes) y_axis(r_ticks, r, true);

  grey(cr, 0.05);
  std::string x_title = named(c.x.name, c.x.unit);
  fit_font(cr, x_title, axis_name_size, m.width);
  show(cr, x_title, m.left + m.width / 2, canvas_height - margin, align::centre);
  auto rotated = [&](const std::string& text, double x, double angle) {
    fit_font(cr, text, axis_name_size, m.height);
    cairo_save(cr);
    cairo_translate(cr, x, m.top + m.height / 2);
    cairo_rotate(cr, angle);
    show(cr, text, 0, 0, align::centre);
    cairo_restore(cr);
  };
  rotated(c.y_name.empty() ? axis_title(lines, false, units[0]) : named(c.y_name, units[0]), margin + axis_name_size * 0.8, -std::numbers::pi / 2);
  if (two_axes) rotated(axis_title(lines, true, units[1]), canvas_width - margin - axis_name_size * 0.8, std::numbers::pi / 2);

  double column = 1 / (scale * (kind == path_kind::raster ? raster_columns_per_pixel : 1));
  for (const line& l : lines) draw_line(cr, l, l.on_right ? r : m, kind, column);

  if (!anything) {
    grey(cr, 0.4);
    set_font(cr, subtitle_size);
    show(cr, xs.empty() ? "The table has no rows." : "Every row of the table was left out.",
         m.left + m.width / 2, m.top + m.height / 2, align::centre);
  }

  frame f{m.left * scale, m.top * scale, m.width * scale, m.height * scale,
          m.x_lo, m.x_hi, m.y_lo, m.y_hi, std::nullopt, std::nullopt};
  if (two_axes) {
    f.right_lowest = r.y_lo;
    f.right_highest = r.y_hi;
  }
  return f;
}

// ---- Writing ------------------------------------------------------------

// The file the chart goes to, written whole (platform/whole_file.h) through
// a buffer: cairo's small writes are gathered into large ones. Until it is
// closed the path keeps what it held; on any failure the temporary file goes.
class output_file {
 public:
  explicit output_file(const std::string& path) : path_(path), file_(path) {
    fd_ = file_.open();
    if (fd_ < 0) fail(errno);
    buffer_.reserve(buffer_size);
  }
  output_file(const output_file&) = delete;
  output_file& operator=(const output_file&) = delete;

  static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<output_file*>(closure);
    if (out->error_ != 0) return CAIRO_STATUS_WRITE_ERROR;
    out->buffer_.append(reinterpret_cast<const char*>(data), length);
    if (out->buffer_.size() >= buffer_size) out->send();
    return out->error_ != 0 ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
  }

  // After cairo is done: a write that failed, or the file's closing.
  void check(cairo_status_t status) {
    if (error_ != 0) fail(error_);
    if (status != CAIRO_STATUS_SUCCESS)
      throw chart_error("cannot draw the chart for " + path_ + ": " + cairo_status_to_string(status));
  }
  void close() {
    send();
    if (error_ != 0) fail(error_);
    if (int cause = file_.commit(); cause != 0) fail(cause);
  }

 private:
  static constexpr std::size_t buffer_size = 1 << 16;

  void send() {
    std::string_view rest = buffer_;
    while (!rest.empty() && error_ == 0) {
      ssize_t n = write_some(fd_, rest);
      if (n <= 0) {
        error_ = n < 0 ? errno : EIO;
        break;
      }
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
    buffer_.clear();
  }

  [[noreturn]] void fail(int cause) const {
    throw chart_error("cannot write the chart to " + path_ + ": " + std::strerror(cause));
  }

  std::string path_;
  whole_file file_;
  int fd_ = -1;
  std::string buffer_;
  int error_ = 0;
};

// The PNG through the chart's own writer (chart/png_writer.h), its bands
// compressed at once; the cause of a failed write is kept by `out`.
bool encode_png(cairo_surface_t* image, output_file* out) { return write_png(image, output_file::write, out); }

struct surface_deleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct context_deleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using surface_ptr = std::unique_ptr<cairo_surface_t, surface_deleter>;
using context_ptr = std::unique_ptr<cairo_t, context_deleter>;

frame draw_on(cairo_surface_t* surface, const chart& c, size device, path_kind kind, bool blank = false) {
  context_ptr cr(cairo_create(surface));
  frame f = draw(cr.get(), c, device, kind, blank);
  if (cairo_status_t s = cairo_status(cr.get()); s != CAIRO_STATUS_SUCCESS)
    throw chart_error(std::string("cannot draw the chart: ") + cairo_status_to_string(s));
  return f;
}

}  // namespace

namespace {

// A PNG's image made ahead of its chart, its pages already touched and
// painted white.
surface_ptr prepared_image;

struct png_surface {
  surface_ptr image;
  bool blank;
};

png_surface png_image(size device) {
  int width = static_cast<int>(device.width), height = static_cast<int>(device.height);
  if (prepared_image && cairo_image_surface_get_width(prepared_image.get()) == width &&
      cairo_image_surface_get_height(prepared_image.get()) == height)
    return {std::move(prepared_image), true};
  return {surface_ptr(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)), false};
}

}  // namespace

// What a chart costs before its first figure, done while the table is still
// being computed: the fonts, and the glyphs of the tick labels, which every
// chart has, drawn once at a PNG's scale. Drawing every glyph of every size
// here kept the drawer busy past the end of a 100,000-row table, and so
// held its chart back.
void prepare_fonts() {
  size device = size_of(format::png);
  double scale = device.height / canvas_height;
  // Room for the labels' glyphs, which are drawn only where they fall on it.
  surface_ptr scratch(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(300 * scale),
                                                 static_cast<int>(2 * label_size * scale)));
  context_ptr cr(cairo_create(scratch.get()));
  cairo_scale(cr.get(), scale, scale);
  unhinted_text(cr.get());
  set_font(cr.get(), title_size, true);
  text_width(cr.get(), "0");
  set_font(cr.get(), label_size);
  text_width(cr.get(), "0");
  cairo_move_to(cr.get(), 0, 1.5 * label_size);
  cairo_show_text(cr.get(), "0123456789.-+e");
}

// The image's memory asked for with its pages all at once (MAP_POPULATE):
// taken a page at a time as the first drawing touched them, they cost twice
// as long. It is painted white here, as every chart begins, so that the
// chart need not; the mapping goes with the surface. Not in huge pages:
// on a virtual machine that hands free memory back to its host, a 2 MiB
// page comes back a page fault of the host's at a time, more than twice as slow as
// the small pages, which the kernel takes from memory used lately.
void prepare_png_image() {
  size device = size_of(format::png);
  int width = static_cast<int>(device.width), height = static_cast<int>(device.height);
  int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
  struct mapping {
    void* at;
    std::size_t bytes;
  };
  auto pixels = std::make_unique<mapping>();
  pixels->bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  pixels->at = ::mmap(nullptr, pixels->bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (pixels->at == MAP_FAILED) return;
  auto unmap = [](void* p) {
    std::unique_ptr<mapping> m(static_cast<mapping*>(p));
    ::munmap(m->at, m->bytes);
  };
  surface_ptr image(cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels->at), CAIRO_FORMAT_RGB24,
                                                        width, height, stride));
  static cairo_user_data_key_t key;
  if (cairo_surface_set_user_data(image.get(), &key, pixels.get(), unmap) != CAIRO_STATUS_SUCCESS) {
    unmap(pixels.release());
    return;
  }
  pixels.release();
  context_ptr cr(cairo_create(image.get()));
  grey(cr.get(), 1);
  cairo_paint(cr.get());
  if (cairo_status(cr.get()) == CAIRO_STATUS_SUCCESS) prepared_image = std::move(image);
}

frame write_chart(const chart& c, const std::string& path) {
  std::optional<format> f = format_for(path);
  if (!f) throw chart_error("cannot tell the chart's format from " + path + ": name the file " +
                            std::string(format_choices));
  size device = size_of(*f);
  output_file out(path);
  frame drawn;
  // Given back only once the file is closed, after the chart's end.
  surface_ptr image;
  switch (*f) {
    case format::png: {
      png_surface png = png_image(device);
      image = std::move(png.image);
      drawn = draw_on(image.get(), c, device, path_kind::raster, png.blank);
      bool written = encode_png(image.get(), &out);
      out.check(written ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR);
      break;
    }
    case format::svg: {
      surface_ptr svg(cairo_svg_surface_create_for_stream(output_file::write, &out, device.width, device.height));
      cairo_svg_surface_set_document_unit(svg.get(), CAIRO_SVG_UNIT_PX);
      drawn = draw_on(svg.get(), c, device, path_kind::segments);
      cairo_surface_finish(svg.get());
      out.check(cairo_surface_status(svg.get()));
      break;
    }
    case format::pdf: {
      surface_ptr pdf(cairo_pdf_surface_create_for_stream(output_file::write, &out, device.width, device.height));
      cairo_pdf_surface_set_metadata(pdf.get(), CAIRO_PDF_METADATA_TITLE, c.title.c_str());
      drawn = draw_on(pdf.get(), c, device, path_kind::polyline);
      cairo_surface_finish(pdf.get());
      out.check(cairo_surface_status(pdf.get()));
      break;
    }
  }
  out.close();
  return drawn;
}

}  // namespace torvel::charts
