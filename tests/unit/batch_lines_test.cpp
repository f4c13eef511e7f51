// The lines of torvel-calc --batch as JSON Lines: what RFC 8259 makes of an
// object, and the lines that are not JSON, refused as malformed.
#include <torvel/calc/batch_lines.h>

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace torvel::calc {
namespace {

TEST(batch_json_line, reads_each_member_as_json_has_it) {
  struct read {
    std::string_view line;
    json_members members;
  };
  const read cases[] = {
      {"{\"bore\": 4.030, \"stroke\":-0.5e+1,\"cylinders\":null}",
       {{"bore", "4.030"}, {"stroke", "-0.5e+1"}, {"cylinders", std::nullopt}}},
      // A CR is white space in JSON.
      {"{\"bore\":\r4\r}\r", {{"bore", "4"}}},
      // A character past U+FFFF is a surrogate pair, one character in UTF-8.
      {"{\"name\":\"\\ud83d\\ude97 \\u00b0\"}", {{"name", "\xF0\x9F\x9A\x97 \xC2\xB0"}}},
  };
  for (const read& c : cases) {
    auto got = read_json_line(c.line);
    ASSERT_TRUE(std::holds_alternative<json_members>(got)) << c.line << ": " << std::get<line_fault>(got).why;
    EXPECT_EQ(std::get<json_members>(got), c.members) << c.line;
  }
}

TEST(batch_json_line, refuses_a_line_that_is_not_json) {
  const std::string no_value = "an input's value is not a number, a string or null";
  const std::string half = "a \\u escape of half a surrogate pair";
  struct refused {
    std::string_view line;
    std::string why;
  };
  const refused cases[] = {
      {"{\"bore\":4.}", no_value},        {"{\"bore\":.5}", no_value},       {"{\"bore\":-}", no_value},
      {"{\"bore\":1e}", no_value},        {"{\"bore\":1e+}", no_value},      {"{\"bore\":-.5}", no_value},
      {"{\"bore\":4-3}", "not a JSON object of inputs: '}' expected"},
      {"{\"bore\":01}", "not a JSON object of inputs: '}' expected"},
      {"{\"name\":\"\\ud83d\"}", half},   {"{\"name\":\"\\ude97\"}", half},
      {"{\"name\":\"\\ud83d\\u0041\"}", half},
  };
  for (const refused& c : cases) {
    auto got = read_json_line(c.line);
    ASSERT_TRUE(std::holds_alternative<line_fault>(got)) << c.line;
    EXPECT_EQ(std::get<line_fault>(got).why, c.why) << c.line;
  }
}

}  // namespace
}  // namespace torvel::calc
