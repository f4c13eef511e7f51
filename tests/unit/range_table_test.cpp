// The common sweep: accumulated x, the allowance on HIGHEST, refused and stalled steps.
#include <torvel/kit/range_table.h>
#include <torvel/kit/streams.h>
#include <torvel/kit/text_sink.h>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace torvel {
namespace {

class captured_stream final : public out_stream {
 public:
  void write(std::string_view text) override { text_ += text; }
  std::string text_;
};

// The rows as the interactive program writes them, and the console's table
// messages held apart.
class table_sink final : public text_sink {
 public:
  void table_message(std::string_view line) override { messages += line; }
  std::string messages;
};

class sweep : public ::testing::Test {
 protected:
  void SetUp() override { set_range_stream(captured); }
  void TearDown() override { set_range_stream(result_stream()); }

  // The printed x of every row, with the header "H\n" first.
  std::vector<std::string> rows(stored lowest, stored highest, stored step) {
    captured.text_.clear();
    range r(lowest, with_allowance(highest), step);
    table_sink out;
    run_range(out, r, "H\n", [&out](stored x) { put_row(out, x, "%2.4f\n", x); });
    messages = out.messages;
    left_at = r.x;
    std::vector<std::string> lines;
    std::string& t = captured.text_;
    for (std::size_t at = 0; at < t.size();) {
      std::size_t end = t.find('\n', at);
      lines.push_back(t.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  }

  captured_stream captured;
  stored left_at;  // x as the last sweep left it
  std::string messages;  // the last sweep's table messages
};

TEST_F(sweep, the_allowance_lets_the_accumulated_last_row_appear) {
  auto lines = rows(1, 2, 0.1f);
  ASSERT_EQ(lines.size(), 1u + 11u);
  EXPECT_EQ(lines.front(), "H");
  EXPECT_EQ(lines[1], "1.0000");
  EXPECT_EQ(lines.back(), "2.0000");
}

TEST_F(sweep, rounding_errors_accumulate_as_they_would) {
  auto lines = rows(0, 100, 0.1f);
  ASSERT_EQ(lines.size(), 1u + 1001u);
  EXPECT_EQ(lines.back(), "99.9990");
}

TEST_F(sweep, from_2048_up_the_allowance_is_lost_but_whole_steps_end_on_highest) {
  EXPECT_EQ(with_allowance(3001), 3001.0f);
  auto lines = rows(1000, 7000, 500);
  ASSERT_EQ(lines.size(), 1u + 13u);
  EXPECT_EQ(lines.back(), "7000.0000");
}

TEST_F(sweep, equal_bounds_give_one_row_and_reversed_bounds_the_header_only) {
  EXPECT_EQ(rows(6, 6, 0.1f).size(), 2u);
  EXPECT_EQ(rows(6.2f, 5.7f, 0.1f), std::vector<std::string>{"H"});
  EXPECT_EQ(rows(6.2f, 5.7f, 0), std::vector<std::string>{"H"}) << "no step is needed for no rows";
}

TEST_F(sweep, a_step_that_cannot_advance_is_refused_before_the_header) {
  EXPECT_TRUE(rows(1, 2, 0).empty());
  EXPECT_EQ(messages, "Table refused: the step must be greater than 0.\n");
  EXPECT_TRUE(rows(1, 2, -0.5f).empty());
  EXPECT_EQ(messages, "Table refused: the step must be greater than 0.\n");
}

TEST_F(sweep, a_step_too_small_to_move_x_ends_the_sweep) {
  auto lines = rows(1e8f, 2e8f, 1);
  EXPECT_EQ(lines.size(), 2u) << "one row, then x + step == x";
  EXPECT_EQ(messages, "Table ended: the step is too small to move on from 1e+08.\n");
}

TEST_F(sweep, a_swept_figure_beyond_single_precision_ends_the_sweep) {
  auto lines = rows(3e38f, INFINITY, 2e38f);  // HIGHEST typed as 1e39
  EXPECT_EQ(lines.size(), 2u) << "one row, then x is inf";
  EXPECT_EQ(messages, "Table ended: the swept figure is beyond the range of single precision.\n");
}

// The sweep's x is the kept figure itself: it ends on the first value past
// HIGHEST, or where the sweep had to stop.
TEST_F(sweep, leaves_x_where_the_sweep_ended) {
  rows(1, 3, 1);
  EXPECT_EQ(left_at, 4.0f);
  rows(1, 2, 0.25f);
  EXPECT_EQ(left_at, 2.25f);
  rows(6.2f, 5.7f, 0.1f);
  EXPECT_EQ(left_at, 6.2f) << "no row, no step";
  rows(1, 2, 0);
  EXPECT_EQ(left_at, 1.0f) << "a refused step leaves LOWEST";
  rows(1e8f, 2e8f, 1);
  EXPECT_EQ(left_at, 1e8f) << "a stalled sweep stays where it stalled";
}

TEST_F(sweep, rows_beyond_single_precision_are_left_out_and_the_sweep_goes_on) {
  captured.text_.clear();
  range r(1, with_allowance(3), 1);
  table_sink out;
  run_range(out, r, "", [&out](stored x) {
    stored y = x == 2 ? stored(INFINITY) : x;
    put_row(out, x, "%1.1f\n", y);
  });
  EXPECT_EQ(captured.text_, "1.0\n3.0\n");
  EXPECT_EQ(out.messages, "Row for 2 left out: a figure is beyond the range of single precision.\n");
}

}  // namespace
}  // namespace torvel
