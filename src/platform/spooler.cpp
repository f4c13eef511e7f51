#include <torvel/platform/spooler.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <linux/close_range.h>
#include <poll.h>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <torvel/platform/signals.h>

namespace torvel {
namespace {

void take_words(int fd, spooler_run& run, bool& open) {
  char buffer[4096];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      if (errno != EAGAIN) open = false;  // a broken pipe will never say more
      return;
    }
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

// False when it cannot be waited for (SIGCHLD ignored reaps it unseen).
bool reap(pid_t child, int* status) {
  pid_t reaped;
  do reaped = ::waitpid(child, status, 0);
  while (reaped < 0 && errno == EINTR);
  return reaped == child;
}

// Copies `text` into `to` (of `size` bytes), cut short if need be, ended by a 0.
void copy_text(std::string_view text, char* to, std::size_t size) {
  std::size_t n = std::min(text.size(), size - 1);
  text.copy(to, n);
  to[n] = '\0';
}

// exec gives ENOENT both for a name on no directory of PATH and for a file
// whose "#!" interpreter is missing. The search posix_spawnp made, made again:
// an executable file of that name is noted in `run`, with the interpreter its
// first line names. Async-signal-safe.
void look_for_unrunnable(const char* name, spooler_run& run) {
  const char* path = ::getenv("PATH");
  std::string_view dirs = path != nullptr ? path : "/bin:/usr/bin";  // glibc's search where PATH is unset
  while (true) {
    std::size_t colon = dirs.find(':');
    std::string_view dir = dirs.substr(0, colon);
    if (dir.empty()) dir = ".";
    char file[sizeof run.file];
    std::size_t name_length = std::string_view(name).size();
    if (dir.size() + 1 + name_length < sizeof file) {
      dir.copy(file, dir.size());
      file[dir.size()] = '/';
      copy_text(name, file + dir.size() + 1, sizeof file - dir.size() - 1);
      struct stat found {};
      if (::stat(file, &found) == 0 && S_ISREG(found.st_mode) && ::access(file, X_OK) == 0) {
        copy_text(file, run.file, sizeof run.file);
        char first[sizeof run.interpreter + 2] = {};
        int fd = ::open(file, O_RDONLY | O_CLOEXEC);
        ssize_t got = fd >= 0 ? ::read(fd, first, sizeof first - 1) : -1;
        if (fd >= 0) ::close(fd);
        std::string_view line(first, got > 0 ? static_cast<std::size_t>(got) : 0);
        if (line.starts_with("#!")) {
          line.remove_prefix(std::min(line.find_first_not_of(" \t", 2), line.size()));
          copy_text(line.substr(0, line.find_first_of(" \t\n")), run.interpreter, sizeof run.interpreter);
        }
        return;
      }
    }
    if (colon == std::string_view::npos) return;
    dirs.remove_prefix(colon + 1);
  }
}

void set_close_on_exec(int fd) {
  int flags = ::fcntl(fd, F_GETFD);
  if (flags >= 0 && (flags & FD_CLOEXEC) == 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
}

}  // namespace

void mark_descriptors_close_on_exec() {
  if (::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
  if (DIR* listed = ::opendir("/proc/self/fd")) {
    int own = ::dirfd(listed);
    while (dirent* entry = ::readdir(listed)) {
      char* end = nullptr;
      long fd = std::strtol(entry->d_name, &end, 10);
      if (end != entry->d_name && *end == '\0' && fd > 2 && fd != own) set_close_on_exec(static_cast<int>(fd));
    }
    ::closedir(listed);
    return;
  }
  rlimit open_files{};
  if (::getrlimit(RLIMIT_NOFILE, &open_files) != 0) return;
  rlim_t limit = open_files.rlim_cur == RLIM_INFINITY ? (1 << 20) : open_files.rlim_cur;
  for (rlim_t fd = 3; fd < limit; ++fd) set_close_on_exec(static_cast<int>(fd));
}

spooler_launcher::~spooler_launcher() {
  for (int i = 0; i < have_actions_; ++i) ::posix_spawn_file_actions_destroy(&actions_[i]);
  if (have_attributes_) ::posix_spawnattr_destroy(&attributes_);
  for (int fd : {input_slot_, words_slot_, nothing_})
    if (fd >= 0) ::close(fd);
}

bool spooler_launcher::prepare() {
  if (prepared_) return true;
  // Only what the program opens itself is close-on-exec from the start.
  mark_descriptors_close_on_exec();
  auto fail = [this](int error) {
    error_ = error;
    return false;
  };
  if (nothing_ < 0) nothing_ = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (nothing_ < 0) return fail(errno);
  for (int* slot : {&input_slot_, &words_slot_}) {
    if (*slot < 0) *slot = ::fcntl(nothing_, F_DUPFD_CLOEXEC, 3);
    if (*slot < 0) return fail(errno);
  }
  if (!have_attributes_) {
    if (int error = ::posix_spawnattr_init(&attributes_); error != 0) return fail(error);
    have_attributes_ = true;
    sigset_t none, pipe_signal;
    sigemptyset(&none);
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    // Handlers go back to their defaults at exec; signals ignored when the
    // program started stay ignored, as across any exec, but SIGPIPE is ours.
    int error = ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                                             POSIX_SPAWN_SETSIGDEF);
    if (error == 0) error = ::posix_spawnattr_setpgroup(&attributes_, 0);  // its own group, to end all it starts
    if (error == 0) error = ::posix_spawnattr_setsigmask(&attributes_, &none);
    if (error == 0) error = ::posix_spawnattr_setsigdefault(&attributes_, &pipe_signal);
    if (error != 0) return fail(error);
  }
  for (; have_actions_ < 2; ++have_actions_) {
    posix_spawn_file_actions_t& actions = actions_[have_actions_];
    if (int error = ::posix_spawn_file_actions_init(&actions); error != 0) return fail(error);
    bool keep_output = have_actions_ == 1;
    int error = ::posix_spawn_file_actions_adddup2(&actions, input_slot_, STDIN_FILENO);
    if (error == 0)
      error = ::posix_spawn_file_actions_adddup2(&actions, keep_output ? words_slot_ : nothing_, STDOUT_FILENO);
    if (error == 0) error = ::posix_spawn_file_actions_adddup2(&actions, words_slot_, STDERR_FILENO);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Closes what might have been opened without close-on-exec since.
    if (error == 0) error = ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    if (error != 0) {
      ::posix_spawn_file_actions_destroy(&actions);
      return fail(error);
    }
  }
  prepared_ = true;
  return true;
}

bool spooler_launcher::start(char* const argv[], char* const envp[], int input, bool keep_output,
                             running_spooler& started, spooler_run& run) noexcept {
  run = spooler_run{};
  started = running_spooler{};
  if (!prepared_) {
    run.error = error_ != 0 ? error_ : EINVAL;
    return false;
  }
  int words[2];
  if (::pipe2(words, O_CLOEXEC) != 0) {
    run.error = errno;
    return false;
  }
  // The two causes that have words of their own, a name on no directory of
  // PATH and a "#!" interpreter that is not there, are found before lp is
  // started: under an emulator the exec error of posix_spawnp's child does
  // not come back, and the child would seem started and end at once.
  if (std::string_view(argv[0]).find('/') == std::string_view::npos) {
    look_for_unrunnable(argv[0], run);
    int unrunnable = run.interpreter[0] != '\0' && ::access(run.interpreter, X_OK) != 0 ? errno : 0;
    if (run.file[0] == '\0' || unrunnable != 0) {
      ::close(words[0]);
      ::close(words[1]);
      run.error = run.file[0] == '\0' ? ENOENT : unrunnable;
      run.how = run.file[0] == '\0' ? spooler_run::not_found : spooler_run::not_started;
      return false;
    }
    run.file[0] = run.interpreter[0] = '\0';  // named only for a start that fails
  }
  int error = 0;
  auto place = [&error](int fd, int slot) {
    if (error == 0 && ::dup3(fd, slot, O_CLOEXEC) < 0) error = errno;
  };
  if (input >= 0) place(input, input_slot_);
  place(words[1], words_slot_);
  pid_t child = -1;
  if (error == 0) error = ::posix_spawnp(&child, argv[0], &actions_[keep_output ? 1 : 0], &attributes_, argv, envp);
  // Our copies of its descriptors go, so that its pipes end when it does.
  for (int slot : {input_slot_, words_slot_}) ::dup3(nothing_, slot, O_CLOEXEC);
  ::close(words[1]);
  if (error != 0) {
    ::close(words[0]);
    run.error = error;
    run.how = spooler_run::not_started;
    if (error == ENOENT) {
      look_for_unrunnable(argv[0], run);
      if (run.file[0] == '\0') run.how = spooler_run::not_found;
    }
    return false;
  }
  int outer_group = note_spooler_group(child);
  int watch = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  if (watch < 0) {
    run.error = errno;
    run.how = spooler_run::unwatched;
    end_group(child);
    reap(child, nullptr);
    ::close(words[0]);
    note_spooler_group(outer_group);
    return false;
  }
  ::fcntl(words[0], F_SETFL, O_NONBLOCK);
  started = running_spooler{child, watch, words[0], outer_group};
  return true;
}

void await_spooler(running_spooler& started, int feed, std::string_view job, long long deadline_ms,
                   spooler_run& run) noexcept {
  pid_t child = started.child;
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
      reap(child, nullptr);
      run.how = spooler_run::timed_out;
      break;
    }
    pollfd fds[4];
    nfds_t count = 0;
    fds[count++] = {started.watch, POLLIN, 0};
    int wake = signal_wake_fd();
    if (wake >= 0) fds[count++] = {wake, POLLIN, 0};
    if (words_open) fds[count++] = {started.words, POLLIN, 0};
    if (feed >= 0) fds[count++] = {feed, POLLOUT, 0};
    int ready = ::poll(fds, count, static_cast<int>(std::min(left, 60'000LL)));
    if (ready < 0 && errno == EINTR) continue;  // a signal: the deadline is looked at again
    if (ready < 0) {
      // It can no longer be watched: waiting on would be blind.
      run.error = errno;
      run.how = spooler_run::unwatched;
      end_group(child);
      reap(child, nullptr);
      break;
    }
    for (nfds_t i = 0; i < count; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == wake) drain_signal_wake();
      if (fds[i].fd == started.words) take_words(started.words, run, words_open);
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
      if (reap(child, &status)) {
        run.status = status;
        run.how = spooler_run::ended;
      } else {
        run.error = errno;
        run.how = spooler_run::unwatched;
      }
      break;
    }
  }
  // What it said before it ended; a process it left behind may hold the
  // pipe open, so only what is already there is read.
  if (words_open) take_words(started.words, run, words_open);
  if (feed >= 0) ::close(feed);
  ::close(started.words);
  ::close(started.watch);
  note_spooler_group(started.outer_group);
  started = running_spooler{};
}

void spooler_launcher::run(char* const argv[], char* const envp[], int input, bool keep_output, int feed,
                           std::string_view job, long long deadline_ms, spooler_run& run) noexcept {
  running_spooler started;
  bool running = start(argv, envp, input, keep_output, started, run);
  if (feed >= 0) ::close(input);  // the spooler's end of the pipe is the spooler's alone
  if (!running) {
    if (feed >= 0) ::close(feed);
    return;
  }
  await_spooler(started, feed, job, deadline_ms, run);
}

}  // namespace torvel
