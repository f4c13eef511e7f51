#include "platform/printer.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/fd_io.h"

extern char** environ;

namespace torvel {
namespace {

// A spooler that neither takes the job nor answers within this time is given up.
constexpr auto spooler_patience = std::chrono::seconds(30);

using clock = std::chrono::steady_clock;

int milliseconds_left(clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// Feeds `bytes` to the child's standard input without ever blocking past the deadline.
bool feed(int fd, std::string_view bytes, clock::time_point deadline) {
  while (!bytes.empty()) {
    pollfd p{fd, POLLOUT, 0};
    int ready = ::poll(&p, 1, milliseconds_left(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    ssize_t done = ::write(fd, bytes.data(), bytes.size());
    if (done < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
  return true;
}

// Waits for the child until the deadline, then ends it. Returns its wait status, or -1.
int reap(pid_t child, clock::time_point deadline) {
  for (;;) {
    int status = 0;
    pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) return status;
    if (done < 0 && errno != EINTR) return -1;
    if (clock::now() >= deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      return -1;
    }
    ::usleep(10000);
  }
}

// Runs `lp` with the job on its standard input. Empty when the job was taken,
// otherwise why it was not.
std::string spool(std::string_view job) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return "no pipe to the spooler could be made";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  // lp's own messages (its request id) must not mix with our results.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // We ignore SIGPIPE; the spooler gets the ordinary dispositions back.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  char lp_name[] = "lp";
  char* argv[] = {lp_name, nullptr};
  pid_t child = -1;
  int failed = ::posix_spawnp(&child, "lp", &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[0]);
  if (failed != 0) {
    ::close(pipe_fds[1]);
    return std::string("the print spooler lp could not be started (") + std::strerror(failed) + ")";
  }
  ::fcntl(pipe_fds[1], F_SETFL, O_NONBLOCK);
  auto deadline = clock::now() + spooler_patience;
  bool fed = feed(pipe_fds[1], job, deadline);
  ::close(pipe_fds[1]);
  int status = reap(child, deadline);
  if (status == -1) return "the print spooler did not answer";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return "the print spooler lp was not found";
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the print spooler refused the job";
  if (!fed) return "the print spooler did not take the whole job";
  return {};
}

}  // namespace

void printer_stream::write(std::string_view text) {
  pending_.append(text);
  if (pending_.size() >= capacity) finish();
}

void printer_stream::finish() {
  if (pending_.empty()) return;
  std::string job;
  job.swap(pending_);
  std::string why = spool(job);
  if (why.empty()) return;
  std::fflush(stdout);
  write_all(STDERR_FILENO, "Printing failed: " + why + ". The printout follows on standard output.\n");
  write_all(STDOUT_FILENO, job);
}

printer_stream& printer() {
  static printer_stream the_printer;
  return the_printer;
}

}  // namespace torvel
