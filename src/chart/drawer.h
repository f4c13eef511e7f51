// The chart drawer: a small program of its own (torvel-chart) that draws a
// chart handed to it on standard input. torvel-calc starts it only for
// --plot, so that cairo and the two dozen libraries cairo loads cost nothing
// at torvel-calc's every start, and torvel-calc stays as quick to start
// as the interactive program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chart/chart.h"

namespace torvel::charts {

// The bytes that hand a chart and the file it goes to to the drawer: every
// figure exactly, in the machine's own byte order (the drawer is built and
// installed with torvel-calc).
std::string encode(const chart& c, std::string_view path);

struct handed_chart {
  chart drawing;
  std::string path;
};
// None when the bytes are not a whole chart.
std::optional<handed_chart> decode(std::string_view bytes);

// The drawer's own place: beside the running program in a build folder, or
// in libexec/torvel beside its bin folder once installed; chart_error when
// it is in neither.
std::string drawer_path();

// Draws the chart into `path` through the drawer at `drawer`. True when the
// chart was written; false when the drawer could not write it, having said
// why on standard error itself. chart_error when the drawer could not be
// started or ended other than by reporting.
bool draw_with(const std::string& drawer, const chart& c, const std::string& path);

}  // namespace torvel::charts
