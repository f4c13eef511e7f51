// What a shell script leans on in torvel-calc: a reader gone ends it quietly
// by SIGPIPE, as cat ends; keys and standards in any letter case; the
// reason beside a null in JSON; the usage lines naming every mode; file
// names completed after --plot and --batch.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/session.h"

namespace torvel::testing {
namespace {

session_output run(std::vector<std::string> command, std::string input = "") {
  session_options options;
  options.terminal = false;
  options.command = std::move(command);
  return run_session(std::move(input), "", options);
}

session_output torvel_calc(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), TORVEL_CALC_BINARY);
  return run(arguments);
}

TEST(torvel_calc_script, ends_quietly_by_sigpipe_when_its_reader_is_gone) {
  // A table far longer than a pipe holds, and a batch: head takes two lines and leaves.
  const std::string table = std::string("'") + TORVEL_CALC_BINARY +
                            "' 57 --rpm 0:2000000:1 --gear-ratio 3.73 --tire-diameter 26 --format csv";
  const std::string batch = "for i in $(seq 20000); do echo 4,3.48,8; done | { echo bore,stroke,cylinders; cat; } | '" +
                            std::string(TORVEL_CALC_BINARY) + "' cubic-inches --batch -";
  for (const std::string& command : {table, batch}) {
    // torvel-calc's status, the one before head's.
    session_output piped = run({"/bin/bash", "-c", command + " | head -2 >/dev/null; echo \"${PIPESTATUS[-2]}\""});
    EXPECT_EQ(piped.err, "") << command;
    // Ended by SIGPIPE (128 + 13 as the shell shows it), as cat is.
    EXPECT_EQ(piped.out, "141\n") << command;
  }
}

TEST(torvel_calc_script, reads_standards_without_regard_to_case) {
  const std::vector<std::string> air = {"power-correction", "--temperature", "77F", "--pressure", "29.23", "--humidity",
                                        "0", "--horsepower", "500", "--format", "csv", "--standard"};
  session_output lower = torvel_calc([&] { auto a = air; a.push_back("j1349-2004"); return a; }());
  session_output upper = torvel_calc([&] { auto a = air; a.push_back("J1349-2004"); return a; }());
  ASSERT_EQ(lower.exit_status, 0) << lower.err;
  EXPECT_EQ(upper.exit_status, 0) << upper.err;
  EXPECT_EQ(upper.out, lower.out);
  EXPECT_NE(lower.out.find(",500,j1349-2004,"), std::string::npos) << "the record names the standard by its key";
}

TEST(torvel_calc_script, gives_the_reason_beside_a_null_value_in_json) {
  session_output json =
      torvel_calc({"needed-bore", "--stroke", "0", "--engine-size", "350", "--cylinders", "8", "--format", "json"});
  EXPECT_EQ(json.exit_status, 1);
  nlohmann::json read = nlohmann::json::parse(json.out);
  EXPECT_TRUE(read["results"][0]["value"].is_null());
  EXPECT_EQ(read["results"][0]["reason"], "the stroke is 0");
  session_output shown =
      torvel_calc({"needed-bore", "--stroke", "3.48", "--engine-size", "350", "--cylinders", "8", "--format", "json"});
  EXPECT_FALSE(nlohmann::json::parse(shown.out)["results"][0].contains("reason")) << "no reason beside a figure";
}

TEST(torvel_calc_script, names_every_mode_in_its_usage_lines) {
  session_output help = torvel_calc({"--help"});
  std::string usage = help.out.substr(0, help.out.find("\n\n"));
  for (const char* mode : {"--plot FILE", "--compare", "--batch FILE|-", "list", "--version"})
    EXPECT_NE(usage.find(mode), std::string::npos) << mode << " in\n" << usage;
}

TEST(torvel_calc_script, completes_file_names_after_plot_and_batch) {
  session_output script = torvel_calc({"--completion", "bash"});
  ASSERT_EQ(script.exit_status, 0);
  std::string folder = ::testing::TempDir() + "torvel_completion";
  // In a folder of its own with one file, what bash offers after each.
  std::string test = "mkdir -p '" + folder + "' && cd '" + folder + "' && : > cases.csv && source /dev/stdin && "
                     "complete_at() { COMP_WORDS=(\"$@\"); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _torvel_calc; "
                     "echo \"${COMPREPLY[*]}\"; }; "
                     "complete_at torvel-calc cubic-inches --batch ca; complete_at torvel-calc 57 --plot c; "
                     "complete_at torvel-calc cubic-inches --ba; complete_at torvel-calc 57 --ba";
  session_output completed = run({"/bin/bash", "-c", test}, script.out);
  EXPECT_EQ(completed.out, "cases.csv\ncases.csv\n--batch\n\n") << completed.err;
}

}  // namespace
}  // namespace torvel::testing
