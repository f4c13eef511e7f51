/*
 * Turns drawn charts back into values a test can compare. An SVG's stroked paths become segments
 * and dots in the SVG's units, which the frame then maps to axis figures, with half a drawing step
 * as a measure of the rounding. PNG pixels are read one at a time and matched to a palette colour
 * within a tolerance. The remaining helpers run commands and gather their output, the calculator's
 * through files in a scratch folder that lasts as long as its object.
 */
#include "chart/drawn.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace torvel::charts::testing {

namespace {

// "stroke:rgb(12.2%,46.7%,70.6%)" in a style, as an index into the palette, or none.
std::optional<std::size_t> palette_index(const std::string& style) {
  std::size_t at = style.find("stroke:rgb(");
  if (at == std::string::npos) return std::nullopt;
  double r, g, b;
  if (std::sscanf(style.c_str() + at, "stroke:rgb(%lf%%,%lf%%,%lf%%)", &r, &g, &b) != 3) return std::nullopt;
  for (std::size_t i = 0; i < line_colours.size(); ++i) {
    const colour& c = line_colours[i];
    // The style holds percentages and the palette fractions, so 12.2 is compared as 0.122; the
    // tolerance absorbs the rounding of the printed figure.
    if (std::fabs(c.red - r / 100) < 0.006 && std::fabs(c.green - g / 100) < 0.006 && std::fabs(c.blue - b / 100) < 0.006)
      return i;
  }
  return std::nullopt;
}

// The value of `name="..."` in the element text, or none.
std::optional<std::string> attribute(std::string_view element, std::string_view name) {
  // The leading space keeps a short name such as `d` from matching the end of a longer one such as
  // `id`.
  std::string key = " " + std::string(name) + "=\"";
  std::size_t at = element.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  at += key.size();
  return std::string(element.substr(at, element.find('"', at) - at));
}

}  // namespace

std::map<std::size_t, drawn_line> drawn_lines(const std::string& svg) {
  std::map<std::size_t, drawn_line> lines;
  for (std::size_t at = svg.find("<path "); at != std::string::npos; at = svg.find("<path ", at + 1)) {
    std::string_view element(svg.data() + at, svg.find("/>", at) - at);
    std::optional<std::string> style = attribute(element, "style"), d = attribute(element, "d");
    if (!style || !d || style->find("fill:none") == std::string::npos) continue;  // text and fills
    std::optional<std::size_t> index = palette_index(*style);
    if (!index) continue;
    double a = 1, b = 0, c = 0, dd = 1, e = 0, f = 0;
    if (std::optional<std::string> matrix = attribute(element, "transform")) {
      if (std::sscanf(matrix->c_str(), "matrix(%lf,%lf,%lf,%lf,%lf,%lf)", &a, &b, &c, &dd, &e, &f) != 6)
        throw std::runtime_error("a transform other than a matrix: " + *matrix);
    }
    // SVG's matrix order: with matrix(1,0,0,-1,0,400), the point (10, 100) lands at (10, 300).
    auto place = [&](double x, double y) { return spot{a * x + c * y + e, b * x + dd * y + f}; };
    std::istringstream commands(*d);
    std::string op;
    spot now{0, 0};
    // Paths of one colour gather in one entry; each M resets `now`, so separate paths are not
    // joined.
    drawn_line& into = lines[*index];
    while (commands >> op) {
      double x, y;
      if (op == "M") {
        commands >> x >> y;
        now = place(x, y);
      } else if (op == "L") {
        commands >> x >> y;
        spot to = place(x, y);
        // Exact comparison works here because equal coordinates go through the same arithmetic in
        // `place`.
        if (to == now)
          into.dots.push_back(now);
        else
          into.segments.push_back({now, to});
        now = to;
      } else {
        // Throwing keeps a curve or a close from being dropped unnoticed from the lines compared.
        throw std::runtime_error("a line path holds a command other than M and L: " + op);
      }
    }
  }
  return lines;
}

spot figures_at(const frame& f, spot at, bool right_axis) {
  // The right axis's limits are optional, so ask for it only when the frame has one.
  double lo = right_axis ? *f.right_lowest : f.y_lowest, hi = right_axis ? *f.right_highest : f.y_highest;
  // SVG's y grows downwards, so the top is the highest figure: with top 50, height 400 and an axis
  // of 0 to 100, y 150 gives 75.
  return {f.x_lowest + (at.x - f.left) / f.width * (f.x_highest - f.x_lowest),
          hi - (at.y - f.top) / f.height * (hi - lo)};
}

spot half_drawing_step(const frame& f, bool right_axis) {
  double lo = right_axis ? *f.right_lowest : f.y_lowest, hi = right_axis ? *f.right_highest : f.y_highest;
  return {(f.x_highest - f.x_lowest) / f.width / 512, (hi - lo) / f.height / 512};
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

image read_png(const std::string& path) { return image(cairo_image_surface_create_from_png(path.c_str())); }

rgb pixel(cairo_surface_t* png, int x, int y) {
  // Cairo requires a flush before the pixel memory is read directly.
  cairo_surface_flush(png);
  // Rows are a stride apart, which may exceed four bytes times the width.
  const unsigned char* row = cairo_image_surface_get_data(png) + y * cairo_image_surface_get_stride(png);
  std::uint32_t p;
  std::memcpy(&p, row + 4 * x, sizeof p);
  return {static_cast<int>(p >> 16 & 0xff), static_cast<int>(p >> 8 & 0xff), static_cast<int>(p & 0xff)};
}

bool near(rgb p, colour c, int by) {
  // A wanted 0.122 becomes 31, so a `by` of 12 accepts 19 to 43.
  auto close = [by](int v, double want) { return std::abs(v - static_cast<int>(std::lround(want * 255))) <= by; };
  return close(p.red, c.red) && close(p.green, c.green) && close(p.blue, c.blue);
}

scratch_folder::scratch_folder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/chart-test-XXXXXX";
  // mkdtemp replaces the X's in place, so `pattern` then holds the real folder's name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder: " + pattern);
  folder_ = pattern;
}

scratch_folder::~scratch_folder() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

ran run_torvel_calc(const std::vector<std::string>& args, const scratch_folder& folder) {
  std::string command = TORVEL_CALC;
  for (const std::string& a : args) command += " '" + a + "'";
  std::string out = folder.path("out"), err = folder.path("err");
  int status = std::system((command + " >" + out + " 2>" + err).c_str());
  // A status of -1 means no normal exit; another run in the same folder overwrites both files.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file(out), read_file(err)};
}

std::string output_of(const std::string& command) {
  std::string out;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (p == nullptr) return "cannot run: " + command;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
  pclose(p);
  return out;
}

}  // namespace torvel::charts::testing
