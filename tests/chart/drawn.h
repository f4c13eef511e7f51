// Reading charts back: the lines of an SVG by their colours, the pixels of a
// PNG, the pages of a PDF.
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <torvel/chart/chart.h>

namespace torvel::charts::testing {

struct spot {
  double x, y;
  bool operator==(const spot&) const = default;
};

// What a colour of the palette drew, in the SVG's own units: each straight
// segment from one point to the next, and each dot (a segment of no length).
struct drawn_line {
  std::vector<std::pair<spot, spot>> segments;
  std::vector<spot> dots;
};

// Every stroked path of a line colour, by its index in `line_colours`.
std::map<std::size_t, drawn_line> drawn_lines(const std::string& svg);

// A point of the SVG in the figures of the axes the frame gives.
spot figures_at(const frame& f, spot at, bool right_axis = false);
// Half of cairo's drawing step (1/256 of a unit), in the figures of each axis.
spot half_drawing_step(const frame& f, bool right_axis = false);

std::string read_file(const std::string& path);

struct surface_deleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using image = std::unique_ptr<cairo_surface_t, surface_deleter>;
// The decoded PNG; cairo's status says whether it could be read.
image read_png(const std::string& path);
// The pixel at (x, y) as 0-255 red, green and blue.
struct rgb {
  int red, green, blue;
};
rgb pixel(cairo_surface_t* png, int x, int y);
bool near(rgb p, colour c, int by = 12);

// A folder of its own under TMPDIR, removed with what it holds.
class scratch_folder {
 public:
  scratch_folder();
  ~scratch_folder();
  scratch_folder(const scratch_folder&) = delete;
  scratch_folder& operator=(const scratch_folder&) = delete;
  std::string path(const std::string& name) const { return folder_ + "/" + name; }

 private:
  std::string folder_;
};

// torvel-calc run with `args`: its status, standard output and error apart
// (kept in `folder`).
struct ran {
  int status;
  std::string out, err;
};
ran run_torvel_calc(const std::vector<std::string>& args, const scratch_folder& folder);

// What a command wrote on standard output and standard error together.
std::string output_of(const std::string& command);

}  // namespace torvel::charts::testing
