// Handing a chart to the chart drawer, and starting it.
#include <torvel/chart/drawer.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <torvel/platform/fd_io.h>
#include <torvel/platform/signals.h>

// Turns a chart and its destination path into one run of bytes and back, and runs a separate
// program that takes those bytes on its standard input. The sending side finds the program, spawns
// it with a pipe as its input, writes the encoded chart, closes the pipe and waits for the exit
// status. The receiving side rebuilds the chart from the same bytes, so encode and decode must
// keep the same field order and change together.
extern char** environ;

namespace torvel::charts {

namespace {

constexpr std::string_view magic = "torvel-chart 2\n";

// A point's figures as handed over; a missing figure is NaN, which a chart
// draws as a gap as it does a missing one.
struct wire_point {
  double x, y;
};

void put_count(std::string& out, std::uint64_t n) { out.append(reinterpret_cast<const char*>(&n), sizeof n); }
// The length goes first, so text may hold any byte: "mm" becomes eight bytes holding 2, then the
// two letters.
void put_text(std::string& out, std::string_view text) {
  put_count(out, text.size());
  out.append(text);
}

// Walks a view it does not own, so the bytes must outlive it. Successful reads move past what they
// took; a failed text may already have used up its count, so callers stop at the first failure.
class reader {
 public:
  explicit reader(std::string_view bytes) : rest_(bytes) {}
  bool count(std::uint64_t& n) { return take(&n, sizeof n); }
  bool text(std::string& to) {
    std::uint64_t n;
    if (!count(n) || n > rest_.size()) return false;
    to.assign(rest_.substr(0, n));
    rest_.remove_prefix(n);
    return true;
  }
  bool take(void* to, std::size_t n) {
    if (n > rest_.size()) return false;
    std::memcpy(to, rest_.data(), n);
    rest_.remove_prefix(n);
    return true;
  }
  bool prefix(std::string_view p) {
    if (rest_.substr(0, p.size()) != p) return false;
    rest_.remove_prefix(p.size());
    return true;
  }
  std::size_t left() const { return rest_.size(); }

 private:
  std::string_view rest_;
};

}  // namespace

std::string encode(const chart& c, std::string_view path) {
  std::size_t points = 0;
  for (const setup& s : c.setups)
    for (const series& l : s.lines) points += l.points.size();
  std::string out;
  out.reserve(256 + points * sizeof(wire_point));
  out.append(magic);
  for (std::string_view t : {path, std::string_view(c.title), std::string_view(c.subtitle),
                             std::string_view(c.x.name), std::string_view(c.x.unit), std::string_view(c.y_name)})
    put_text(out, t);
  put_count(out, c.setups.size());
  for (const setup& s : c.setups) {
    put_text(out, s.label);
    put_count(out, s.lines.size());
    for (const series& l : s.lines) {
      put_text(out, l.name);
      put_text(out, l.unit);
      put_count(out, l.points.size());
      std::size_t at = out.size();
      out.resize(at + l.points.size() * sizeof(wire_point));
      for (const point& p : l.points) {
        wire_point w{p.x, p.y ? *p.y : NAN};
        std::memcpy(out.data() + at, &w, sizeof w);
        at += sizeof w;
      }
    }
  }
  return out;
}

std::optional<handed_chart> decode(std::string_view bytes) {
  reader in(bytes);
  handed_chart h;
  chart& c = h.drawing;
  std::uint64_t setups;
  if (!in.prefix(magic) || !in.text(h.path) || !in.text(c.title) || !in.text(c.subtitle) || !in.text(c.x.name) ||
      !in.text(c.x.unit) || !in.text(c.y_name) || !in.count(setups) || setups > in.left())
    return std::nullopt;
  c.setups.resize(setups);
  for (setup& s : c.setups) {
    std::uint64_t lines;
    if (!in.text(s.label) || !in.count(lines) || lines > in.left()) return std::nullopt;
    s.lines.resize(lines);
    for (series& l : s.lines) {
      std::uint64_t points;
      if (!in.text(l.name) || !in.text(l.unit) || !in.count(points) || points > in.left() / sizeof(wire_point))
        return std::nullopt;
      l.points.reserve(points);
      for (std::uint64_t i = 0; i < points; ++i) {
        wire_point w;
        in.take(&w, sizeof w);
        l.points.push_back({w.x, std::isnan(w.y) ? std::nullopt : std::optional<double>(w.y)});
      }
    }
  }
  if (in.left() != 0) return std::nullopt;
  return h;
}

std::string drawer_path() {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) throw chart_error(std::string("cannot find the chart drawer: /proc/self/exe: ") + std::strerror(errno));
  // readlink adds no terminating zero, so the length comes from n.
  std::string folder(self, static_cast<std::size_t>(n));
  folder.erase(folder.find_last_of('/'));
  std::string installed = folder + "/../libexec/torvel/torvel-chart", built = folder + "/torvel-chart";
  for (const std::string& p : {installed, built})
    if (access(p.c_str(), X_OK) == 0) return p;
  throw chart_error("cannot find the chart drawer: neither " + installed + " nor " + built + " is there");
}

namespace {

// The drawer's process group while it runs, for the signal hand-over.
volatile sig_atomic_t drawer_group = 0;

void pause_ms(long ms) {
  timespec t{0, ms * 1000000};
  ::nanosleep(&t, nullptr);
}

// True once `pid` has ended; it is left unreaped, so that its process id,
// and with it its group's, cannot be taken by another process meanwhile.
bool has_ended(int pid) {
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid;
}

// The last line of what the drawer said: its own line comes last.
std::string last_line(std::string said) {
  while (!said.empty() && said.back() == '\n') said.pop_back();
  std::size_t end = said.find_last_of('\n');
  return end == std::string::npos ? said : said.substr(end + 1);
}

// A chart is whole when its format's last bytes are there.
bool whole_chart_at(const std::string& path) {
  std::optional<format> f = format_for(path);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || !f) {
    if (fd >= 0) ::close(fd);
    return false;
  }
  struct stat st;
  char tail[16];
  ssize_t n = 0;
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    off_t from = st.st_size > static_cast<off_t>(sizeof tail) ? st.st_size - static_cast<off_t>(sizeof tail) : 0;
    n = ::pread(fd, tail, sizeof tail, from);
  }
  ::close(fd);
  std::string_view end(tail, n > 0 ? static_cast<std::size_t>(n) : 0);
  if (*f == format::png) return end.ends_with(std::string_view("\0\0\0\0IEND\xAE\x42\x60\x82", 12));
  while (!end.empty() && (end.back() == '\n' || end.back() == '\r' || end.back() == ' ')) end.remove_suffix(1);
  return end.ends_with(*f == format::svg ? "</svg>" : "%%EOF");
}

// What stands at a path: whether something does, whether a plain file, and
// when it last changed (its status: a rename into place changes it too).
struct file_state {
  bool exists = false, plain = false;
  timespec changed{};
};

file_state state_of(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return {};
  return {true, S_ISREG(st.st_mode), st.st_ctim};
}

// Some file systems keep whole seconds, or two: a file changed at or after
// `since` by their clock is stamped no earlier than two seconds before it.
bool changed_since(const file_state& f, const timespec& since) { return f.changed.tv_sec >= since.tv_sec - 2; }

}  // namespace

std::chrono::milliseconds drawer_patience(const chart& c) {
  if (const char* given = std::getenv("TORVEL_CHART_SECONDS")) {
    char* end = nullptr;
    long seconds = std::strtol(given, &end, 10);
    if (end != given && *end == '\0' && seconds > 0 && seconds < 1000000) return std::chrono::seconds(seconds);
  }
  std::size_t points = 0;
  for (const setup& s : c.setups)
    for (const series& l : s.lines) points += l.points.size();
  return std::chrono::seconds(30 + static_cast<long long>(points / 100000));
}

void end_drawer_at_signal() noexcept {
  int group = drawer_group;
  if (group <= 0) return;
  ::kill(-group, SIGTERM);
  for (int waited = 0; waited < 1000 && !has_ended(group); waited += 5) pause_ms(5);
  ::kill(-group, SIGKILL);
}

drawer_run::drawer_run(const std::string& program, const std::string& path) : program_(program) {
  int input[2], said[2];
  if (pipe2(input, O_CLOEXEC) != 0)
    throw chart_error(std::string("cannot start the chart drawer: no pipe: ") + std::strerror(errno));
  if (pipe2(said, O_CLOEXEC) != 0) {
    int cause = errno;
    close(input[0]);
    close(input[1]);
    throw chart_error(std::string("cannot start the chart drawer: no pipe: ") + std::strerror(cause));
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, said[1], STDERR_FILENO);
  // Its own group; every signal let through, and those that end it by
  // their default action even where this process ignores them.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, by_default;
  sigemptyset(&none);
  sigemptyset(&by_default);
  for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&by_default, s);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &by_default);
  std::string parent = std::to_string(getpid()), to = path;
  char name[] = "torvel-chart";
  char* argv[] = {name, parent.data(), path.empty() ? nullptr : to.data(), nullptr};
  pid_t pid;
  int spawned = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(input[0]);
  close(said[1]);
  if (spawned != 0) {
    close(input[1]);
    close(said[0]);
    throw chart_error("cannot start the chart drawer " + program + ": " + std::strerror(spawned));
  }
  pid_ = pid;
  drawer_group = pid;
  note_spooler_group(pid);
  pipe_ = input[1];
  said_pipe_ = said[0];
  // Room in the pipe for a chart's points, so that a long table's chart
  // (a line reduced to the picture's columns) goes in one write while the
  // drawer still loads its fonts: 1 MiB, the most an unprivileged process
  // may ask for by default, and best effort.
  fcntl(pipe_, F_SETPIPE_SZ, 1 << 20);
  fcntl(pipe_, F_SETFL, O_NONBLOCK);
  fcntl(said_pipe_, F_SETFL, O_NONBLOCK);
}

drawer_run::~drawer_run() {
  if (pipe_ >= 0) close(pipe_);
  // Never handed a chart, it has no file of its own to remove.
  if (pid_ > 0) end_group();
  if (said_pipe_ >= 0) close(said_pipe_);
}

void drawer_run::end_group() {
  ::kill(-pid_, SIGKILL);
  int status;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  drawer_group = 0;
  note_spooler_group(0);
  pid_ = -1;
}

void drawer_run::take_what_it_said() {
  char block[4096];
  for (;;) {
    ssize_t n = read(said_pipe_, block, sizeof block);
    if (n > 0 && said_.size() < 65536) said_.append(block, static_cast<std::size_t>(n));
    if (n > 0) continue;
    if (n < 0 && errno == EINTR) continue;
    return;
  }
}

// The drawer's wait status once it ends by `deadline_ms`, its group ended
// with it; -1 when it has not ended by then, and it is left running.
int drawer_run::wait_until(long long deadline_ms) {
  for (;;) {
    take_what_it_said();
    if (has_ended(pid_)) break;
    long long left = deadline_ms - monotonic_ms();
    if (left <= 0) return -1;
    // The end of its standard error wakes this at once; the pause bounds the
    // wait should something else still hold the pipe.
    pollfd said{said_pipe_, POLLIN, 0};
    ::poll(&said, 1, static_cast<int>(std::min<long long>(left, 20)));
  }
  take_what_it_said();
  // Whatever it started goes with it.
  ::kill(-pid_, SIGKILL);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  drawer_group = 0;
  note_spooler_group(0);
  pid_ = -1;
  return status;
}

void drawer_run::draw(const chart& c, const std::string& path) {
  std::string bytes = encode(c, path);
  file_state before = state_of(path);
  // File times come from the coarse clock.
  timespec handed{};
  ::clock_gettime(CLOCK_REALTIME_COARSE, &handed);
  std::chrono::milliseconds patience = drawer_patience(c);
  long long deadline = monotonic_ms() + patience.count();
  // A drawer that ends early closes the pipe: the write then fails with
  // EPIPE instead of the signal ending this program, and the drawer's own
  // exit says what happened.
  sigset_t pipe_signal, was;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &was);
  std::string_view rest = bytes;
  while (!rest.empty() && monotonic_ms() < deadline) {
    ssize_t n = write(pipe_, rest.data(), rest.size());
    if (n > 0) {
      rest.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) break;
    // A full pipe: wait for room, and take what the drawer says meanwhile so
    // that it never waits on us.
    take_what_it_said();
    pollfd ready[2] = {{pipe_, POLLOUT, 0}, {said_pipe_, POLLIN, 0}};
    ::poll(ready, 2, static_cast<int>(std::clamp<long long>(deadline - monotonic_ms(), 0, 20)));
  }
  close(pipe_);
  pipe_ = -1;
  // The kernel's SIGPIPE for this write is taken here; one that another
  // process sent meanwhile is raised again once let through.
  bool sent_by_another = false;
  if (!sigismember(&was, SIGPIPE)) {
    timespec none{0, 0};
    siginfo_t info;
    while (sigtimedwait(&pipe_signal, &info, &none) == SIGPIPE)
      sent_by_another = sent_by_another || info.si_code != SI_USER || info.si_pid != getpid();
  }
  pthread_sigmask(SIG_SETMASK, &was, nullptr);
  if (sent_by_another) raise(SIGPIPE);

  int status = wait_until(deadline);
  if (status < 0) {
    end_group();
    throw chart_error("the chart drawer " + program_ + " did not finish the chart within " +
                      std::to_string(patience.count() / 1000) + " s, and was stopped");
  }
  std::string said = last_line(said_);
  if (WIFSIGNALED(status))
    throw chart_error("the chart drawer " + program_ + " ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
                      strsignal(WTERMSIG(status)) + ")");
  int code = WEXITSTATUS(status);
  if (code == 1 && !said.empty()) throw chart_error(said);
  if (code == 1) throw chart_error("the chart drawer " + program_ + " failed without saying why (status 1)");
  if (code != 0 || !rest.empty())
    throw chart_error("the chart drawer " + program_ + " ended with status " + std::to_string(code) +
                      (rest.empty() ? "" : " before it took the whole chart"));
  // A device or FIFO takes the chart as it comes; a plain file must have
  // been put there since the hand-over (by this drawer, or by another run
  // drawing to the same path meanwhile), and be whole.
  if (before.plain || !before.exists) {
    file_state after = state_of(path);
    if (!after.plain || !changed_since(after, handed) || !whole_chart_at(path))
      throw chart_error("the chart drawer " + program_ + " ended without writing a whole chart to " + path);
  }
  // Anything else it said (a library's warning) is passed on as it came.
  if (!said_.empty()) write_all(STDERR_FILENO, said_);
}

}  // namespace torvel::charts
