// Set-ups read from TOML: each value as it would be typed, the set-up's
// name, and the files refused with the line at fault.
#include <torvel/kit/setup_file.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <torvel/geometry/compression_ratio.h>
#include <torvel/kit/number_input.h>

namespace torvel {
namespace {

// Feeds set-up texts and files to the reader and checks both outcomes of the variant it returns: a
// setup with its values in order, or a setup_problem with a line and a cause. The helpers read and
// refused unwrap the outcome a test expects. On the other outcome they record a failure and return
// an empty object, so the test carries on and must assert the number of values before indexing
// them. Later tests match input names against a calculation and read real files from a temporary
// folder.
setup read(std::string_view text) {
  auto r = read_setup(text, "car.toml");
  if (auto* p = std::get_if<setup_problem>(&r)) ADD_FAILURE() << "line " << p->line << ": " << p->cause;
  return std::holds_alternative<setup>(r) ? std::get<setup>(r) : setup{};
}

// The text is printed on failure because the callers loop over many cases. The check before
// std::get matters: std::get throws on the wrong alternative.
setup_problem refused(std::string_view text) {
  auto r = read_setup(text, "car.toml");
  EXPECT_TRUE(std::holds_alternative<setup_problem>(r)) << text;
  return std::holds_alternative<setup_problem>(r) ? std::get<setup_problem>(r) : setup_problem{};
}

TEST(setup_file, gives_each_value_as_typed_in_the_order_of_the_file) {
  setup s = read(
      "name = \"drag car, 3.73\"\n"
      "stroke = 3.48\n"
      "bore = \"4.030in\"\n"
      "# a comment\n"
      "cylinders = 8\n"
      "tire-diameter = '275/40R17'\n"
      "gears = [2.97, 2.07, 1.43, 1.00, 0.84]\n"
      "temperature = [\"50F\", \"100F\"]\n");
  ASSERT_TRUE(s.name);
  EXPECT_EQ(*s.name, "drag car, 3.73");
  struct expected {
    const char *input, *text;
    long line;
  };
  const expected values[] = {{"stroke", "3.48", 2},          {"bore", "4.030in", 3},
                             {"cylinders", "8", 5},          {"tire-diameter", "275/40R17", 6},
                             {"gears", "2.97,2.07,1.43,1,0.84", 7}, {"temperature", "50F,100F", 8}};
  // Stops here on a wrong count, since the loop below indexes both arrays by the size of s.values.
  ASSERT_EQ(s.values.size(), std::size(values));
  for (std::size_t i = 0; i < s.values.size(); ++i) {
    EXPECT_EQ(s.values[i].input, values[i].input);
    EXPECT_EQ(s.values[i].text, values[i].text);
    EXPECT_EQ(s.values[i].line, values[i].line) << values[i].input;
  }
  EXPECT_FALSE(read("bore = 4\n").name);
}

// A number written in the file stores, through its text, as the same number
// typed at the prompt: the text is the shortest that reads back to its double.
TEST(setup_file, keeps_a_number_as_the_prompt_would_store_it) {
  // The long decimal lies just above the midpoint between 1 and the next float, and its nearest
  // double is that midpoint exactly, so an extra or missing rounding through double could change
  // the float. 3.4028235e38 rounds to the greatest float.
  for (std::string_view written : {"4.325", "1.00000005960464477539062501", "0.1", "1e-7", "3.4028235e38", "-0.0"}) {
    setup s = read("x = " + std::string(written) + "\n");
    ASSERT_EQ(s.values.size(), 1u);
    stored from_file, typed;
    // The scan must consume the whole text; stopping early would compare only part of the number.
    ASSERT_EQ(scan_whole_float(s.values[0].text, from_file), s.values[0].text.size()) << s.values[0].text;
    ASSERT_GT(scan_whole_float(written, typed), 0u);
    EXPECT_EQ(from_file.value(), typed.value()) << written;
    // -0.0 and 0.0 compare equal, so only the sign bit shows whether the minus survived.
    EXPECT_EQ(std::signbit(from_file.value()), std::signbit(typed.value())) << written;
  }
}

TEST(setup_file, refuses_what_is_no_set_up_naming_the_line) {
  struct bad {
    std::string_view text;
    long line;
    std::string_view cause_begins;
  };
  const bad cases[] = {
      {"bore = 4\nstroke 3.48\n", 2, "is not TOML: "},
      {"bore = 4\nbore = 5\n", 2, "is not TOML: "},
      {"bore = \"4\n", 1, "is not TOML: "},
      {"\n\n[engine]\nbore = 4\n", 3, "engine is not a number, a text or a list of them"},
      {"bore = true\n", 1, "bore is not a number, a text or a list of them"},
      {"bore = 1979-05-27\n", 1, "bore is not a number, a text or a list of them"},
      {"bore = inf\n", 1, "bore is not a number, a text or a list of them"},
      {"gears = [2.97,\n  [2.07]]\n", 2, "gears holds an item that is not a number or a text"},
      {"gears = []\n", 1, "gears is an empty list"},
      {"name = 3\n", 1, "name is not a text in quotes"},
      // Letters beyond ASCII outside strings and comments, and after a backslash.
      {"bore = 4\nstroke = 3.48\xC2\xB0\n", 2, "is not TOML: "},
      {"bore = 4\nb\xC3\xB6re = 4\n", 2, "is not TOML: "},
      {"name = \"\"\"drag car \\\xC3\xA9\"\"\"\n", 1, "is not TOML: "},
      {"name = \"\"\"drag car \\  \xC3\xA9\n\"\"\"\n", 1, "is not TOML: "},
  };
  for (const bad& c : cases) {
    setup_problem p = refused(c.text);
    EXPECT_EQ(p.line, c.line) << c.text;
    // Only the beginning is compared, because the parser's own wording follows "is not TOML: ".
    // substr shortens itself if the cause is shorter than the prefix, so a short cause fails the
    // comparison instead of throwing.
    EXPECT_EQ(p.cause.substr(0, c.cause_begins.size()), c.cause_begins) << c.text << ": " << p.cause;
  }
}

// toml++ reads a text holding them with stand-ins first; its fault quotes the letter of the file.
TEST(setup_file, a_fault_at_a_letter_beyond_ascii_quotes_the_letter) {
  setup_problem p = refused("bore = 4\nstroke = 3.48\xC2\xB0\n");
  EXPECT_EQ(p.line, 2);
  EXPECT_NE(p.cause.find("'\xC2\xB0'"), std::string::npos) << p.cause;
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character, which must not reach the
  // user.
  EXPECT_EQ(p.cause.find("\xEF\xBF\xBD"), std::string::npos) << p.cause;
}

TEST(setup_file, reads_letters_beyond_ascii_in_strings_and_comments) {
  // In a triple-quoted TOML string a backslash at the end of a line removes the line break and all
  // white space up to the next character, blank lines included. The C++ literal is split before F
  // because F is a hex digit and would otherwise be taken into the \xB0 escape.
  setup s = read(
      "name = \"\"\"Caf\xC3\xA9, \\\n    \xC2\xB0" "F \\\n\n  \xE3\x82\xA2\"\"\"  # \xC3\xA9t\xC3\xA9\n"
      "bore = '\xC3\xB8 4.030in'\n");
  EXPECT_EQ(s.name, "Caf\xC3\xA9, \xC2\xB0" "F \xE3\x82\xA2");
  ASSERT_EQ(s.values.size(), 1u);
  EXPECT_EQ(s.values[0].text, "\xC3\xB8 4.030in");
}

TEST(setup_file, names_an_input_the_calculation_does_not_take) {
  setup s = read("bore = 4.03\nstroke = 3.48\nborre = 4\n");
  auto p = unknown_input(s, geometry::compression_ratio_calc);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->line, 3);
  EXPECT_EQ(p->cause, "borre is not an input of compression-ratio");
  // Only the input names are matched, so a value with a unit passes and the result is empty.
  EXPECT_FALSE(unknown_input(read("bore = 4.03\ndeck-clearance = \"0.25mm\"\n"), geometry::compression_ratio_calc));
}

TEST(setup_file, reads_a_file_or_says_why_it_cannot) {
  // The process id in the folder name keeps test processes running at the same time apart.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("setup_file_test." + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::path file = folder / "car.toml";
  // The temporary stream closes at the end of this statement, so the text is in the file before it
  // is read.
  std::ofstream(file) << "name = \"street\"\nbore = \"102.36mm\"\n";
  auto r = read_setup_file(file.string());
  ASSERT_TRUE(std::holds_alternative<setup>(r));
  EXPECT_EQ(std::get<setup>(r).values.at(0).text, "102.36mm");

  // An empty file is a valid set-up without values, not a problem.
  std::ofstream(folder / "empty.toml").flush();
  auto empty = read_setup_file((folder / "empty.toml").string());
  ASSERT_TRUE(std::holds_alternative<setup>(empty));
  EXPECT_TRUE(std::get<setup>(empty).values.empty());

  auto missing = read_setup_file((folder / "none.toml").string());
  ASSERT_TRUE(std::holds_alternative<setup_problem>(missing));
  EXPECT_EQ(std::get<setup_problem>(missing).line, 0);
  EXPECT_EQ(std::get<setup_problem>(missing).cause, "cannot be opened: No such file or directory");

  // A folder can be opened for reading on Linux but not read, so this reaches the read error
  // rather than the open error.
  auto folder_read = read_setup_file(folder.string());
  ASSERT_TRUE(std::holds_alternative<setup_problem>(folder_read));
  EXPECT_EQ(std::get<setup_problem>(folder_read).cause, "cannot be read: Is a directory");
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace torvel
