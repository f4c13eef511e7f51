#include "support/session.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <cstddef>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/close_range.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace torvel::testing {
namespace {

void set_nonblocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

// Reads what is there; false at end of file or on an error that ends the stream.
// A program that writes as fast as it is read would hold an unbounded drain
// for ever, and with it every deadline of the harness: each call reads at
// most this many blocks, and the caller comes back for the rest.
constexpr int reads_per_drain = 64;

bool drain(int& fd, std::string& into) {
  char buffer[65536];
  for (int reads = 0; reads < reads_per_drain; ++reads) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      into.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    ::close(fd);
    fd = -1;  // end of file, or EIO once the terminal's last user is gone
    return false;
  }
  return true;
}

// The first executable `name` on the test's PATH, or `name` itself.
std::string find_in_path(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    std::string candidate = dir + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return name;
}

}  // namespace

termios shell_modes() {
  termios modes{};
  modes.c_iflag = ICRNL | IXON | IUTF8;
  modes.c_oflag = OPOST | ONLCR;
  modes.c_cflag = CS8 | CREAD | HUPCL;
  modes.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | ECHOCTL | ECHOKE | IEXTEN;
  modes.c_cc[VINTR] = 0x03;  // Ctrl-C
  modes.c_cc[VQUIT] = 0x1c;  // Ctrl-backslash
  modes.c_cc[VERASE] = 0x7f;
  modes.c_cc[VKILL] = 0x15;  // Ctrl-U
  modes.c_cc[VEOF] = 0x04;   // Ctrl-D
  modes.c_cc[VSTART] = 0x11;
  modes.c_cc[VSTOP] = 0x13;
  modes.c_cc[VSUSP] = 0x1a;  // Ctrl-Z
  modes.c_cc[VREPRINT] = 0x12;
  modes.c_cc[VWERASE] = 0x17;
  modes.c_cc[VLNEXT] = 0x16;
  modes.c_cc[VDISCARD] = 0x0f;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  ::cfsetispeed(&modes, B38400);
  ::cfsetospeed(&modes, B38400);
  return modes;
}

char process_state(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  std::size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : 0;
}

bool process_stopped(pid_t pid) { return process_state(pid) == 'T'; }

// A shell with job control, as far as the tests need one: the program in a
// process group of its own, in the terminal's foreground or not, and the
// test's commands carried out in order ('f' fg, 'b' the terminal taken back,
// 'c' bg). It ends as the program ends, with its status.
[[noreturn]] void run_job_shell(int terminal, int commands, int report, bool foreground, const std::string& program,
                                char* const* argv, char* const* envp) {
  for (int s : {SIGTTOU, SIGTTIN, SIGTSTP}) std::signal(s, SIG_IGN);
  pid_t job = ::fork();
  if (job == 0) {
    ::setpgid(0, 0);
    if (foreground) ::tcsetpgrp(terminal, ::getpid());
    for (int s : {SIGTTOU, SIGTTIN, SIGTSTP}) std::signal(s, SIG_DFL);
    ::execve(program.c_str(), argv, envp);
    ::_exit(127);
  }
  ::setpgid(job, job);  // either side may come first
  if (foreground) ::tcsetpgrp(terminal, job);
  [[maybe_unused]] ssize_t told = ::write(report, &job, sizeof job);
  ::close(report);
  for (;;) {
    int status = 0;
    if (::waitpid(job, &status, WNOHANG) == job) {
      if (WIFEXITED(status)) ::_exit(WEXITSTATUS(status));
      std::signal(WTERMSIG(status), SIG_DFL);
      ::kill(::getpid(), WTERMSIG(status));
      ::_exit(128 + WTERMSIG(status));
    }
    pollfd p{commands, POLLIN, 0};
    if (::poll(&p, 1, 10) <= 0) continue;
    char command = 0;
    ssize_t got = ::read(commands, &command, 1);
    if (got == 0) commands = -1;  // the test has gone: wait for the program alone
    if (got != 1) continue;
    if (command == 'f') {
      // As a shell does: a job that runs in the background is not continued.
      ::tcsetpgrp(terminal, job);
      if (process_stopped(job)) ::kill(-job, SIGCONT);
    } else if (command == 'b') {
      ::tcsetpgrp(terminal, ::getpgrp());
    } else if (command == 'c') {
      ::kill(-job, SIGCONT);
    }
  }
}

session::session(std::string input, session_options options) : options_(std::move(options)), input_(std::move(input)) {
  // Input still being fed to a program that has ended must not end the test.
  std::signal(SIGPIPE, SIG_IGN);
  deadline_ = std::chrono::steady_clock::now() + options_.limit;
  int in_pipe[2], out_pipe[2], err_pipe[2];
  if (::pipe2(in_pipe, O_CLOEXEC) || ::pipe2(out_pipe, O_CLOEXEC) || ::pipe2(err_pipe, O_CLOEXEC)) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return;
  }
  int slave = -1;
  if (options_.terminal) {
    winsize size{};
    size.ws_row = options_.rows;
    size.ws_col = options_.columns;
    // Not the kernel's first modes, which need not be a shell's.
    termios modes = shell_modes();
    if (::openpty(&master_, &slave, nullptr, &modes, &size) != 0) {
      ADD_FAILURE() << "openpty: " << std::strerror(errno);
      return;
    }
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    if (options_.terminal_output_stopped) ::tcflow(slave, TCOOFF);
  }
  std::vector<std::string> env = {"PATH=" + options_.path, "TERM=xterm", "LC_ALL=C"};
  env.insert(env.end(), options_.environment.begin(), options_.environment.end());
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);

  // TORVEL_TEST_COMMAND, when set, runs another build instead: words split at
  // blanks, such as an emulator, its options and a cross-built program.
  std::vector<std::string> command_words;
  if (const char* command = std::getenv("TORVEL_TEST_COMMAND")) {
    std::istringstream words(command);
    for (std::string word; words >> word;) command_words.push_back(word);
  }
  if (!options_.command.empty()) command_words = options_.command;
  if (command_words.empty()) command_words.push_back(TORVEL_BINARY);
  std::vector<char*> argv;
  for (std::string& word : command_words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // The emulator, unlike the program, is found through the test's own PATH.
  std::string program =
      command_words.size() > 1 && options_.command.empty() ? find_in_path(command_words[0]) : command_words[0];

  bool as_job = options_.job_control != session_options::job::none && slave >= 0;
  int job_commands[2] = {-1, -1}, job_report[2] = {-1, -1};
  if (as_job && (::pipe2(job_commands, O_CLOEXEC) || ::pipe2(job_report, O_CLOEXEC))) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return;
  }

  pid_ = ::fork();
  if (pid_ == 0) {
    ::setsid();
    // Signals that dump core end the program in some tests: no core files.
    rlimit no_core{0, 0};
    ::setrlimit(RLIMIT_CORE, &no_core);
    if (slave >= 0) ::ioctl(slave, TIOCSCTTY, 0);  // the pty becomes the controlling terminal
    ::dup2(slave >= 0 && options_.input_on_terminal ? slave : in_pipe[0], 0);
    if (options_.input_nonblocking) set_nonblocking(0);
    if (options_.input_closed) ::close(0);
    bool on_terminal = slave >= 0 && options_.streams_on_terminal;
    ::dup2(on_terminal ? slave : out_pipe[1], 1);
    ::dup2(on_terminal || (slave >= 0 && options_.error_on_terminal) ? slave : err_pipe[1], 2);
    if (options_.standard_output == session_options::output::full) {
      int full = ::open("/dev/full", O_WRONLY);
      ::dup2(full, 1);
      ::close(full);
    } else if (options_.standard_output == session_options::output::discarded) {
      int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, 1);
      ::close(null);
    } else if (options_.standard_output == session_options::output::closed) {
      ::close(1);
    } else if (options_.standard_output == session_options::output::file) {
      int file = ::open("/tmp", O_TMPFILE | O_WRONLY, 0600);
      ::dup2(file, 1);
      ::close(file);
    }
    for (auto [resource, limit] : {std::pair{RLIMIT_FSIZE, options_.file_size_limit},
                                   std::pair{RLIMIT_AS, options_.address_space_limit},
                                   std::pair{RLIMIT_STACK, options_.stack_limit}}) {
      rlimit lower{limit, limit};
      if (limit != RLIM_INFINITY) ::setrlimit(resource, &lower);
    }
    if (options_.output_nonblocking) set_nonblocking(1);
    // Whatever the test runner left open stays with the harness: the program
    // starts with 0, 1 and 2 only, unless a test asks for more.
    ::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC);
    if (options_.stray_descriptor) {
      int stray = ::open("/dev/null", O_RDONLY);
      if (stray >= 0 && stray != 7) {
        ::dup2(stray, 7);
        ::close(stray);
      }
    }
    if (options_.without_close_range && !refuse_close_range()) ::_exit(126);
    if (options_.open_files > 0) {
      rlimit open_files{options_.open_files, options_.open_files};
      ::setrlimit(RLIMIT_NOFILE, &open_files);
    }
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGTSTP, SIGQUIT}) std::signal(s, SIG_DFL);
    for (int s : options_.ignored_signals) std::signal(s, SIG_IGN);
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int s : options_.blocked_signals) sigaddset(&blocked, s);
    ::sigprocmask(SIG_SETMASK, &blocked, nullptr);
    if (as_job)
      run_job_shell(slave, job_commands[0], job_report[1], options_.job_control == session_options::job::foreground,
                    program, argv.data(), envp.data());
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  slave_ = slave;  // held open so that the terminal never looks hung up between users
  if (as_job) {
    ::close(job_commands[0]);
    ::close(job_report[1]);
    shell_commands_ = job_commands[1];
    ssize_t got;
    do got = ::read(job_report[0], &program_, sizeof program_);
    while (got < 0 && errno == EINTR);
    if (got != static_cast<ssize_t>(sizeof program_)) {
      ADD_FAILURE() << "the job-control shell did not start the program";
      program_ = -1;
    }
    ::close(job_report[0]);
  }
  ::close(in_pipe[0]);
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);
  in_ = in_pipe[1];
  out_ = out_pipe[0];
  err_ = err_pipe[0];
  for (int fd : {in_, out_, err_, master_})
    if (fd >= 0) set_nonblocking(fd);
  input_ended_ = !options_.input_open;
  output_held_ = options_.output_read_later;
  if (input_.empty() && input_ended_) {
    ::close(in_);
    in_ = -1;
  }
}

void session::add_input(std::string_view text) { input_ += text; }

void session::end_input() {
  input_ended_ = true;
  pump(0);
}

session::~session() {
  if (program_ > 0 && !exited_) ::kill(program_, SIGKILL);
  if (shell_commands_ >= 0) ::close(shell_commands_);
  if (pid_ > 0 && !exited_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  for (int fd : {in_, out_, err_, master_, slave_})
    if (fd >= 0) ::close(fd);
}

bool session::pump(int wait_ms) {
  pollfd fds[4];
  int count = 0;
  if (master_ >= 0) fds[count++] = {master_, POLLIN, 0};
  if (out_ >= 0 && !output_held_) fds[count++] = {out_, POLLIN, 0};
  if (err_ >= 0) fds[count++] = {err_, POLLIN, 0};
  if (in_ >= 0 && input_sent_ < input_.size()) fds[count++] = {in_, POLLOUT, 0};
  if (count == 0 && exited_) return false;
  ::poll(fds, static_cast<nfds_t>(count), wait_ms);
  if (master_ >= 0) drain_terminal();
  if (out_ >= 0 && !output_held_) drain(out_, output_.out);
  if (err_ >= 0) drain(err_, output_.err);
  if (in_ >= 0) {
    ssize_t put = input_sent_ < input_.size()
                      ? ::write(in_, input_.data() + input_sent_, input_.size() - input_sent_)
                      : 0;
    if (put > 0) input_sent_ += static_cast<std::size_t>(put);
    if ((put < 0 && errno != EAGAIN && errno != EINTR) || (input_sent_ == input_.size() && input_ended_)) {
      ::close(in_);  // all of standard input is there: the program sees its end
      in_ = -1;
    }
  }
  if (!exited_) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      exited_ = true;
      if (WIFEXITED(status)) output_.exit_status = WEXITSTATUS(status);
      if (WIFSIGNALED(status)) output_.signal = WTERMSIG(status);
    }
  }
  // Once the program has gone, its pipes end; the terminal's master side may
  // stay readable but empty, so it is closed when nothing more comes.
  if (exited_ && out_ < 0 && err_ < 0) {
    if (master_ >= 0) {
      drain_terminal_to_the_end();
      ::close(master_);
      master_ = -1;
    }
    return false;
  }
  return true;
}

template <class Done>
void session::pump_until(Done done, std::string_view what) {
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline_) {
      ADD_FAILURE() << "timed out waiting for " << what << "\nstderr so far: " << output_.err;
      return;
    }
    if (!pump(20) && !done()) {
      ADD_FAILURE() << "the program ended while waiting for " << what;
      return;
    }
  }
}

void session::type_keys(std::string_view keys) {
  pump_until(
      [&] {
        termios modes{};
        return master_ >= 0 && ::tcgetattr(master_, &modes) == 0 && !(modes.c_lflag & (ICANON | ECHO));
      },
      "a key read");
  type_raw(keys);
}

void session::wait_for_terminal(std::string_view text) {
  pump_until(
      [&] {
        std::size_t at = output_.tty.find(text, tty_mark_);
        if (at == std::string::npos) return false;
        tty_mark_ = at + text.size();
        return true;
      },
      "terminal text: " + std::string(text));
}

void session::wait_for_error(std::string_view text) {
  pump_until(
      [&] {
        std::size_t at = output_.err.find(text, err_mark_);
        if (at == std::string::npos) return false;
        err_mark_ = at + text.size();
        return true;
      },
      "standard error text: " + std::string(text));
}

void session::wait_for_output(std::string_view text) {
  pump_until(
      [&] {
        std::size_t at = output_.out.find(text, out_mark_);
        if (at == std::string::npos) return false;
        out_mark_ = at + text.size();
        return true;
      },
      "standard output text: " + std::string(text));
}

void session::wait_until(const std::function<bool()>& done, std::string_view what) { pump_until(done, what); }

bool session::waiting_for_input() const {
  termios modes{};
  if (master_ >= 0 && ::tcgetattr(master_, &modes) == 0 && !(modes.c_lflag & (ICANON | ECHO))) return true;
  // Where the kernel holds it: "pipe_read" (or, in newer kernels,
  // "anon_pipe_read") while a read of the empty input pipe waits.
  std::ifstream wchan("/proc/" + std::to_string(pid_) + "/wchan");
  std::string channel;
  std::getline(wchan, channel);
  return channel.ends_with("pipe_read");
}

void session::wait_for_input_wait() {
  pump_until([&] { return waiting_for_input(); }, "the program to wait for input");
  // What the program wrote before it is held for the terminal's master side,
  // and a read there takes in all of it.
  catch_up();
}

void session::type_raw(std::string_view bytes) {
  while (!bytes.empty() && master_ >= 0) {
    ssize_t put = ::write(master_, bytes.data(), bytes.size());
    if (put > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(put));
    } else {
      pump(5);
    }
  }
}

void session::resize(unsigned short rows, unsigned short columns) {
  winsize size{};
  size.ws_row = rows;
  size.ws_col = columns;
  if (master_ >= 0) ::ioctl(master_, TIOCSWINSZ, &size);
}

void session::send_signal(int signal_number) { ::kill(pid(), signal_number); }

// The program leads its own process group, the shell the shell's.
void session::job_to_foreground() {
  tell_shell('f');
  pump_until([&] { return master_ >= 0 && ::tcgetpgrp(master_) == program_; }, "the job in the foreground");
}

void session::shell_takes_terminal() {
  tell_shell('b');
  pump_until([&] { return master_ >= 0 && ::tcgetpgrp(master_) == pid_; }, "the shell in the foreground");
}

void session::tell_shell(char command) {
  if (shell_commands_ < 0 || ::write(shell_commands_, &command, 1) != 1)
    ADD_FAILURE() << "no job-control shell to tell '" << command << "'";
}

void session::hang_up() {
  if (master_ >= 0) {
    drain_terminal_to_the_end();
    ::close(master_);
    master_ = -1;
  }
  if (slave_ >= 0) {
    ::close(slave_);
    slave_ = -1;
  }
}

void session::stop_terminal_output() {
  if (slave_ >= 0) ::tcflow(slave_, TCOOFF);
}

void session::start_terminal_output() {
  if (slave_ >= 0) ::tcflow(slave_, TCOON);
}

void session::drain_terminal_to_the_end() {
  for (std::size_t before = std::string::npos; before != output_.tty.size();) {
    before = output_.tty.size();
    drain_terminal();
  }
}

void session::drain_terminal() {
  char buffer[65536];
  for (int reads = 0; reads < reads_per_drain; ++reads) {
    ssize_t got = ::read(master_, buffer, sizeof buffer);
    if (got <= 0) return;
    output_.tty.append(buffer, static_cast<std::size_t>(got));
  }
}

std::size_t session::output_unread() const {
  int unread = 0;
  if (out_ < 0 || ::ioctl(out_, FIONREAD, &unread) != 0) return 0;
  return static_cast<std::size_t>(unread);
}

char session::program_state() const { return exited_ ? 0 : process_state(pid()); }

bool session::program_waits() const { return program_state() == 'S'; }
bool session::program_stopped() const { return program_state() == 'T'; }

bool session::program_blocked_writing(int fd) const {
  if (program_state() != 'S') return false;
  // The system call it sleeps in, as the kernel shows it: its number, then
  // its arguments in hexadecimal, the descriptor first.
  std::ifstream call("/proc/" + std::to_string(pid()) + "/syscall");
  long number = -1;
  std::string first;
  if (!(call >> number >> first) || number != SYS_write) return false;
  return std::strtol(first.c_str(), nullptr, 16) == fd;
}

session_output session::finish() {
  output_held_ = false;
  while (pump(20)) {
    if (std::chrono::steady_clock::now() > deadline_) {
      ADD_FAILURE() << "the program did not end in time\nstderr so far: " << output_.err;
      if (program_ > 0) ::kill(program_, SIGKILL);
      ::kill(pid_, SIGKILL);
      deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    }
  }
  return output_;
}

session_output run_session(std::string input, std::string keys, session_options options) {
  session s(std::move(input), options);
  if (!keys.empty()) s.type_keys(keys);
  return s.finish();
}

session_output torvel_calc(std::vector<std::string> arguments, std::string input) {
  session_options options;
  options.terminal = false;
  options.command = {TORVEL_CALC_BINARY};
  options.command.insert(options.command.end(), arguments.begin(), arguments.end());
  return run_session(std::move(input), "", options);
}

session_output without_terminal(std::string input) {
  session_options options;
  options.terminal = false;
  return run_session(std::move(input), "", options);
}

std::size_t count_of(std::string_view text, std::string_view piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string_view::npos; at = text.find(piece, at + piece.size()))
    ++count;
  return count;
}

bool in_order(std::string_view text, std::initializer_list<std::string_view> pieces) {
  std::size_t at = 0;
  for (std::string_view piece : pieces) {
    std::size_t found = text.find(piece, at);
    if (found == std::string_view::npos) return false;
    at = found + piece.size();
  }
  return true;
}

bool process_group_alive(pid_t group) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    std::getline(stat, line);
    // After the name in brackets: state, parent, process group.
    std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    pid_t parent = 0, process_group = 0;
    rest >> state >> parent >> process_group;
    if (process_group == group && state != 'Z') return true;
  }
  return false;
}

bool process_group_ends_soon(pid_t group) {
  for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
       std::chrono::steady_clock::now() < until;) {
    if (!process_group_alive(group)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool has_control_sequence(std::string_view text) {
  for (unsigned char c : text)
    if (c == 0x1b || c == 0x9b) return true;
  return false;
}

}  // namespace torvel::testing
