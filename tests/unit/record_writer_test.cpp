// The one record writer's escaping of words: JSON escapes every control
// character as RFC 8259 asks, CSV quotes as RFC 4180 does, TSV writes the
// backslash escapes its readers take.
#include <torvel/calc/data_sinks.h>

#include <gtest/gtest.h>

#include <string>

namespace torvel::calc {
namespace {

struct escaped {
  std::string words;
  std::string json;
  std::string csv;
  std::string tsv;
};

TEST(record_writer, escapes_words_as_each_format_asks) {
  const escaped cases[] = {
      {"plain words", "\"plain words\"", "plain words", "plain words"},
      {"a \"quote\" and \\", "\"a \\\"quote\\\" and \\\\\"", "\"a \"\"quote\"\" and \\\"", "a \"quote\" and \\\\"},
      {"one, two", "\"one, two\"", "\"one, two\"", "one, two"},
      {"line\nend", "\"line\\nend\"", "\"line\nend\"", "line\\nend"},
      {"cr\rtab\t", "\"cr\\rtab\\t\"", "\"cr\rtab\t\"", "cr\\rtab\\t"},
      {"\b\f", "\"\\b\\f\"", "\b\f", "\b\f"},
      {std::string("nul\0", 4) + "\x01\x1f\x7f", "\"nul\\u0000\\u0001\\u001f\\u007f\"",
       std::string("nul\0", 4) + "\x01\x1f\x7f", std::string("nul\0", 4) + "\x01\x1f\x7f"},
      {"", "\"\"", "", ""},
  };
  for (const escaped& c : cases) {
    SCOPED_TRACE(c.json);
    std::string json, csv, tsv;
    append_json_string(json, c.words);
    append_field(csv, c.words, output_format::csv);
    append_field(tsv, c.words, output_format::tsv);
    EXPECT_EQ(json, c.json);
    EXPECT_EQ(csv, c.csv);
    EXPECT_EQ(tsv, c.tsv);
  }
}

TEST(record_writer, writes_a_double_figure_that_rounds_to_zero_without_its_sign) {
  const struct {
    double value;
    int digits;
    const char* written;
  } cases[] = {{-0.0004, 3, "0.000"}, {-0.0, 0, "0"}, {-0.6, 0, "-1"}, {1.25, 1, "1.2"}, {-12.345, 2, "-12.35"}};
  for (const auto& c : cases) {
    std::string text;
    append_real(text, c.value, c.digits);
    EXPECT_EQ(text, c.written) << c.value;
  }
}

}  // namespace
}  // namespace torvel::calc
