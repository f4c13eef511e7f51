// Handing a chart to the chart drawer, and starting it.
#include <torvel/chart/drawer.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>

extern char** environ;

namespace torvel::charts {

namespace {

constexpr std::string_view magic = "torvel-chart 1\n";

// A point's figures as handed over; a missing figure is NaN, which a chart
// draws as a gap as it does a missing one.
struct wire_point {
  double x, y;
};

void put_count(std::string& out, std::uint64_t n) { out.append(reinterpret_cast<const char*>(&n), sizeof n); }
void put_text(std::string& out, std::string_view text) {
  put_count(out, text.size());
  out.append(text);
}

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
                             std::string_view(c.x.name), std::string_view(c.x.unit)})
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
      !in.text(c.x.unit) || !in.count(setups) || setups > in.left())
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
  std::string folder(self, static_cast<std::size_t>(n));
  folder.erase(folder.find_last_of('/'));
  std::string installed = folder + "/../libexec/torvel/torvel-chart", built = folder + "/torvel-chart";
  for (const std::string& p : {installed, built})
    if (access(p.c_str(), X_OK) == 0) return p;
  throw chart_error("cannot find the chart drawer: neither " + installed + " nor " + built + " is there");
}

drawer_run::drawer_run(const std::string& program) : program_(program) {
  int pipe_ends[2];
  if (pipe2(pipe_ends, O_CLOEXEC) != 0)
    throw chart_error(std::string("cannot start the chart drawer: no pipe: ") + std::strerror(errno));
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], STDIN_FILENO);
  char name[] = "torvel-chart";
  char* argv[] = {name, nullptr};
  pid_t pid;
  int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[0]);
  if (spawned != 0) {
    close(pipe_ends[1]);
    throw chart_error("cannot start the chart drawer " + program + ": " + std::strerror(spawned));
  }
  pid_ = pid;
  pipe_ = pipe_ends[1];
}

drawer_run::~drawer_run() {
  if (pipe_ >= 0) close(pipe_);
  if (pid_ > 0) wait_for_drawer();
}

int drawer_run::wait_for_drawer() {
  int status;
  while (waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) {
      pid_ = -1;
      throw chart_error(std::string("cannot wait for the chart drawer: ") + std::strerror(errno));
    }
  }
  pid_ = -1;
  return status;
}

bool drawer_run::draw(const chart& c, const std::string& path) {
  std::string bytes = encode(c, path);
  // A drawer that ends early closes the pipe: the write then fails with
  // EPIPE instead of the signal ending this program, and the drawer's own
  // exit says what happened.
  sigset_t pipe_signal, was;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &was);
  std::string_view rest = bytes;
  while (!rest.empty()) {
    ssize_t n = write(pipe_, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  close(pipe_);
  pipe_ = -1;
  if (!sigismember(&was, SIGPIPE)) {
    timespec none{0, 0};
    while (sigtimedwait(&pipe_signal, nullptr, &none) == SIGPIPE) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &was, nullptr);

  int status = wait_for_drawer();
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && rest.empty()) return true;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 1) return false;
  if (WIFSIGNALED(status))
    throw chart_error("the chart drawer " + program_ + " ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
                      strsignal(WTERMSIG(status)) + ")");
  throw chart_error("the chart drawer " + program_ + " ended with status " + std::to_string(WEXITSTATUS(status)) +
                    (rest.empty() ? "" : " before it took the whole chart"));
}

}  // namespace torvel::charts
