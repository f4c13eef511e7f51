// The chart drawer: a small program of its own (torvel-chart) that draws a
// chart handed to it on standard input. torvel-calc starts it only for
// --plot, so that cairo and the two dozen libraries cairo loads cost nothing
// at torvel-calc's every start, and torvel-calc stays as quick to start
// as the interactive program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <torvel/chart/chart.h>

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

// The drawer at `program`, started ahead of its chart, so that it loads
// cairo and its fonts while the table is still being computed.
class drawer_run {
 public:
  // chart_error when the drawer cannot be started.
  explicit drawer_run(const std::string& program);
  // A drawer never handed a chart sees its input end at once, draws nothing
  // and is waited for.
  ~drawer_run();
  drawer_run(const drawer_run&) = delete;
  drawer_run& operator=(const drawer_run&) = delete;

  // Hands the chart over and waits for the drawer. True when the chart was
  // written; false when the drawer could not write it, having said why on
  // standard error itself. chart_error when the drawer ended other than by
  // reporting.
  bool draw(const chart& c, const std::string& path);

 private:
  int wait_for_drawer();

  std::string program_;
  int pid_ = -1;
  int pipe_ = -1;
};

// Starts the drawer and hands it the chart at once.
inline bool draw_with(const std::string& program, const chart& c, const std::string& path) {
  drawer_run run(program);
  return run.draw(c, path);
}

}  // namespace torvel::charts
