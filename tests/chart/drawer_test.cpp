// The chart drawer: a chart handed over whole and exactly, drawn by the
// drawer program, and every way the hand-over can fail.
#include <torvel/chart/drawer.h>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "chart/drawn.h"

namespace torvel::charts {
namespace {

using testing::scratch_folder;

// The chart gathers values that are easily lost on the way: missing figures, a NaN, a negative
// zero, a figure near a float's limit, and a set-up with an empty text and no lines. The loop
// makes 25 points, 1000 to 7000 in steps of 250, so the indices 3, 7 and 9 changed afterwards
// exist.
chart sample() {
  series speed{"speed", "MPH", {}};
  for (float rpm = 1000; rpm <= 7000; rpm += 250) speed.points.push_back({rpm, rpm / 47.3f});
  speed.points[3].y = std::nullopt;          // a row left out
  speed.points[7] = {NAN, std::nullopt};     // a row refused with no figure at all
  speed.points[9].y = 1.0000001192092896;    // a float's every bit
  series rpm{"rpm", "RPM", {{1, 2}, {-0.0, 3e38}}};
  return {"Speeds for an RPM range", "tire-diameter 28", {"rpm", "RPM"},
          {{"gear-ratio 3.73", {speed}}, {"gear-ratio 4.10", {speed, rpm}}, {"", {}}}};
}

TEST(chart_hand_over, every_figure_and_text_arrives_as_it_was) {
  chart c = sample();
  std::string bytes = encode(c, "out/chart.svg");
  std::optional<handed_chart> back = decode(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->path, "out/chart.svg");
  // A NaN x compares unequal to itself: compare it apart.
  EXPECT_TRUE(std::isnan(back->drawing.setups[0].lines[0].points[7].x));
  // The NaN is replaced in both charts, since a NaN left in would make == call equal charts
  // different. This comes after encode, so the bytes still carried the NaN.
  for (chart* each : {&c, &back->drawing})
    for (setup& s : each->setups)
      for (series& l : s.lines)
        for (point& p : l.points)
          if (std::isnan(p.x)) p.x = -1;
  EXPECT_EQ(back->drawing, c);
  // -0.0 == 0.0 holds, so the comparison above would not notice a lost sign.
  EXPECT_TRUE(std::signbit(back->drawing.setups[1].lines[1].points[1].x));
}

TEST(chart_hand_over, a_cut_or_padded_hand_over_is_no_chart) {
  std::string bytes = encode(sample(), "chart.png");
  // Lengths 0 to 200 are tried one by one, then every 97th, which still cuts at many places among
  // the points. The full length stays out of the loop, since those bytes do decode.
  for (std::size_t n = 0; n < bytes.size(); n += (n < 200 ? 1 : 97))
    EXPECT_FALSE(decode(std::string_view(bytes).substr(0, n))) << n << " bytes";
  EXPECT_FALSE(decode(bytes + '\0'));
  std::string other = bytes;
  other[0] = 'T';
  EXPECT_FALSE(decode(other));
  // A count larger than the bytes that follow is refused before anything is made of it.
  std::string huge = encode(chart{"t", "", {"x", ""}, {}}, "c.png");
  std::uint64_t many = ~std::uint64_t{0};
  // With no set-ups the encoding is taken to end in their 64-bit count, so writing over the last
  // eight bytes claims 2^64 - 1 set-ups with nothing behind them.
  std::memcpy(huge.data() + huge.size() - sizeof many, &many, sizeof many);
  EXPECT_FALSE(decode(huge));
}

// Standard error, where the drawer reports, kept in a file while `run` runs.
template <class Run>
std::string standard_error_of(const std::string& file, Run run) {
  // The swap is made on the descriptor, not on a C++ stream, so a program started by `run`
  // inherits it and its messages reach the file too. `saved` keeps the old standard error for the
  // second dup2.
  int saved = dup(STDERR_FILENO);
  int to = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(to, STDERR_FILENO);
  close(to);
  run();
  dup2(saved, STDERR_FILENO);
  close(saved);
  return testing::read_file(file);
}

// GoogleTest builds a new fixture for each test, so each has a scratch folder of its own and file
// names may repeat between tests.
class drawer : public ::testing::Test {
 protected:
  scratch_folder folder;
  const std::string program = TORVEL_CHART_DRAWER;
};

TEST_F(drawer, draws_the_chart_it_is_handed) {
  chart c = sample();
  std::string path = folder.path("by-drawer.svg");
  std::string said = standard_error_of(folder.path("err"), [&] { draw_with(program, c, path); });
  EXPECT_EQ(said, "");
  // The drawer's lines are those drawn here, point for point.
  std::string here = folder.path("here.svg");
  write_chart(c, here);
  auto by_drawer = testing::drawn_lines(testing::read_file(path)), by_us = testing::drawn_lines(testing::read_file(here));
  ASSERT_EQ(by_drawer.size(), 3u);
  for (auto& [colour, line] : by_us) {
    EXPECT_EQ(by_drawer[colour].segments, line.segments);
    EXPECT_EQ(by_drawer[colour].dots, line.dots);
  }
}

// The drawer's own line is the error, and nothing else is said.
TEST_F(drawer, a_chart_it_cannot_write_is_the_drawers_line) {
  std::string path = folder.path("no-folder/chart.png");
  std::string message = "no error";
  std::string said = standard_error_of(folder.path("err"), [&] {
    try {
      draw_with(program, sample(), path);
    } catch (const chart_error& e) {
      message = e.what();
    }
  });
  EXPECT_EQ(message, "cannot write the chart to " + path + ": No such file or directory");
  EXPECT_EQ(said, "");
}

TEST_F(drawer, a_drawer_that_cannot_start_or_fails_otherwise_is_an_error) {
  auto script = [&](const std::string& name, const std::string& body) {
    std::string p = folder.path(name);
    // The temporary stream closes the file at the end of this statement. A script still open for
    // writing can be refused as busy when it is started.
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    chmod(p.c_str(), 0755);
    return p;
  };
  struct failing {
    std::string drawer;
    std::string message;
  };
  const std::string missing = folder.path("no-drawer");
  // This script dies without reading its input, and the error must still name the signal. The next
  // one drains its input first, so its exit status is the only thing wrong.
  const std::string killed = script("killed", "kill -9 $$");
  const std::string odd = script("odd", "cat >/dev/null; exit 3");
  const failing cases[] = {
      {missing, "cannot start the chart drawer " + missing + ": No such file or directory"},
      {killed, "the chart drawer " + killed + " ended by signal 9 (Killed)"},
      {odd, "the chart drawer " + odd + " ended with status 3"},
  };
  for (const failing& f : cases) {
    std::string message = "no error";
    try {
      draw_with(f.drawer, sample(), folder.path("chart.png"));
    } catch (const chart_error& e) {
      message = e.what();
    }
    EXPECT_EQ(message, f.message);
  }
}

// Started ahead of a table that is then refused: no chart, and nothing said.
TEST_F(drawer, a_drawer_never_handed_a_chart_ends_quietly) {
  std::string said = standard_error_of(folder.path("err"), [&] { drawer_run started(program); });
  EXPECT_EQ(said, "");
}

TEST_F(drawer, bytes_that_are_no_chart_are_refused_by_the_drawer) {
  std::string input = folder.path("in"), err = folder.path("err");
  std::ofstream(input) << "no chart";
  int status = std::system((program + " <" + input + " 2>" + err).c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_EQ(testing::read_file(err), "the chart drawer was handed no whole chart\n");
}

}  // namespace
}  // namespace torvel::charts
