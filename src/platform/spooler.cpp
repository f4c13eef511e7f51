#include "platform/spooler.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <linux/close_range.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/signals.h"

namespace torvel {
namespace {

// In the child, between fork and exec: async-signal-safe calls only.
[[noreturn]] void become_spooler(char* const argv[], char* const envp[], int input, int output, int words,
                                 int report) {
  ::setpgid(0, 0);  // its own group, so that ending it ends all it started
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  ::signal(SIGPIPE, SIG_DFL);  // ignored by us, not by the spooler
  if (input != STDIN_FILENO) ::dup2(input, STDIN_FILENO);
  ::dup2(output, STDOUT_FILENO);
  ::dup2(words, STDERR_FILENO);
  // Nothing but its standard input, output and error reaches the spooler.
  ::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC);
  ::execvpe(argv[0], argv, envp);
  int error = errno;
  [[maybe_unused]] ssize_t ignored = ::write(report, &error, sizeof error);
  ::_exit(127);
}

void take_words(int fd, spooler_run& run, bool& open) {
  char buffer[4096];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return;  // nothing more for now
    if (got == 0) {
      open = false;
      return;
    }
    std::size_t room = sizeof run.said - run.said_length;
    std::size_t n = std::min(room, static_cast<std::size_t>(got));
    std::copy(buffer, buffer + n, run.said + run.said_length);
    run.said_length += n;
  }
}

void end_group(pid_t child) {
  ::kill(-child, SIGKILL);
  ::kill(child, SIGKILL);
}

}  // namespace

void run_spooler(char* const argv[], char* const envp[], int input, bool keep_output, int feed,
                 std::string_view job, long long deadline_ms, spooler_run& run) {
  run = spooler_run{};
  int words[2], report[2];
  auto give_up = [&] {
    run.error = errno;
    if (feed >= 0) {
      ::close(feed);
      ::close(input);
    }
  };
  if (::pipe2(words, O_CLOEXEC) != 0) return give_up();
  if (::pipe2(report, O_CLOEXEC) != 0) {
    give_up();
    ::close(words[0]);
    ::close(words[1]);
    return;
  }
  int output = keep_output ? words[1] : ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  pid_t child = ::_Fork();  // unlike fork, runs no handlers: sound in a signal handler
  if (child == 0) become_spooler(argv, envp, input, output < 0 ? words[1] : output, words[1], report[1]);
  if (!keep_output && output >= 0) ::close(output);
  if (feed >= 0) ::close(input);  // the spooler's end of the pipe is the spooler's alone
  ::close(words[1]);
  ::close(report[1]);
  if (child < 0) {
    run.error = errno;
    ::close(words[0]);
    ::close(report[0]);
    if (feed >= 0) ::close(feed);
    return;
  }
  ::setpgid(child, child);  // as the child does, whichever runs first
  int outer_group = note_spooler_group(child);
  // The report pipe closes at exec; an errno on it means exec failed.
  int exec_error = 0;
  ssize_t got;
  do got = ::read(report[0], &exec_error, sizeof exec_error);
  while (got < 0 && errno == EINTR);
  ::close(report[0]);
  if (got == static_cast<ssize_t>(sizeof exec_error)) {
    ::waitpid(child, nullptr, 0);
    ::close(words[0]);
    run.error = exec_error;
    run.how = exec_error == ENOENT ? spooler_run::not_found : spooler_run::not_started;
    if (feed >= 0) ::close(feed);
    note_spooler_group(outer_group);
    return;
  }

  int watch = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  if (watch < 0) {
    run.error = errno;
    run.how = spooler_run::unwatched;
    end_group(child);
    ::waitpid(child, nullptr, 0);
    ::close(words[0]);
    if (feed >= 0) ::close(feed);
    note_spooler_group(outer_group);
    return;
  }
  ::fcntl(words[0], F_SETFL, O_NONBLOCK);
  if (feed >= 0) ::fcntl(feed, F_SETFL, O_NONBLOCK);
  bool words_open = true;
  for (;;) {
    if (feed >= 0 && job.empty()) {
      ::close(feed);  // the whole job is in: the spooler sees its end
      feed = -1;
    }
    long long left = std::min(deadline_ms, ending_deadline_ms()) - monotonic_ms();
    if (left <= 0) {
      end_group(child);
      ::waitpid(child, nullptr, 0);
      run.how = spooler_run::timed_out;
      break;
    }
    pollfd fds[4];
    nfds_t count = 0;
    fds[count++] = {watch, POLLIN, 0};
    int wake = signal_wake_fd();
    if (wake >= 0) fds[count++] = {wake, POLLIN, 0};
    if (words_open) fds[count++] = {words[0], POLLIN, 0};
    if (feed >= 0) fds[count++] = {feed, POLLOUT, 0};
    int ready = ::poll(fds, count, static_cast<int>(std::min(left, 60'000LL)));
    if (ready < 0) continue;  // a signal: the deadline is looked at again
    for (nfds_t i = 0; i < count; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == wake) drain_signal_wake();
      if (fds[i].fd == words[0]) take_words(words[0], run, words_open);
      if (fds[i].fd == feed) {
        ssize_t put = ::write(feed, job.data(), job.size());
        if (put > 0) {
          job.remove_prefix(static_cast<std::size_t>(put));
          run.fed += static_cast<std::size_t>(put);
        } else if (put < 0 && errno != EINTR && errno != EAGAIN) {
          ::close(feed);  // it stopped reading; its exit says why
          feed = -1;
        }
      }
    }
    if (fds[0].revents != 0) {
      int status = 0;
      pid_t reaped;
      do reaped = ::waitpid(child, &status, 0);
      while (reaped < 0 && errno == EINTR);
      if (reaped == child) {
        run.status = status;
        run.how = spooler_run::ended;
      }
      break;
    }
  }
  // What it said before it ended; a process it left behind may hold the
  // pipe open, so only what is already there is read.
  if (words_open) take_words(words[0], run, words_open);
  if (feed >= 0) ::close(feed);
  ::close(words[0]);
  ::close(watch);
  note_spooler_group(outer_group);
}

}  // namespace torvel
