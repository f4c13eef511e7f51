// torvel-calc NAME --batch FILE: cases as CSV or JSON Lines, from a file or
// standard input, one record a case with its inputs first; a refused case
// keeps its reason in its record, a malformed line stops the run naming it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/session.h"

namespace torvel::testing {
namespace {

// Exit status 1 means the whole batch ran but at least one case was refused. The refused record
// still echoes its inputs, leaves its result field empty and gives the reason in the last column.
TEST(torvel_calc_batch, writes_a_record_a_case_with_its_inputs_first) {
  // Five lines follow the header but four records come out, because the blank line is skipped.
  // CRLF ends are accepted, the quotes around 3.9 are dropped, and the empty last field counts as
  // a missing input.
  const std::string cases =
      "bore,stroke,cylinders\r\n"
      "4,3.48,8\r\n"
      "\n"
      "4,0,8\r\n"
      "\"3.9\",3.5,x\r\n"
      "4,3.48,\r\n";
  session_output csv = torvel_calc({"cubic-inches", "--batch", "-"}, cases);
  EXPECT_EQ(csv.exit_status, 1) << "a case was refused";
  EXPECT_EQ(csv.err, "") << "the reasons are in the records";
  // A stroke of 0 is a valid case here, with a displacement of 0.000 and no reason. The reason for
  // x holds quotes itself, so it is written quoted with the inner ones doubled.
  EXPECT_EQ(csv.out,
            "bore,stroke,cylinders,engine-size (cubic inches),reason\n"
            "4,3.48,8,349.849,\n"
            "4,0,8,0.000,\n"
            "3.9,3.5,x,,\"--cylinders: \"\"x\"\" is not a number\"\n"
            "4,3.48,,,--cylinders is missing\n");

  // The format option sets the separator of the output; the cases are still parted by commas. A
  // zero stroke is refused here, since the bore comes from dividing by it: the root of 350 / (8 x
  // 3.48 x 0.7854) is 4.0009.
  session_output tsv = torvel_calc({"needed-bore", "--batch", "-", "--format", "tsv"},
                                   "stroke,engine-size,cylinders\n3.48,350,8\n0,350,8\n");
  EXPECT_EQ(tsv.exit_status, 1);
  EXPECT_EQ(tsv.out,
            "stroke\tengine-size\tcylinders\tbore (inches)\treason\n"
            "3.48\t350\t8\t4.0009\t\n"
            "0\t350\t8\t\tthe stroke is 0\n");
}

TEST(torvel_calc_batch, reads_json_lines_and_writes_one_object_a_case) {
  session_output json = torvel_calc({"air", "--batch", "-", "--format", "json"},
                                    "{\"temperature\": \"35C\", \"pressure\": 29.40, \"humidity\": 70}\n"
                                    "{\"temperature\":\"300F\",\"pressure\":\"29.92\",\"humidity\":40,\"dew-point\":null}\n");
  EXPECT_EQ(json.exit_status, 1);
  std::vector<nlohmann::json> records;
  std::size_t start = 0;
  // Takes one object per line end, so text after the last newline would not be counted. A line
  // that is not JSON makes parse throw, which fails the test.
  for (std::size_t end; (end = json.out.find('\n', start)) != std::string::npos; start = end + 1)
    records.push_back(nlohmann::json::parse(json.out.substr(start, end - start)));
  // Asserted rather than expected, because the lines below index both records.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0]["line"], 1);
  // Inputs come back as strings in the form they were given: the bare number 29.40 keeps its final
  // zero, which a round trip through a double would lose.
  EXPECT_EQ(records[0]["inputs"], nlohmann::json({{"temperature", "35C"}, {"pressure", "29.40"}, {"humidity", "70"}}));
  EXPECT_TRUE(records[0]["reason"].is_null());
  EXPECT_EQ(records[0]["results"][6]["name"], "air-density");
  EXPECT_EQ(records[0]["results"][6]["value"].get<double>(), 1.1087);
  EXPECT_EQ(records[1]["reason"], "--temperature: \"300F\" is outside -40 to 60 C (-40 to 140 F)");
  // A refused case still lists its results, with null for the value.
  EXPECT_TRUE(records[1]["results"][0]["value"].is_null());
}

TEST(torvel_calc_batch, reads_a_file_and_names_a_malformed_line) {
  std::string path = ::testing::TempDir() + "torvel_batch_cases.csv";
  {
    std::FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("bore,stroke,cylinders\n4,3.48,8\n", f);
    // Closing flushes the text to disk before the program, a separate process, opens the file.
    std::fclose(f);
  }
  session_output file = torvel_calc({"cubic-inches", "--batch", path});
  EXPECT_EQ(file.exit_status, 0);
  EXPECT_EQ(file.out, "bore,stroke,cylinders,engine-size (cubic inches),reason\n4,3.48,8,349.849,\n");
  std::remove(path.c_str());

  struct refused {
    std::vector<std::string> arguments;
    std::string input;
    std::string said;
  };
  const refused cases[] = {
      {{"cubic-inches", "--batch", "-"}, "bore,stroke,cylinders\n4,3.48,8\n4,3\n",
       "torvel-calc: --batch: line 3: 2 fields where the header has 3\n"},
      {{"cubic-inches", "--batch", "-"}, "bore,strike\n",
       "torvel-calc: --batch: line 1: \"strike\" is no input of cubic-inches (torvel-calc cubic-inches --help lists "
       "them); did you mean stroke?\n"},
      {{"cubic-inches", "--batch", "-", "--format", "json"}, "{\"bore\":4}\n{\"cylinder\":8}\n",
       "torvel-calc: --batch: line 2: \"cylinder\" is no input of cubic-inches (torvel-calc cubic-inches --help "
       "lists them); did you mean cylinders?\n"},
      {{"cubic-inches", "--batch", "-"}, "bore,colour\n",
       "torvel-calc: --batch: line 1: \"colour\" is no input of cubic-inches (torvel-calc cubic-inches --help lists "
       "them)\n"},
      {{"cubic-inches", "--batch", "-"}, "bore,stroke\n\"4,3\n",
       "torvel-calc: --batch: line 2: a quoted field is not closed\n"},
      {{"cubic-inches", "--batch", "-", "--format", "json"}, "{\"bore\":4}\n{\"bore\":[4]}\n",
       "torvel-calc: --batch: line 2: an input's value is not a number, a string or null\n"},
      {{"cubic-inches", "--batch", "-", "--format", "json"}, "{\"bore\":4}\n{\"bore\":4.}\n",
       "torvel-calc: --batch: line 2: an input's value is not a number, a string or null\n"},
      {{"cubic-inches", "--batch", "/nonexistent/cases.csv"}, "",
       "torvel-calc: --batch: cannot open /nonexistent/cases.csv: No such file or directory\n"},
      {{"cubic-inches", "--batch", "-", "--format", "text"}, "",
       "torvel-calc: --batch: the cases are written as records: --format csv, tsv or json (csv when left out)\n"},
      {{"cubic-inches", "--batch", "-", "--bore", "4"}, "",
       "torvel-calc: --batch: --bore is given by the cases, not beside them\n"},
      {{"57", "--batch", "-"}, "", "torvel-calc: --batch: speeds-for-rpm-range writes a table; each case of a batch is one record\n"},
  };
  for (const refused& c : cases) {
    session_output out = torvel_calc(c.arguments, c.input);
    // Status 2 marks a batch that could not be taken at all, against 1 for refused cases. Good
    // rows ahead of the malformed line are not written either.
    EXPECT_EQ(out.exit_status, 2) << c.said;
    EXPECT_EQ(out.out, "") << "nothing is written for a batch that cannot be read";
    EXPECT_EQ(out.err, c.said);
  }
}

}  // namespace
}  // namespace torvel::testing
