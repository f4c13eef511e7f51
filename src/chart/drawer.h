// The chart drawer: a small program of its own (torvel-chart) that draws a
// chart handed to it on standard input. torvel-calc starts it only for
// --plot, so that cairo and the two dozen libraries cairo loads cost nothing
// at torvel-calc's every start, and torvel-calc stays as quick to start
// as the interactive program.
#pragma once

#include <chrono>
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
// cairo and its fonts while the table is still being computed. It runs in a
// process group of its own (a Ctrl-C reaches torvel-calc alone, which then
// ends it), with standard output on /dev/null and standard error on a pipe
// read here, and it ends by SIGTERM should this process die first.
class drawer_run {
 public:
  // chart_error when the drawer cannot be started. `path`, when given, is
  // where the chart is to go, which tells the drawer what to make ready
  // for it (a PNG's image); the chart handed over still names its own.
  explicit drawer_run(const std::string& program, const std::string& path = {});
  // A drawer still running (never handed a chart, or left by an error) is
  // ended with its process group.
  ~drawer_run();
  drawer_run(const drawer_run&) = delete;
  drawer_run& operator=(const drawer_run&) = delete;

  // Hands the chart over and waits for the drawer, at most
  // `drawer_patience(c)`. Returns once a whole chart is at `path`; otherwise
  // chart_error, one line with the cause: what the drawer said, or how it
  // ended (a signal, a status, silence, no chart at the path, no end in time).
  void draw(const chart& c, const std::string& path);

 private:
  void take_what_it_said();
  int wait_until(long long deadline_ms);
  void end_group();

  std::string program_;
  int pid_ = -1;
  int pipe_ = -1;
  int said_pipe_ = -1;
  std::string said_;
};

// How long a drawer may take from the hand-over to its end: 30 seconds and
// one more for every 100,000 points, or TORVEL_CHART_SECONDS when that
// holds a whole number of seconds above 0.
std::chrono::milliseconds drawer_patience(const chart& c);

// Ends the drawer under way and its group, if any: SIGTERM, so that it
// removes its temporary file, then SIGKILL after at most a second. For a
// signal's hand-over in torvel-calc: async-signal-safe.
void end_drawer_at_signal() noexcept;

// Starts the drawer and hands it the chart at once.
inline void draw_with(const std::string& program, const chart& c, const std::string& path) {
  drawer_run run(program, path);
  run.draw(c, path);
}

}  // namespace torvel::charts
