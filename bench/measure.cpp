// Times the program against the bare C baselines, interleaved: every
// repetition runs each case once in turn, so a busy moment on the machine
// falls on all of them alike. Prints medians and ratios, and peak RSS.
//
//   measure TORVEL TORVEL_CALC BARE_LOOP BARE_START WORK_DIR [REPETITIONS]
//
// WORK_DIR holds the stand-in lp (WORK_DIR/bin/lp, which reads each job and
// drops it, and WORK_DIR/script-bin/lp, a shell script running cat), the
// launcher that reads peak RSS (WORK_DIR/rss_launcher), the copies of torvel-calc beside
// the drawers that read a chart's peak RSS (calc-alone, drawer-rss), and
// receives the outputs. SOFT_TORVEL and SOFT_TORVEL_CALC in the environment
// are the programs with the software extended type, timed against these.
// Every goal is a row of one table, printed beside its figure with whether
// it is met. CHARTS_ONLY=1 in the environment times only the charts and
// their tables as CSV, and prints only their goals.
#include <pty.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <poll.h>
#include <signal.h>
#include <string>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct run_result {
  double seconds = 0;
};

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "measure: %s\n", why.c_str());
  std::exit(1);
}

void redirect(const char* path, int fd, int flags) {
  int opened = ::open(path, flags, 0644);
  if (opened < 0) _exit(126);
  ::dup2(opened, fd);
  ::close(opened);
}

// One run with standard input, output and error from and to files; no terminal.
// `extra`, when given, is the run's descriptor 3. Started by posix_spawn,
// which shares this process's memory until the exec (vfork): a fork would
// copy the page tables of the tables this program holds, milliseconds that
// every run would count and that would make each program look slower, and
// each ratio of two runs nearer 1, than they are.
run_result run(const std::vector<std::string>& argv, const std::string& in, const std::string& out, int extra = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  if (::posix_spawn_file_actions_init(&actions) != 0 || ::posix_spawnattr_init(&attributes) != 0)
    fail("posix_spawn set-up failed");
  ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);  // no controlling terminal
  ::posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, in.c_str(), O_RDONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  // A dup2 onto itself clears close-on-exec, as the launcher's pipe needs.
  if (extra >= 0) ::posix_spawn_file_actions_adddup2(&actions, extra, 3);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  int started = ::posix_spawn(&child, args[0], &actions, &attributes, args.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  ::posix_spawnattr_destroy(&attributes);
  if (started != 0) fail("cannot start " + argv[0] + ": " + std::strerror(started));
  int status = 0;
  if (::waitpid(child, &status, 0) != child) fail("wait failed");
  auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail(argv[0] + " did not end with status 0");
  return {std::chrono::duration<double>(end - start).count()};
}

// The peak resident size of one run as `run` makes it, in KiB, through the
// static launcher in `dir`: wait4's own figure would count this driver's size.
long peak_rss_kib(const std::string& dir, const std::vector<std::string>& command, const std::string& in) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) fail("pipe failed");
  std::vector<std::string> launched = {dir + "/rss_launcher"};
  launched.insert(launched.end(), command.begin(), command.end());
  const std::string& program = command.front();
  // The launcher's line is far smaller than the pipe, so it is read after the run.
  run(launched, in, "/dev/null", ends[1]);
  ::close(ends[1]);
  char line[32] = {};
  ssize_t got = ::read(ends[0], line, sizeof line - 1);
  ::close(ends[0]);
  if (got <= 0) fail(program + ": the RSS launcher said nothing");
  return std::atol(line);
}

// One run on a pseudo-terminal that types `keys`, with standard output to
// `out` and lp found in `path`: the way to reach the printer destination.
run_result run_on_terminal(const std::string& program, const std::string& in, const std::string& out,
                           const std::string& keys, const std::string& path) {
  auto start = std::chrono::steady_clock::now();
  int master = -1;
  pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
  if (child < 0) fail("forkpty failed");
  if (child == 0) {
    redirect(in.c_str(), STDIN_FILENO, O_RDONLY);
    redirect(out.c_str(), STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
    redirect("/dev/null", STDERR_FILENO, O_WRONLY);
    ::setenv("PATH", path.c_str(), 1);
    ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  if (::write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) fail("keys not typed");
  // The screen's own output is read and dropped until the program ends.
  char drop[65536];
  for (;;) {
    ssize_t got = ::read(master, drop, sizeof drop);
    if (got <= 0) break;
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) fail("wait failed");
  auto end = std::chrono::steady_clock::now();
  ::close(master);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail(program + " on a terminal did not end with status 0");
  return {std::chrono::duration<double>(end - start).count()};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
  if (!f) fail("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) fail("usage: measure TORVEL TORVEL_CALC BARE_LOOP BARE_START WORK_DIR [REPETITIONS]");
  const std::string torvel = argv[1], calc = argv[2], bare_loop = argv[3], bare_start = argv[4], dir = argv[5];
  const int repetitions = argc > 6 ? std::atoi(argv[6]) : 15;
  constexpr int starts_per_sample = 200;

  const std::string table_input = dir + "/table.in", small_input = dir + "/small.in";
  const std::string tty_table_input = dir + "/tty_table.in";
  write_file(table_input, "95\n57\n0\n2000000\n1\n3.73\n28\n");
  write_file(small_input, "95\n57\n0\n9\n1\n3.73\n28\n");
  // On a terminal the destination is asked first, with a key.
  write_file(tty_table_input, "95\n57\n0\n2000000\n1\n3.73\n28\n");
  const std::string system_path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
  const std::string path = dir + "/bin:" + system_path, script_path = dir + "/script-bin:" + system_path;

  // Byte for byte the same table as the bare printf loop.
  run({torvel}, table_input, dir + "/torvel.out");
  run({bare_loop}, "/dev/null", dir + "/bare.out");
  bool same_table = read_file(dir + "/torvel.out") == read_file(dir + "/bare.out");
  std::printf("table output identical to the bare printf loop: %s\n", same_table ? "yes" : "NO");
  run({torvel}, "/dev/null", dir + "/torvel_start.out");
  run({bare_start}, "/dev/null", dir + "/bare_start.out");
  // torvel-calc: the same table as CSV, and one result.
  const std::vector<std::string> calc_table = {calc,         "57",   "--rpm",    "0:2000000:1", "--gear-ratio",
                                               "3.73",       "--tire-diameter", "28", "--format", "csv"};
  const std::vector<std::string> calc_one = {calc, "cubic-inches", "--bore", "4", "--stroke", "3.48", "--cylinders", "8"};
  run(calc_table, "/dev/null", dir + "/calc.csv");
  std::string csv = read_file(dir + "/calc.csv"), text = read_file(dir + "/torvel.out");
  bool same_rows = std::count(csv.begin(), csv.end(), '\n') == std::count(text.begin(), text.end(), '\n') - 1;
  std::printf("torvel-calc's CSV holds a header and the table's rows: %s\n", same_rows ? "yes" : "NO");
  // Charts (no rows written) against the same table as CSV to a file, at
  // three lengths and in each format.
  struct chart_length {
    std::string name;  // "100,000 rows"
    std::string rpm;   // the sweep
    int repetitions;
  };
  const std::vector<chart_length> chart_lengths = {{"100,000 rows", "1:100000:1", repetitions},
                                                   {"1,000,000 rows", "1:1000000:1", repetitions},
                                                   {"10,000,000 rows", "1:10000000:1", std::min(repetitions, 5)}};
  const std::vector<std::string> chart_formats = {"png", "svg", "pdf"};
  auto chart_table = [&](const std::string& rpm) {
    return std::vector<std::string>{calc, "57", "--rpm", rpm, "--gear-ratio", "3.73", "--tire-diameter", "28", "--format"};
  };
  auto csv_of_table = [&](const std::string& rpm) {
    std::vector<std::string> c = chart_table(rpm);
    c.push_back("csv");
    return c;
  };
  auto chart_of_table = [&](const std::string& rpm, const std::string& format, const std::string& program) {
    std::vector<std::string> c = chart_table(rpm);
    c.front() = program;
    c.insert(c.end(), {"none", "--plot", dir + "/chart." + format});
    return c;
  };
  std::remove((dir + "/chart.png").c_str());
  run(chart_of_table("1:100:1", "png", calc), "/dev/null", "/dev/null");
  // 10,000 cases of one result in one batch, against 10,000 runs of one
  // case each (the mean start of one run, times 10,000).
  std::string batch_cases = "bore,stroke,cylinders\n";
  for (int i = 0; i < 10000; ++i)
    batch_cases += std::to_string(3 + i % 2000 * 0.001) + "," + std::to_string(3 + i % 7 * 0.1) + ",8\n";
  write_file(dir + "/batch.csv", batch_cases);
  const std::vector<std::string> calc_batch = {calc, "cubic-inches", "--batch", dir + "/batch.csv"};
  const bool charts = !read_file(dir + "/chart.png").empty();
  if (!charts) std::printf("torvel-calc draws no chart (built without charts): no chart figure\n");
  // The software extended type's program, when given, against the native one.
  const char* soft_torvel = std::getenv("SOFT_TORVEL");
  const char* soft_calc = std::getenv("SOFT_TORVEL_CALC");
  const bool soft = soft_torvel != nullptr && *soft_torvel != '\0' && soft_calc != nullptr && *soft_calc != '\0';
  std::vector<std::string> soft_calc_one = calc_one;
  if (soft) soft_calc_one.front() = soft_calc;
  const char* charts_only_asked = std::getenv("CHARTS_ONLY");
  const bool charts_only = charts && charts_only_asked != nullptr && std::string(charts_only_asked) == "1";

  std::map<std::string, std::vector<double>> times;
  std::map<std::string, long> rss;
  // Each sample starts with the disk synced (untimed): the starts otherwise
  // ran while the kernel wrote back the 58 MB table written just before
  // them, and paid for it (torvel-calc's, after its CSV table, most).
  auto starts = [&](const std::vector<std::string>& command) {
    ::sync();
    double total = 0;
    for (int i = 0; i < starts_per_sample; ++i) total += run(command, "/dev/null", "/dev/null").seconds;
    return total / starts_per_sample;
  };
  for (int r = 0; r < repetitions; ++r) {
    if (!charts_only) {
      times["table to a file, TORVEL"].push_back(run({torvel}, table_input, dir + "/torvel.out").seconds);
      times["table to a file, printf loop"].push_back(run({bare_loop}, "/dev/null", dir + "/bare.out").seconds);
      times["table to /dev/null, TORVEL"].push_back(run({torvel}, table_input, "/dev/null").seconds);
      times["table to /dev/null, printf loop"].push_back(run({bare_loop}, "/dev/null", "/dev/null").seconds);
      times["start-up, TORVEL"].push_back(starts({torvel}));
      times["start-up, bare program"].push_back(starts({bare_start}));
      times["table to a file, torvel-calc CSV"].push_back(run(calc_table, "/dev/null", dir + "/calc.csv").seconds);
      times["start-up, torvel-calc one result"].push_back(starts(calc_one));
      if (soft) {
        times["table to a file, TORVEL software"].push_back(run({soft_torvel}, table_input, dir + "/soft.out").seconds);
        times["start-up, torvel-calc one result, software"].push_back(starts(soft_calc_one));
      }
      times["10,000 cases, torvel-calc --batch"].push_back(run(calc_batch, "/dev/null", "/dev/null").seconds);
    }
    if (charts) {
      for (const chart_length& l : chart_lengths) {
        if (r >= l.repetitions) continue;
        // A file of each length's own, so that no run truncates a longer table's.
        // Each run starts with every file written before it on the disk
        // (sync, untimed): a chart's file is flushed to the disk, and its
        // flush otherwise waited for the writeback of the tables the loop
        // wrote just before it (ext4 commits their blocks first), up to a
        // tenth of a second after a 58 MB table, which the first chart
        // after them paid alone.
        ::sync();
        times[l.name + ", CSV"].push_back(run(csv_of_table(l.rpm), "/dev/null", dir + "/" + l.rpm + ".csv").seconds);
        for (const std::string& f : chart_formats) {
          ::sync();
          times[l.name + ", " + f + " chart"].push_back(run(chart_of_table(l.rpm, f, calc), "/dev/null", "/dev/null").seconds);
        }
      }
    }
    if (charts_only) continue;
    times["table on a terminal, screen"].push_back(
        run_on_terminal(torvel, tty_table_input, "/dev/null", "1x", path).seconds);
    times["table on a terminal, printer"].push_back(
        run_on_terminal(torvel, tty_table_input, "/dev/null", "2", path).seconds);
    times["table on a terminal, printer, lp sh"].push_back(
        run_on_terminal(torvel, tty_table_input, "/dev/null", "2", script_path).seconds);
    rss["10 rows"] = std::max(rss["10 rows"], peak_rss_kib(dir, {torvel}, small_input));
    rss["2,000,000 rows"] = std::max(rss["2,000,000 rows"], peak_rss_kib(dir, {torvel}, table_input));
  }
  // The peak of each process of a 10,000,000-row chart: torvel-calc's with a
  // drawer that only reads what it is handed, and the drawer's own through
  // the launcher (each from a copy of torvel-calc in a folder of its own,
  // beside which it finds that drawer).
  if (charts) {
    for (const std::string& f : chart_formats) {
      rss["torvel-calc, " + f] = peak_rss_kib(dir, chart_of_table("1:10000000:1", f, dir + "/calc-alone/torvel-calc"),
                                              "/dev/null");
      std::remove((dir + "/drawer.rss").c_str());
      run(chart_of_table("1:10000000:1", f, dir + "/drawer-rss/torvel-calc"), "/dev/null", "/dev/null");
      rss["drawer, " + f] = std::atol(read_file(dir + "/drawer.rss").c_str());
    }
  }

  std::printf("medians of %d interleaved repetitions (start-up: each the mean of %d starts; 10,000,000-row charts: %d)\n",
              repetitions, starts_per_sample, std::min(repetitions, 5));
  for (auto& [name, v] : times) std::printf("  %-44s %10.3f ms\n", name.c_str(), median(v) * 1000);

  // Every goal, as a row: what is measured, its value, and the most it may be.
  struct goal {
    std::string label;
    std::function<double()> value;
    double at_most;
  };
  auto ratio_of = [&](std::string a, std::string b) {
    return [&times, a, b] { return median(times[a]) / median(times[b]); };
  };
  std::vector<goal> goals;
  if (!charts_only) goals = {
      {"table to a file, TORVEL / printf loop", ratio_of("table to a file, TORVEL", "table to a file, printf loop"), 0.5},
      {"table to /dev/null, TORVEL / printf loop",
       ratio_of("table to /dev/null, TORVEL", "table to /dev/null, printf loop"), 0.5},
      {"start-up, TORVEL / bare program", ratio_of("start-up, TORVEL", "start-up, bare program"), 1.10},
      {"torvel-calc CSV table / TORVEL text table",
       ratio_of("table to a file, torvel-calc CSV", "table to a file, TORVEL"), 1.1},
      {"start-up, torvel-calc one result / bare program",
       ratio_of("start-up, torvel-calc one result", "start-up, bare program"), 1.3},
      {"printer / screen destination", ratio_of("table on a terminal, printer", "table on a terminal, screen"), 1.2},
  };
  if (soft && !charts_only) {
    goals.push_back({"software / native extended type, 2,000,000-row table",
                     ratio_of("table to a file, TORVEL software", "table to a file, TORVEL"), 1.5});
    goals.push_back({"software / native, torvel-calc one result start-up",
                     ratio_of("start-up, torvel-calc one result, software", "start-up, torvel-calc one result"), 1.5});
  }
  if (charts) {
    for (const chart_length& l : chart_lengths)
      for (const std::string& f : chart_formats)
        goals.push_back({"chart / CSV of " + l.name + ", " + f, ratio_of(l.name + ", " + f + " chart", l.name + ", CSV"),
                         f == "png" ? 1.5 : 3.0});
  }
  auto mib = [&rss](std::string name) { return [&rss, name] { return static_cast<double>(rss[name]) / 1024; }; };
  std::vector<goal> sizes;
  if (!charts_only)
    sizes.push_back({"peak RSS, 2,000,000 rows / 10 rows",
                     [&rss] { return static_cast<double>(rss["2,000,000 rows"]) / static_cast<double>(rss["10 rows"]); },
                     1.05});
  if (charts)
    for (const std::string& f : chart_formats)
      for (const char* process : {"torvel-calc", "drawer"})
        sizes.push_back({std::string("10,000,000-row ") + f + " chart, peak RSS of the " + process + " (MiB)",
                         mib(std::string(process) + ", " + f), 64});
  int met = 0, all = 0;
  std::vector<std::string> not_met;
  auto show = [&](const goal& g) {
    double v = g.value();
    bool ok = v <= g.at_most;
    std::printf("  %-60s %8.3f  goal at most %5.2f: %s\n", g.label.c_str(), v, g.at_most, ok ? "met" : "NOT met");
    ++all;
    met += ok ? 1 : 0;
    if (!ok) not_met.push_back(g.label);
  };
  std::printf("ratios\n");
  if (!charts_only)
    goals.push_back({"10,000 cases in a batch / 10,000 runs (20 times faster)",
                   [&times] {
                     return median(times["10,000 cases, torvel-calc --batch"]) /
                            (10000 * median(times["start-up, torvel-calc one result"]));
                   },
                   0.05});
  for (const goal& g : goals) show(g);
  if (!charts_only) {
    std::printf("  %-60s %8.3f  (for comparison: a shell's start per job)\n", "printer with lp a script / screen",
                median(times["table on a terminal, printer, lp sh"]) / median(times["table on a terminal, screen"]));
    // The fastest runs show what the printer costs with the least of the
    // machine's other load in it: lp runs beside the program on other cores.
    auto fastest = [&](const std::string& name) { return *std::min_element(times[name].begin(), times[name].end()); };
    std::printf("  %-60s %8.3f  (for comparison: the fastest run of each)\n", "printer / screen, fastest runs",
                fastest("table on a terminal, printer") / fastest("table on a terminal, screen"));
    std::printf("memory: peak RSS 10 rows %ld KiB, 2,000,000 rows %ld KiB\n", rss["10 rows"], rss["2,000,000 rows"]);
  }
  for (const goal& g : sizes) show(g);
  std::printf("goals met: %d of %d\n", met, all);
  for (const std::string& n : not_met) std::printf("  not met: %s\n", n.c_str());
  return same_table && same_rows ? 0 : 1;
}
