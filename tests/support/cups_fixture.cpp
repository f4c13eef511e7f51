/*
 * Runs a private CUPS scheduler below a scratch directory in /tmp, with one raw queue whose
 * backend leaves the jobs as files that a test can read back. Construction lays out the
 * directories, writes the configuration, forks cupsd, waits for its socket and then adds the
 * queue; a failure on the way is kept as text in problem_ instead of being thrown. Client programs
 * are pointed at that socket through their environment. Printed jobs are collected once lpstat
 * reports none pending, and destruction ends the scheduler before its directory is removed.
 */
#include "support/cups_fixture.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace torvel::testing {
namespace {

using namespace std::chrono_literals;

// Where Debian puts the CUPS programs; the test process's own PATH may lack sbin.
const std::vector<std::string> program_directories = {"/usr/sbin", "/usr/bin", "/sbin", "/bin"};
// A whole environment entry, not just a value: execve replaces the environment, so clients and
// scheduler have no PATH unless this is added.
constexpr const char* client_path = "PATH=/usr/sbin:/usr/bin:/sbin:/bin";

// The first directory with an executable of that name wins. An empty result means it is not
// installed, which callers must check before running it.
std::string find_program(std::string_view name) {
  for (const std::string& dir : program_directories) {
    std::string candidate = dir + "/" + std::string(name);
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return {};
}

// A file that cannot be opened reads as empty text, so a log that was never written does no harm
// in a message.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void write_text(const std::string& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

// The pointers lead into the strings themselves, so the vector must outlive the list and not be
// changed meanwhile. The closing null is what execve needs to find the end.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> list;
  for (std::string& s : strings) list.push_back(s.data());
  list.push_back(nullptr);
  return list;
}

// Runs `program` with exactly `environment`, its output captured, for at most `limit`.
command_result run(const std::string& program, std::vector<std::string> arguments,
                   std::vector<std::string> environment, std::chrono::milliseconds limit = 30s) {
  command_result result;
  int out[2];
  // Close-on-exec keeps the pipe's own descriptors out of the program; the copies made by dup2 on
  // 1 and 2 lose that flag and stay open.
  if (::pipe2(out, O_CLOEXEC) != 0) {
    result.output = std::string("pipe: ") + std::strerror(errno);
    return result;
  }
  arguments.insert(arguments.begin(), program);
  // Both lists are built before the fork, so the child has nothing to allocate between fork and
  // execve.
  std::vector<char*> argv = pointers(arguments);
  std::vector<char*> envp = pointers(environment);
  pid_t child = ::fork();
  if (child == 0) {
    // A client that asks a question, such as for a password, reads end of file instead of waiting
    // for an answer.
    int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, 0);
    ::dup2(out[1], 1);
    ::dup2(out[1], 2);
    ::execve(program.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::fcntl(out[0], F_SETFL, O_NONBLOCK);
  auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  bool ended = false;
  char buffer[4096];
  // The pipe is emptied on each pass because a child that fills it would block in write and never
  // end. The reads do not block, so the time limit is still checked when the child is silent.
  while (!ended) {
    ssize_t got;
    while ((got = ::read(out[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<std::size_t>(got));
    ended = ::waitpid(child, &status, WNOHANG) == child;
    if (!ended && std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      result.output += "\n(" + program + " was ended after its time ran out)";
      ::close(out[0]);
      return result;
    }
    if (!ended) std::this_thread::sleep_for(5ms);
  }
  // Picks up what was written between the last read and the child's end. It does not wait for end
  // of file, so a process left behind with the pipe open cannot hold the test up.
  ssize_t got;
  while ((got = ::read(out[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<std::size_t>(got));
  ::close(out[0]);
  // A program ended by a signal, like one that ran out of time, leaves exit_status at its initial
  // value.
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  return result;
}

// A connection is tried because the socket's file may exist with nobody listening behind it.
bool socket_answers(const std::string& path) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address starts zeroed and the last byte is left alone, so the path is always terminated.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  bool answered = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return answered;
}

// job-12.prn gives 12; anything else is no job file.
long job_number(const std::string& name) {
  // Nine characters is the shortest name with a digit: four for "job-", four for ".prn" and one
  // between.
  if (name.rfind("job-", 0) != 0 || name.size() < 9 || name.substr(name.size() - 4) != ".prn") return -1;
  try {
    // For job-12.prn, ten characters long, this takes two characters from position 4. Text without
    // a number, or one too large for long, makes stol throw and gives -1.
    return std::stol(name.substr(4, name.size() - 8));
  } catch (...) {
    return -1;
  }
}

}  // namespace

// ---- scratch_directory ----------------------------------------------------

scratch_directory::scratch_directory(std::string_view purpose) {
  std::string pattern = "/tmp/torvel-" + std::string(purpose) + ".XXXXXX";
  // mkdtemp writes the name it chose over the six X's, so afterwards the pattern is the real path.
  // On failure path_ stays empty, which the destructor and cups_scheduler::start both test for.
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "mkdtemp " << pattern << ": " << std::strerror(errno);
    return;
  }
  path_ = pattern;
  // The scheduler's jobs run as lp and must reach what lies below.
  ::chmod(path_.c_str(), 0755);
}

scratch_directory::~scratch_directory() {
  if (path_.empty()) return;
  // With an error code remove_all reports trouble without throwing its own exception, as a
  // destructor must not let one out.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

// The name may contain directories, which are made as needed. The mode is set after writing, so
// the umask cannot trim it.
std::string scratch_directory::write_file(std::string_view name, std::string_view content, unsigned mode) const {
  fs::path file = fs::path(path_) / name;
  fs::create_directories(file.parent_path());
  write_text(file.string(), content);
  ::chmod(file.c_str(), mode);
  return file.string();
}

// ---- cups_scheduler -------------------------------------------------------

cups_scheduler::cups_scheduler() : directory_("cups") {
  // A failed start does not throw: the object exists with its reason in problem_, followed by the
  // log, and the destructor still cleans up.
  if (!start()) {
    if (problem_.empty()) problem_ = "the private CUPS scheduler could not be started";
    problem_ += "\n--- its error log ---\n" + error_log();
  }
}

// This body runs before the members are destroyed, so the scheduler has ended before directory_
// deletes the files it works in.
cups_scheduler::~cups_scheduler() { stop(); }

std::string cups_scheduler::server() const { return base() + "/cupsd.sock"; }

// Adds the two variables from which print commands take their default destination, so a program
// under test finds the queue without naming it.
std::vector<std::string> cups_scheduler::client_environment() const {
  std::vector<std::string> environment = environment_without_default();
  environment.push_back("PRINTER=" + std::string(queue));
  environment.push_back("LPDEST=" + std::string(queue));
  return environment;
}

std::vector<std::string> cups_scheduler::environment_without_default() const {
  // CUPS_SERVERROOT keeps the machine's client.conf and lpoptions out of it.
  return {"CUPS_SERVER=" + server(), "CUPS_SERVERROOT=" + base() + "/etc", "HOME=" + base() + "/home"};
}

// The first argument is the program's name, so the list must not be empty. Status -1 marks a
// program that is not installed, which no normal exit can give.
command_result cups_scheduler::run_client(std::vector<std::string> arguments) const {
  std::string program = find_program(arguments.front());
  if (program.empty()) return {-1, arguments.front() + " is not installed"};
  // The bare name is dropped because run puts the full path in its place.
  arguments.erase(arguments.begin());
  std::vector<std::string> environment = environment_without_default();
  environment.push_back(client_path);
  environment.push_back("LC_ALL=C");
  return run(program, std::move(arguments), std::move(environment));
}

// The scheduler keeps running, but the queue takes no new jobs from here on; nothing in this class
// makes it accept them again.
bool cups_scheduler::reject_jobs() const {
  command_result r = run_client({"cupsreject", std::string(queue)});
  EXPECT_EQ(r.exit_status, 0) << "cupsreject: " << r.output;
  return r.exit_status == 0;
}

// The order is fixed: directories before the files in them, configuration before the fork, and the
// queue last, since lpadmin needs a scheduler that answers.
bool cups_scheduler::start() {
  if (base().empty()) return false;
  std::string cupsd = find_program("cupsd");
  if (cupsd.empty()) {
    problem_ = "cupsd is not installed (tools/install-test-deps installs cups and cups-client)";
    return false;
  }
  for (const char* sub : {"etc", "spool/tmp", "cache", "state", "log", "bin/backend", "printed", "home"})
    fs::create_directories(base() + "/" + sub);
  // Names the parents spool and bin too, which the loop above made only in passing, because the
  // umask may have narrowed their modes as well.
  for (const char* sub : {"etc", "spool", "spool/tmp", "cache", "state", "log", "bin", "bin/backend", "printed", "home"})
    ::chmod((base() + "/" + sub).c_str(), 0755);

  // The system's filters and helpers, and our own backend beside them.
  for (const char* sub : {"filter", "daemon", "cgi-bin", "notifier", "monitor", "driver"}) {
    std::error_code ignored;
    fs::create_directory_symlink(std::string("/usr/lib/cups/") + sub, base() + "/bin/" + sub, ignored);
  }
  // The backend directory is a real one and not a link like its neighbours, so the scheduler sees
  // this backend and none of the system's.
  std::string backend = base() + "/bin/backend/torvelfile";
  std::error_code copy_error;
  fs::copy_file(TORVEL_TEST_DATA "/cups/torvelfile", backend, copy_error);
  if (copy_error) {
    problem_ = "the test backend could not be copied: " + copy_error.message();
    return false;
  }
  // cupsd runs only backends that no one but their owner can change.
  ::chmod(backend.c_str(), 0755);

  // As root, cupsd will not run jobs as root: they run as lp, who must be able
  // to write the job files.
  bool as_root = ::geteuid() == 0;
  // Stays empty for an ordinary user, whose scheduler runs its jobs under that same user.
  std::string users;
  if (as_root) {
    passwd* lp = ::getpwnam("lp");
    if (lp == nullptr) {
      problem_ = "there is no user lp for the scheduler's jobs";
      return false;
    }
    ::chown((base() + "/printed").c_str(), lp->pw_uid, lp->pw_gid);
    users = "User lp\nGroup lp\nSystemGroup root\n";
  } else {
    ::chmod((base() + "/printed").c_str(), 0777);
  }

  const std::string b = base();
  // Everything cupsd writes is sent below our directory, so the machine's own spool, logs and
  // settings are left alone. Only the data files are shared with the system.
  write_text(b + "/etc/cups-files.conf",
             users +
             "ServerRoot " + b + "/etc\n"
             "ServerBin " + b + "/bin\n"
             "DataDir /usr/share/cups\n"
             "DocumentRoot /usr/share/cups/doc-root\n"
             "RequestRoot " + b + "/spool\n"
             "TempDir " + b + "/spool/tmp\n"
             "CacheDir " + b + "/cache\n"
             "StateDir " + b + "/state\n"
             "ServerKeychain " + b + "/etc/ssl\n"
             "AccessLog " + b + "/log/access_log\n"
             "ErrorLog " + b + "/log/error_log\n"
             "PageLog " + b + "/log/page_log\n"
             "Printcap " + b + "/state/printcap\n");
  // Only the socket in our directory: no network port, no browsing, no sharing.
  // Every operation is allowed, as nothing but this test can reach it.
  write_text(b + "/etc/cupsd.conf",
             "Listen " + server() + "\n"
             "LogLevel debug\n"
             "Browsing No\n"
             "BrowseLocalProtocols none\n"
             "DefaultShared No\n"
             "WebInterface No\n"
             "DefaultAuthType None\n"
             "ErrorPolicy abort-job\n"
             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
             "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");

  // With -f cupsd stays in the foreground, so pid_ is the scheduler itself and can be waited for
  // and signalled.
  std::vector<std::string> arguments = {cupsd, "-f", "-c", b + "/etc/cupsd.conf", "-s", b + "/etc/cups-files.conf"};
  std::vector<std::string> environment = {client_path, "LC_ALL=C"};
  std::vector<char*> argv = pointers(arguments);
  std::vector<char*> envp = pointers(environment);
  // Catches what cupsd prints before its error log is open, such as complaints about the
  // configuration.
  std::string log = b + "/log/cupsd.out";
  pid_t parent = ::getpid();
  pid_ = ::fork();
  if (pid_ == 0) {
    // Should the test process die, the scheduler goes with it.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The death signal is not sent for a parent that died before prctl was called. In that case
    // the child already has another parent, and it ends here.
    if (::getppid() != parent) ::_exit(1);
    int null = ::open("/dev/null", O_RDONLY);
    int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(null, 0);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execve(cupsd.c_str(), argv.data(), envp.data());
    ::_exit(127);
  }
  if (pid_ < 0) {
    problem_ = std::string("fork: ") + std::strerror(errno);
    return false;
  }

  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!socket_answers(server())) {
    int status = 0;
    // A cupsd that ended is noticed at once instead of after 20 seconds. It has now been reaped,
    // so pid_ is cleared to keep stop() from signalling a number that may be reused.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      problem_ = "cupsd ended as it started: " + read_file(log);
      return false;
    }
    // Here pid_ stays set, as the process still runs and the destructor must end it.
    if (std::chrono::steady_clock::now() > deadline) {
      problem_ = "cupsd did not open its socket within 20 seconds: " + read_file(log);
      return false;
    }
    std::this_thread::sleep_for(20ms);
  }

  // A raw queue: the job's bytes reach the backend unchanged.
  command_result added = run_client({"lpadmin", "-p", std::string(queue), "-E", "-v", "torvelfile:" + b + "/printed"});
  // The scheme of the device address, torvelfile, selects the backend of that name, and the path
  // after it is where the jobs go. The -E after -p enables the queue and lets it accept jobs.
  if (added.exit_status != 0) {
    problem_ = "lpadmin could not add the test queue: " + added.output;
    return false;
  }
  return true;
}

void cups_scheduler::stop() {
  // Covers a scheduler that never started, failed to fork or was already reaped. Passing -1 to
  // kill would signal every process the user may signal.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  // SIGTERM leaves cupsd ten seconds to end in order; after that it is killed, and waited for so
  // that no zombie remains.
  auto deadline = std::chrono::steady_clock::now() + 10s;
  int status = 0;
  while (::waitpid(pid_, &status, WNOHANG) != pid_) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(10ms);
  }
  pid_ = -1;
}

std::vector<std::string> cups_scheduler::printed_jobs(std::chrono::seconds limit) const {
  auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // lpstat -o lists the jobs not yet completed, aborted or cancelled.
    command_result pending = run_client({"lpstat", "-o", std::string(queue)});
    // Empty output counts only if lpstat itself succeeded; a failing call is tried again until the
    // limit.
    if (pending.exit_status == 0 && pending.output.empty()) break;
    if (std::chrono::steady_clock::now() > deadline) {
      // Records the failure but does not end the test: the jobs printed so far are still returned.
      ADD_FAILURE() << "jobs still unfinished after " << limit.count() << " s:\n"
                    << pending.output << "\n--- error log ---\n" << error_log();
      break;
    }
    std::this_thread::sleep_for(50ms);
  }
  std::vector<std::pair<long, std::string>> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(base() + "/printed")) {
    long number = job_number(entry.path().filename().string());
    if (number >= 0) files.emplace_back(number, entry.path().string());
  }
  // Pairs sort by number first, so job 9 comes before job 10, which sorting by name would reverse.
  std::sort(files.begin(), files.end());
  std::vector<std::string> jobs;
  for (const auto& file : files) jobs.push_back(read_file(file.second));
  return jobs;
}

// Does not wait for pending jobs, so call printed_jobs first. Both sort alike, so with no job
// added in between, title i belongs to job i.
std::vector<std::string> cups_scheduler::printed_titles() const {
  std::vector<std::pair<long, std::string>> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(base() + "/printed")) {
    long number = job_number(entry.path().filename().string());
    if (number >= 0) files.emplace_back(number, entry.path().string());
  }
  std::sort(files.begin(), files.end());
  std::vector<std::string> titles;
  // Swaps the four characters of ".prn" for the other ending: job-12.prn leads to job-12.title. An
  // unreadable title gives an empty string and keeps its place in the list.
  for (const auto& file : files)
    titles.push_back(read_file(file.second.substr(0, file.second.size() - 4) + ".title"));
  return titles;
}

std::string cups_scheduler::error_log() const {
  std::string log = read_file(base() + "/log/error_log");
  // The log is written at debug level and grows long, so just its last 6000 bytes go into a
  // message.
  constexpr std::size_t tail = 6000;
  return log.size() > tail ? log.substr(log.size() - tail) : log;
}

}  // namespace torvel::testing
