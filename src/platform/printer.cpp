#include "platform/printer.h"

#include <algorithm>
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
#include "platform/standard_output.h"

extern char** environ;

namespace torvel {
namespace {

using clock = std::chrono::steady_clock;

int milliseconds_left(clock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// What lp wrote on its standard error, kept short enough for one message line.
class spooler_words {
 public:
  void take(int fd) {
    char buffer[512];
    for (;;) {
      ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return;
      if (text_.size() < limit) text_.append(buffer, static_cast<std::size_t>(got));
    }
  }
  // One line: line ends become "; ", trailing blanks go.
  std::string said() const {
    std::string line;
    for (char c : text_.substr(0, limit)) {
      if (c == '\n' || c == '\r') {
        if (!line.empty() && line.back() != ' ') line += "; ";
      } else {
        line += c;
      }
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == ';')) line.pop_back();
    return line;
  }

 private:
  static constexpr std::size_t limit = 300;
  std::string text_;
};

struct spooler_run {
  int status = -1;      // lp's wait status, -1 when it did not end in time
  bool fed = false;     // the whole job went down its standard input
  std::string said;     // its own words on standard error
};

// Feeds the job to lp, listens to its standard error and waits for it to end,
// never past the deadline. Nothing here waits on lp without a time limit:
// a spooler that stops answering is ended.
spooler_run talk_to(pid_t child, int job_fd, int words_fd, std::string_view job, clock::time_point deadline) {
  spooler_run run;
  spooler_words words;
  for (;;) {
    if (job_fd >= 0 && job.empty()) {
      ::close(job_fd);
      job_fd = -1;
      run.fed = true;
    }
    int status = 0;
    pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child) {
      run.status = status;
      break;
    }
    if (done < 0 && errno != EINTR) break;
    if (clock::now() >= deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      break;
    }
    pollfd watch[2];
    nfds_t count = 0;
    if (job_fd >= 0) watch[count++] = {job_fd, POLLOUT, 0};
    if (words_fd >= 0) watch[count++] = {words_fd, POLLIN, 0};
    // Short naps: lp's end is noticed through waitpid, not through a pipe that
    // a process lp left behind could keep open.
    ::poll(watch, count, std::min(10, milliseconds_left(deadline)));
    for (nfds_t i = 0; i < count; ++i) {
      if (watch[i].revents == 0) continue;
      if (watch[i].fd == words_fd) {
        words.take(words_fd);
        if (watch[i].revents & (POLLHUP | POLLERR)) {
          ::close(words_fd);
          words_fd = -1;
        }
        continue;
      }
      ssize_t put = ::write(job_fd, job.data(), job.size());
      if (put > 0) {
        job.remove_prefix(static_cast<std::size_t>(put));
      } else if (put < 0 && errno != EINTR && errno != EAGAIN) {
        ::close(job_fd);  // lp stopped reading: it has gone or refused
        job_fd = -1;
      }
    }
  }
  if (job_fd >= 0) ::close(job_fd);
  if (words_fd >= 0) {
    words.take(words_fd);
    ::close(words_fd);
  }
  run.said = words.said();
  return run;
}

std::string with_words(std::string why, const std::string& said) {
  if (!said.empty()) why += " (" + said + ")";
  return why;
}

// Runs `lp` with the job on its standard input. Empty when the job was taken,
// otherwise why it was not.
std::string spool(std::string_view job, std::chrono::milliseconds patience) {
  int job_pipe[2];
  int words_pipe[2];
  if (::pipe2(job_pipe, O_CLOEXEC) != 0) return "no pipe to the spooler could be made";
  if (::pipe2(words_pipe, O_CLOEXEC) != 0) {
    ::close(job_pipe[0]);
    ::close(job_pipe[1]);
    return "no pipe to the spooler could be made";
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, job_pipe[0], STDIN_FILENO);
  // lp's own messages (its request id) must not mix with our results.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  // Its complaints are quoted in ours, on the console.
  posix_spawn_file_actions_adddup2(&actions, words_pipe[1], STDERR_FILENO);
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
  ::close(job_pipe[0]);
  ::close(words_pipe[1]);
  if (failed != 0) {
    ::close(job_pipe[1]);
    ::close(words_pipe[0]);
    if (failed == ENOENT) return "the print spooler lp was not found on PATH";
    return std::string("the print spooler lp could not be started (") + std::strerror(failed) + ")";
  }
  ::fcntl(job_pipe[1], F_SETFL, O_NONBLOCK);
  ::fcntl(words_pipe[0], F_SETFL, O_NONBLOCK);
  spooler_run run = talk_to(child, job_pipe[1], words_pipe[0], job, clock::now() + patience);
  if (run.status == -1) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(patience).count();
    return with_words("the print spooler lp did not answer within " + std::to_string(seconds) + " seconds",
                      run.said);
  }
  if (WIFSIGNALED(run.status))
    return with_words("the print spooler lp was ended by signal " + std::to_string(WTERMSIG(run.status)),
                      run.said);
  if (WIFEXITED(run.status) && WEXITSTATUS(run.status) == 127)
    return with_words("the print spooler lp could not be run", run.said);
  if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0)
    return with_words("the print spooler lp refused the job, exit status " +
                          std::to_string(WEXITSTATUS(run.status)),
                      run.said);
  if (!run.fed) return with_words("the print spooler lp did not take the whole job", run.said);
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
  std::string why = spool(job, patience);
  if (why.empty()) return;
  flush_standard_output();
  write_all(STDERR_FILENO, "Printing failed: " + why + ". The printout follows on standard output.\n");
  write_all(STDOUT_FILENO, job);
}

void printer_stream::hand_over_at_signal() {
  if (pending_.empty()) return;
  constexpr int patience_ms = 5000;
  bool taken = false;
  int job[2];
  if (::pipe2(job, O_CLOEXEC) == 0) {
    pid_t child = ::_Fork();  // unlike fork, runs no handlers: safe in a signal handler
    if (child == 0) {
      ::dup2(job[0], STDIN_FILENO);
      int null = ::open("/dev/null", O_WRONLY);
      if (null >= 0) ::dup2(null, STDOUT_FILENO);
      for (int s : {SIGPIPE, SIGINT, SIGTERM, SIGHUP}) ::signal(s, SIG_DFL);
      char lp_name[] = "lp";
      char* argv[] = {lp_name, nullptr};
      ::execvp("lp", argv);
      ::_exit(127);
    }
    ::close(job[0]);
    ::fcntl(job[1], F_SETFL, O_NONBLOCK);
    std::string_view left = pending_;
    int waited = 0;
    while (child > 0 && !left.empty() && waited < patience_ms) {
      pollfd p{job[1], POLLOUT, 0};
      if (::poll(&p, 1, 10) <= 0) {
        waited += 10;
        continue;
      }
      ssize_t done = ::write(job[1], left.data(), left.size());
      if (done < 0 && errno != EAGAIN && errno != EINTR) break;
      if (done > 0) left.remove_prefix(static_cast<std::size_t>(done));
    }
    ::close(job[1]);
    int status = 0;
    pid_t reaped = 0;
    while (child > 0 && (reaped = ::waitpid(child, &status, WNOHANG)) == 0 && waited < patience_ms) {
      ::poll(nullptr, 0, 10);
      waited += 10;
    }
    if (child > 0 && reaped == 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
    }
    taken = reaped == child && left.empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  if (!taken) {
    flush_standard_output();
    write_all(STDERR_FILENO, "Printing failed: the print spooler did not take the job. The printout follows on standard output.\n");
    write_all(STDOUT_FILENO, pending_);
  }
  pending_.clear();  // keeps its storage: nothing is freed inside a signal handler
}

printer_stream& printer() {
  static printer_stream the_printer;
  return the_printer;
}

}  // namespace torvel
