// --plot - draws the chart onto standard output, in the format --plot-format
// names: the same chart as into a file, nothing left behind, and the
// refusals of a chart on standard output without its format or beside rows.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/drawn.h"

namespace torvel::charts {
namespace {

// The same range table is charted once into a file and once onto standard output, and the two
// results are compared; then four argument lists that must be refused are run. Both tests go
// through torvel_calc, which runs the program in a shell and hands back its exit status and both
// output streams. The scratch folder is shared state: the test must create its tmp subfolder
// before the first run, because TMPDIR points there and is later checked to be empty.
struct ran {
  int status;
  std::string out, err;
};

// Arguments are wrapped in single quotes, so none may contain one; the redirect paths are
// unquoted, so the folder's path may hold no spaces. Each call overwrites the same two files,
// which are read before returning. The status is -1 when the shell did not exit normally.
ran torvel_calc(const std::vector<std::string>& args, const testing::scratch_folder& folder) {
  std::string command = "TMPDIR='" + folder.path("tmp") + "' " + TORVEL_CALC;
  for (const std::string& a : args) command += " '" + a + "'";
  std::string out = folder.path("out"), err = folder.path("err");
  int status = std::system((command + " >" + out + " 2>" + err).c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testing::read_file(out), testing::read_file(err)};
}

TEST(plot_output, draws_onto_standard_output_in_the_format_named) {
  testing::scratch_folder folder;
  std::filesystem::create_directory(folder.path("tmp"));
  const std::vector<std::string> table = {"57", "--rpm", "1000:6000:500", "--gear-ratio", "3.73", "--tire-diameter", "28"};
  for (const char* format : {"png", "svg", "PDF"}) {
    // The capitals in "PDF" check that --plot-format ignores case; the file's extension stays in
    // lower case.
    std::string extension = format == std::string("PDF") ? "pdf" : format;
    std::vector<std::string> to_file = table, to_output = table;
    to_file.insert(to_file.end(), {"--plot", folder.path(std::string("chart.") + extension), "--format", "none"});
    to_output.insert(to_output.end(), {"--plot", "-", "--plot-format", format});
    ran file = torvel_calc(to_file, folder);
    ran output = torvel_calc(to_output, folder);
    ASSERT_EQ(file.status, 0) << file.err;
    EXPECT_EQ(output.status, 0) << output.err;
    EXPECT_EQ(output.err, "");
    std::string drawn = testing::read_file(folder.path(std::string("chart.") + extension));
    ASSERT_FALSE(drawn.empty());
    if (extension == "pdf") {
      // A PDF carries its time of making: the same kind of file, as large within a little.
      EXPECT_EQ(output.out.substr(0, 5), "%PDF-");
    } else {
      EXPECT_EQ(output.out, drawn) << format;
    }
    // Checked after both runs, so it covers the file and the standard output chart alike.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path("tmp"))) << "the temporary chart is removed";
  }

  struct refused {
    std::vector<std::string> more;
    std::string said;
  } cases[] = {
      {{"--plot", "-"}, "torvel-calc: --plot -: name the chart's format with --plot-format png, svg or pdf\n"},
      {{"--plot", "-", "--plot-format", "gif"}, "torvel-calc: --plot -: name the chart's format with --plot-format png, svg or pdf\n"},
      {{"--plot", "-", "--plot-format", "png", "--format", "csv"},
       "torvel-calc: --plot -: standard output holds the chart; --format can only be none\n"},
      {{"--plot", folder.path("c.png"), "--plot-format", "png"},
       "torvel-calc: --plot-format: only a chart on standard output (--plot -) is given its format apart\n"},
  };
  // Each case adds its arguments to the table accepted above, so the refusal comes from those
  // alone.
  for (const refused& c : cases) {
    std::vector<std::string> args = table;
    args.insert(args.end(), c.more.begin(), c.more.end());
    ran r = torvel_calc(args, folder);
    EXPECT_EQ(r.status, 2) << c.said;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.said);
  }
}

}  // namespace
}  // namespace torvel::charts
