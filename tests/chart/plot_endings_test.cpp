// torvel-calc --plot on every way out: a chart written whole or not at all,
// whatever fails and whatever signal comes; the drawer's life tied to
// torvel-calc's; its every failure one line; the rows written regardless.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "chart/drawn.h"

namespace torvel::charts {
namespace {

using namespace std::chrono_literals;
using testing::read_file;
using testing::scratch_folder;

struct run_options {
  std::string program = TORVEL_CALC;
  rlim_t file_size_limit = RLIM_INFINITY;
  rlim_t address_space_limit = RLIM_INFINITY;
  std::vector<std::string> environment = {};  // further NAME=value entries
};

// torvel-calc started in a process group of its own (as a shell starts a
// job), standard output and error into files; killed with its group, and any
// drawer, should it outlive `limit`.
class calc_run {
 public:
  calc_run(const std::vector<std::string>& args, const scratch_folder& folder, const std::string& name,
           run_options options = {})
      : out_(folder.path(name + ".out")), err_(folder.path(name + ".err")) {
    static int runs = 0;
    mark_ = "TORVEL_PLOT_ENDINGS=" + std::to_string(::getpid()) + "-" + std::to_string(++runs);
    options.environment.push_back(mark_);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::setpgid(0, 0);
      int out = ::open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int err = ::open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(out, 1);
      ::dup2(err, 2);
      struct rlimit file{options.file_size_limit, options.file_size_limit};
      struct rlimit space{options.address_space_limit, options.address_space_limit};
      ::setrlimit(RLIMIT_FSIZE, &file);
      ::setrlimit(RLIMIT_AS, &space);
      for (std::string& e : options.environment) ::putenv(e.data());
      std::vector<char*> argv = {options.program.data()};
      std::vector<std::string> kept = args;
      for (std::string& a : kept) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::setpgid(pid_, pid_);
  }
  calc_run(const calc_run&) = delete;
  calc_run& operator=(const calc_run&) = delete;

  pid_t pid() const { return pid_; }

  struct ended {
    int status = -1;  // the exit status, or -1 when a signal ended it
    int signal = 0;
    std::string out, err;
  };
  ended finish(std::chrono::seconds limit = 30s) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "torvel-calc did not end within " << limit.count() << " s";
        ::kill(-pid_, SIGKILL);
        end_left();
      }
      std::this_thread::sleep_for(5ms);
    }
    ended e;
    if (WIFEXITED(status)) e.status = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) e.signal = WTERMSIG(status);
    e.out = read_file(out_);
    e.err = read_file(err_);
    return e;
  }

  // The live processes it started that are still there once it has ended
  // (a drawer, or what a drawer started): they carry its mark in their
  // environment.
  std::vector<pid_t> left() const {
    std::vector<pid_t> found;
    std::string mark = '\0' + mark_ + '\0';
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      std::string name = entry.path().filename();
      if (name.find_first_not_of("0123456789") != std::string::npos || std::stoi(name) == pid_) continue;
      std::string environment = '\0' + read_file(entry.path() / "environ");
      std::string stat = read_file(entry.path() / "stat");
      std::size_t state = stat.rfind(')');
      bool zombie = state != std::string::npos && state + 2 < stat.size() && stat[state + 2] == 'Z';
      if (environment.find(mark) != std::string::npos && !zombie) found.push_back(std::stoi(name));
    }
    return found;
  }
  void end_left() const {
    for (pid_t p : left()) ::kill(p, SIGKILL);
  }
  // Waits a moment for what it started to go; false when something stays alive.
  bool nothing_left_soon() const {
    for (int i = 0; i < 200; ++i) {
      if (left().empty()) return true;
      std::this_thread::sleep_for(10ms);
    }
    end_left();
    return false;
  }

 private:
  pid_t pid_;
  std::string out_, err_, mark_;
};

std::vector<std::string> speeds(const std::string& step, const std::string& gear, const std::string& plot,
                                const std::string& format = "none") {
  return {"speeds-for-rpm-range", "--rpm", "1000:7000:" + step, "--gear-ratio", gear, "--tire-diameter", "28",
          "--format", format, "--plot", plot};
}

// What the folder holds beside the files the runs' outputs went to.
std::vector<std::string> files_in(const scratch_folder& folder, const std::string& probe) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder.path(probe)).parent_path())) {
    std::string name = entry.path().filename();
    if (!name.ends_with(".out") && !name.ends_with(".err") && name != "bin")
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool whole_svg(const std::string& bytes) { return bytes.starts_with("<?xml") && bytes.ends_with("</svg>\n"); }
bool whole_png(const std::string& path) {
  std::string bytes = read_file(path);
  testing::image png = testing::read_png(path);
  return bytes.ends_with(std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12)) &&
         cairo_surface_status(png.get()) == CAIRO_STATUS_SUCCESS;
}

// ---- Written whole ---------------------------------------------------------

// A rewrite that fails (here by the file size limit) leaves the chart that
// was there as it was, and no temporary file.
TEST(plot_endings, a_failed_rewrite_keeps_the_chart_there) {
  for (const char* extension : {"png", "svg", "pdf"}) {
    scratch_folder folder;
    std::string path = folder.path(std::string("chart.") + extension);
    calc_run first(speeds("1000", "3.73", path), folder, "first");
    ASSERT_EQ(first.finish().status, 0);
    std::string before = read_file(path);
    calc_run again(speeds("0.5", "4.10", path), folder, "again", {.file_size_limit = 4096});
    calc_run::ended got = again.finish();
    EXPECT_EQ(got.status, 1) << extension;
    EXPECT_EQ(got.err, "torvel-calc: cannot write the chart to " + path + ": File too large\n");
    EXPECT_EQ(read_file(path), before) << extension;
    EXPECT_EQ(files_in(folder, "x"), std::vector<std::string>{std::string("chart.") + extension});
  }
}

// Fifty runs drawing to one path at once: each says it drew, and the path
// holds one whole chart, not a mixture.
TEST(plot_endings, fifty_runs_to_one_path_leave_one_whole_chart) {
  scratch_folder folder;
  std::string path = folder.path("same.png");
  for (int round = 0; round < 3; ++round) {
    std::vector<std::unique_ptr<calc_run>> runs;
    for (int i = 0; i < 50; ++i)
      runs.push_back(std::make_unique<calc_run>(speeds("10", "3." + std::to_string(10 + i), path), folder,
                                                "run" + std::to_string(i)));
    for (auto& r : runs) {
      calc_run::ended got = r->finish();
      EXPECT_EQ(got.status, 0) << got.err;
      EXPECT_EQ(got.err, "");
    }
    ASSERT_TRUE(whole_png(path)) << "round " << round;
    EXPECT_EQ(files_in(folder, "x"), std::vector<std::string>{"same.png"});
  }
}

// A signal while the SVG is drawn: Ctrl-C (to the whole foreground job),
// SIGTERM or SIGHUP to torvel-calc, or SIGKILL, which leaves the drawer to
// end by its parent's death. Whenever it comes, the path holds a whole chart
// or none, no temporary file stays, and no drawer outlives torvel-calc.
struct sent_signal {
  std::string name;
  int number;
  bool to_job;
};

TEST(plot_endings, a_signal_while_drawing_leaves_a_whole_chart_or_none) {
#if defined(__SANITIZE_ADDRESS__)
  // A signal that comes while torvel-calc's exit frees memory: the
  // sanitizer's runtime allocates at the handler's call that does not return
  // (to unpoison the stack) and waits forever on its own allocator's lock.
  GTEST_SKIP() << "the sanitizer's runtime deadlocks in a handler that interrupts an allocation";
#endif
  const sent_signal sent[] = {{"Ctrl-C", SIGINT, true}, {"SIGTERM", SIGTERM, false}, {"SIGHUP", SIGHUP, false},
                              {"SIGKILL", SIGKILL, false}};
  for (const sent_signal& s : sent) {
    for (int delay_ms : {150, 300, 450, 600, 750}) {
      scratch_folder folder;
      std::string path = folder.path("drawn.svg");
      calc_run run(speeds("0.02", "3.73", path), folder, "run");
      std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
      ::kill(s.to_job ? -run.pid() : run.pid(), s.number);
      calc_run::ended got = run.finish();
      std::string where = s.name + " after " + std::to_string(delay_ms) + " ms";
      if (got.status != 0) {
        EXPECT_EQ(got.signal, s.number) << where;
      }
      EXPECT_TRUE(run.nothing_left_soon()) << where << ": the drawer outlived torvel-calc";
      std::vector<std::string> left = files_in(folder, "x");
      if (left.empty()) continue;
      EXPECT_EQ(left, std::vector<std::string>{"drawn.svg"}) << where;
      EXPECT_TRUE(whole_svg(read_file(path))) << where << ": a part of a chart";
    }
  }
}

// ---- The drawer ------------------------------------------------------------

// A folder with torvel-calc and, beside it, the drawer `drawer` (a shell
// script; none when empty): torvel-calc takes the drawer beside it.
std::string calc_with_drawer(const scratch_folder& folder, const std::string& drawer) {
  std::filesystem::create_directory(folder.path("bin"));
  std::string program = folder.path("bin/torvel-calc");
  std::filesystem::copy_file(TORVEL_CALC, program);
  if (!drawer.empty()) {
    std::string script = folder.path("bin/torvel-chart");
    std::ofstream(script) << "#!/bin/sh\n" << drawer << "\n";
    ::chmod(script.c_str(), 0755);
  }
  return program;
}

const std::string rows =
    "speed (MPH),rpm (RPM)\n22.34,1000\n44.68,2000\n67.02,3000\n89.37,4000\n111.71,5000\n134.05,6000\n156.39,7000\n";

// Whatever becomes of the drawer, the rows are written first, its failure is
// one line naming the cause, and the status says it.
TEST(plot_endings, every_failure_of_the_drawer_is_one_line_and_the_rows_stay) {
  struct failing {
    std::string name;
    std::string drawer;    // the script; empty: no drawer at all
    std::string message;   // after "torvel-calc: "; DRAWER and CHART stand for the paths
    bool old_chart = false;  // a chart already at the path, which must not count as drawn
  };
  const failing cases[] = {
      {"silent status 1", "cat >/dev/null; exit 1", "the chart drawer DRAWER failed without saying why (status 1)"},
      {"status 0 and no chart", "cat >/dev/null; exit 0",
       "the chart drawer DRAWER ended without writing a whole chart to CHART"},
      {"status 0 and an old chart", "cat >/dev/null; exit 0",
       "the chart drawer DRAWER ended without writing a whole chart to CHART", true},
      {"a cut chart", "cat >/dev/null; printf '<?xml' >\"$(dirname \"$0\")/../chart.svg\"",
       "the chart drawer DRAWER ended without writing a whole chart to CHART"},
      {"a hang", "sleep 987654; exit 0", "the chart drawer DRAWER did not finish the chart within 1 s, and was stopped"},
      {"no drawer", "", "cannot find the chart drawer: neither BIN/../libexec/torvel/torvel-chart nor DRAWER is there"},
  };
  for (const failing& f : cases) {
    scratch_folder folder;
    std::string program = calc_with_drawer(folder, f.drawer), chart = folder.path("chart.svg");
    std::string drawer = folder.path("bin/torvel-chart");
    if (f.old_chart) {
      std::ofstream(chart) << "<?xml an old chart </svg>\n";
      // Older than the hand-over by more than the coarsest file times.
      std::this_thread::sleep_for(3s);
    }
    std::string message = f.message;
    for (auto [from, to] : {std::pair{"DRAWER", drawer}, {"CHART", chart}, {"BIN", folder.path("bin")}})
      if (std::size_t at = message.find(from); at != std::string::npos) message.replace(at, std::strlen(from), to);
    auto started = std::chrono::steady_clock::now();
    calc_run run(speeds("1000", "3.73", chart, "csv"), folder, "run",
                 {.program = program, .environment = {"TORVEL_CHART_SECONDS=1"}});
    calc_run::ended got = run.finish(20s);
    EXPECT_EQ(got.status, 1) << f.name;
    EXPECT_EQ(got.out, rows) << f.name;
    EXPECT_EQ(got.err, "torvel-calc: " + message + "\n") << f.name;
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << f.name;
    // The hang's sleep goes with the drawer's group.
    EXPECT_TRUE(run.nothing_left_soon()) << f.name;
    if (f.old_chart) {
      EXPECT_EQ(read_file(chart), "<?xml an old chart </svg>\n");
    }
  }
}

// What a drawer writes on its standard output never reaches torvel-calc's.
TEST(plot_endings, the_drawers_own_output_stays_out_of_the_rows) {
  scratch_folder folder;
  std::string program =
      calc_with_drawer(folder, std::string("echo 'bytes of the drawer'; exec ") + TORVEL_CHART_DRAWER + " \"$@\"");
  std::string chart = folder.path("chart.svg");
  calc_run run(speeds("1000", "3.73", chart, "csv"), folder, "run", {.program = program});
  calc_run::ended got = run.finish();
  EXPECT_EQ(got.status, 0) << got.err;
  EXPECT_EQ(got.out, rows);
  EXPECT_EQ(got.err, "");
  EXPECT_TRUE(whole_svg(read_file(chart)));
}

// SIGTERM while the drawer waits to write into a FIFO no one reads: the
// drawer goes with torvel-calc, and draws nothing for it afterwards.
TEST(plot_endings, the_drawer_ends_with_torvel_calc_at_a_fifo) {
  scratch_folder folder;
  std::string fifo = folder.path("chart.svg");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  calc_run run(speeds("1000", "3.73", fifo), folder, "run");
  std::this_thread::sleep_for(300ms);
  ::kill(run.pid(), SIGTERM);
  calc_run::ended got = run.finish(10s);
  EXPECT_EQ(got.signal, SIGTERM);
  EXPECT_TRUE(run.nothing_left_soon());
}

// A chart's memory is bounded by its picture: a 16,700,000-row chart is drawn
// within 64 MiB of address space for torvel-calc and its drawer each. With
// less and less, the run that first fails says so in one line, whichever
// process ran out (the drawer's line comes through torvel-calc), and leaves
// no file.
TEST(plot_endings, memory_run_out_is_one_line) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizers reserve terabytes of shadow memory: no address-space limit";
#endif
  scratch_folder folder;
  const std::vector<std::string> args = {"speeds-for-rpm-range", "--rpm", "1:16700000:1", "--gear-ratio", "3.73",
                                         "--tire-diameter", "28", "--format", "none", "--plot", folder.path("big.png")};
  bool ran_out = false;
  for (rlim_t mib : {64, 48, 40, 32, 28, 24, 20, 16}) {
    SCOPED_TRACE(std::to_string(mib) + " MiB");
    calc_run run(args, folder, "run-" + std::to_string(mib), {.address_space_limit = mib << 20});
    calc_run::ended got = run.finish(60s);
    EXPECT_EQ(got.signal, 0);
    EXPECT_TRUE(run.nothing_left_soon());
    if (mib == 64) {
      EXPECT_EQ(got.status, 0) << got.err;
      EXPECT_TRUE(std::filesystem::exists(folder.path("big.png")));
    }
    if (got.status == 0) {
      std::filesystem::remove(folder.path("big.png"));
      continue;
    }
    EXPECT_EQ(got.status, 1);
    EXPECT_TRUE(got.err == "Out of memory: the program cannot go on.\n" ||
                got.err == "torvel-calc: Out of memory: the program cannot go on.\n")
        << got.err;
    EXPECT_FALSE(std::filesystem::exists(folder.path("big.png")));
    ran_out = true;
    break;
  }
  EXPECT_TRUE(ran_out);
}

}  // namespace
}  // namespace torvel::charts
