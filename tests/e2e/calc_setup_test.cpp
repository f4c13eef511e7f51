// --setup FILE through torvel-calc: the inputs of a TOML set-up, units and
// tire sizes allowed, the command line's options winning, the set-up's name
// before the figures and as the first column of a record; a file that is
// not TOML, names an unknown input or cannot be read is one line naming the
// file and its line, status 2.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/session.h"

namespace torvel::testing {
namespace {

// A folder of set-up files, removed with its files at the end.
class calc_setup : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/torvel-setup-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    for (const std::string& f : files_) ::unlink(f.c_str());
    ::rmdir(dir_.c_str());
  }
  std::string file(const std::string& name, const std::string& text) {
    std::string path = dir_ + "/" + name;
    std::ofstream(path) << text;
    files_.push_back(path);
    return path;
  }

 private:
  std::string dir_;
  std::vector<std::string> files_;
};

TEST_F(calc_setup, reads_the_inputs_and_the_command_line_wins) {
  std::string drag = file("drag.toml",
                          "name = \"drag car, 3.73\"\n"
                          "gears = [2.97, 2.07, 1.43, 1.00, 0.84]\n"
                          "final-drive = 3.73\n"
                          "tire-diameter = \"28x10.5-15\"\n"
                          "shift-rpm = \"6500rpm\"\n");
  session_output text = torvel_calc({"gear-chart", "--setup", drag});
  EXPECT_EQ(text.exit_status, 0) << text.err;
  EXPECT_TRUE(text.out.starts_with("Set-up: drag car, 3.73\n"
                                   "Inputs: gears 2.97,2.07,1.43,1,0.84, final-drive 3.73, tire-diameter 28x10.5-15 "
                                   "(28.00 in), shift-rpm 6500 rpm\n"))
      << text.out;
  // 7000 rpm on the command line wins over the file's 6500: first gear
  // 7000 x 28 / (11.078 x 336) = 52.7 mph.
  session_output csv = torvel_calc({"gear-chart", "--shift-rpm", "7000", "--setup=" + drag, "--format", "csv"});
  EXPECT_EQ(csv.exit_status, 0) << csv.err;
  EXPECT_TRUE(csv.out.starts_with("setup,gears,final-drive,tire-diameter (in),shift-rpm (rpm),gear,ratio,"
                                  "overall-ratio,speed-at-shift (mph),rpm-after-shift (rpm),rpm-drop (rpm)\n"
                                  "\"drag car, 3.73\",\"2.97,2.07,1.43,1,0.84\",3.73,28,7000,1,2.97,11.078,52.7,"
                                  "4879,2121\n"))
      << csv.out;

  // A menu calculation: the file's 101.6 mm is the bore of 4 in.
  std::string engine = file("engine.toml", "name = \"small block\"\nbore = \"101.6mm\"\nstroke = 3.48\ncylinders = 8\n");
  session_output same = torvel_calc({"cubic-inches", "--bore", "4", "--stroke", "3.48", "--cylinders", "8"});
  session_output from_file = torvel_calc({"cubic-inches", "--setup", engine});
  EXPECT_EQ(from_file.out, "Set-up: small block\n" + same.out);
  EXPECT_EQ(torvel_calc({"cubic-inches", "--setup", engine, "--format", "csv"}).out,
            "setup,engine-size (cubic inches)\nsmall block,349.849\n");
}

// --compare writes each set-up's rows, its name first (the file's, or
// "setup N"), under one header; JSON is an array of the set-ups' objects.
TEST_F(calc_setup, compare_writes_each_setups_rows_named) {
  std::string street = file("street.toml",
                            "name = \"street, 3.55\"\ngears = [2.97, 1.00]\nfinal-drive = 3.55\n"
                            "tire-diameter = 28\nshift-rpm = 6000\n");
  // 2.97 x 3.55 = 10.5435; 6000 x 28 / (10.5435 x 336) = 47.4 mph; 6000 x
  // 3.55 / 10.5435 = 2020 rpm after the shift; top gear on 4.10, 6000 x 28 /
  // (4.10 x 336) = 121.95, 122.0 mph.
  session_output csv = torvel_calc({"gear-chart", "--setup", street, "--compare", "--final-drive", "4.10",
                                    "--format", "csv"});
  EXPECT_EQ(csv.exit_status, 0) << csv.err;
  EXPECT_EQ(csv.out,
            "setup,gears,final-drive,tire-diameter (in),shift-rpm (rpm),gear,ratio,overall-ratio,"
            "speed-at-shift (mph),rpm-after-shift (rpm),rpm-drop (rpm)\n"
            "\"street, 3.55\",\"2.97,1\",3.55,28,6000,1,2.97,10.543,47.4,2020,3980\n"
            "\"street, 3.55\",\"2.97,1\",3.55,28,6000,2,1.00,3.550,140.8,,\n"
            "setup 2,\"2.97,1\",4.1,28,6000,1,2.97,12.177,41.1,2020,3980\n"
            "setup 2,\"2.97,1\",4.1,28,6000,2,1.00,4.100,122.0,,\n");
  session_output table = torvel_calc({"57", "--rpm", "1000:2000:1000", "--gear-ratio", "3.73", "--tire-diameter",
                                      "28", "--compare", "--setup", street, "--gear-ratio", "4.10", "--format", "tsv"});
  // The second set-up's file names no input of choice 57 but the tire.
  EXPECT_EQ(table.exit_status, 2);
  EXPECT_NE(table.err.find("gears is not an input of speeds-for-rpm-range"), std::string::npos) << table.err;
  session_output json = torvel_calc({"57", "--rpm", "1000:2000:1000", "--gear-ratio", "3.73", "--tire-diameter",
                                     "28", "--compare", "--gear-ratio", "4.10", "--format", "json"});
  EXPECT_EQ(json.exit_status, 0) << json.err;
  EXPECT_TRUE(json.out.starts_with("[{\"name\":\"speeds-for-rpm-range\",\"choice\":57,\"inputs\":{\"setup\":"))
      << json.out;
  EXPECT_NE(json.out.find("\n,{\"name\":\"speeds-for-rpm-range\""), std::string::npos) << json.out;
  EXPECT_TRUE(json.out.ends_with("]}\n]\n")) << json.out;
}

TEST_F(calc_setup, a_bad_file_is_one_line_naming_the_file_and_line) {
  std::string unknown = file("unknown.toml", "bore = \"4.030in\"\nborre = 3\n");
  std::string not_toml = file("broken.toml", "bore = \n");
  std::string wrong_unit = file("unit.toml", "bore = \"5psi\"\nstroke = 3.48\ncylinders = 8\n");
  struct bad {
    std::vector<std::string> arguments;
    std::string err;
  };
  const bad cases[] = {
      {{"cubic-inches", "--setup", unknown, "--stroke", "3", "--cylinders", "8"},
       "torvel-calc: --setup: " + unknown + " line 2: borre is not an input of cubic-inches\n"},
      {{"cubic-inches", "--setup", not_toml},
       "torvel-calc: --setup: " + not_toml +
           " line 1: is not TOML: Error while parsing key-value pair: expected value, saw '\\n'\n"},
      {{"cubic-inches", "--setup", wrong_unit},
       "torvel-calc: --bore: \"5psi\" is a pressure, not a length (in, mm, cm, ft, m)\n"},
      {{"cubic-inches", "--setup", "/nonexistent/setup.toml"},
       "torvel-calc: --setup: /nonexistent/setup.toml: cannot be opened: No such file or directory\n"},
      {{"cubic-inches", "--setup", unknown, "--setup", unknown}, "torvel-calc: --setup: given more than once\n"},
      {{"cubic-inches", "--setup"}, "torvel-calc: --setup: no value follows it\n"},
  };
  for (const bad& c : cases) {
    session_output run = torvel_calc(c.arguments);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.exit_status, 2) << c.err;
  }
}

}  // namespace
}  // namespace torvel::testing
