// A private CUPS scheduler for the printing tests, and the scratch directories
// they need.
//
// The scheduler lives for one test: its own configuration, spool, cache, state
// and log directories in a temporary directory, listening only on a local
// socket there, with one raw queue whose device (a backend of the tests' own,
// in a private ServerBin beside links to the system's filters and daemons)
// writes each job's bytes to a file. Nothing is asked of, or changed in, a
// CUPS set-up that the machine runs: every client command gets the private
// socket through its own environment, and so does the program under test.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace torvel::testing {

// A directory under /tmp, removed with all it holds when this goes.
class scratch_directory {
 public:
  explicit scratch_directory(std::string_view purpose);
  scratch_directory(const scratch_directory&) = delete;
  scratch_directory& operator=(const scratch_directory&) = delete;
  ~scratch_directory();

  const std::string& path() const { return path_; }
  // Writes a file below the directory (creating its parents), with this mode.
  std::string write_file(std::string_view name, std::string_view content, unsigned mode = 0644) const;

 private:
  std::string path_;
};

struct command_result {
  int exit_status = -1;  // -1 when it did not end normally or could not start
  std::string output;    // standard output and standard error together
};

class cups_scheduler {
 public:
  static constexpr std::string_view queue = "torvel-test";

  // Starts cupsd and sets up the queue. When that fails, `running()` is false
  // and `problem()` says why: the tests then fail, they never pass unseen.
  cups_scheduler();
  cups_scheduler(const cups_scheduler&) = delete;
  cups_scheduler& operator=(const cups_scheduler&) = delete;
  // Stops the scheduler (by its own process id) and removes its directory.
  ~cups_scheduler();

  bool running() const { return problem_.empty(); }
  const std::string& problem() const { return problem_; }

  // The scheduler's local socket, as CUPS_SERVER names it.
  std::string server() const;
  // What a client needs to print on the test queue as its default destination:
  // CUPS_SERVER, PRINTER and LPDEST, and a CUPS_SERVERROOT and HOME of its
  // own so that no client.conf or lpoptions of the machine or its user can
  // choose another scheduler or printer.
  std::vector<std::string> client_environment() const;
  // The same scheduler with no default destination at all.
  std::vector<std::string> environment_without_default() const;

  // Runs a CUPS client command (lpadmin, cupsreject, lpstat, ...) against this
  // scheduler only.
  command_result run_client(std::vector<std::string> arguments) const;
  // Makes the test queue refuse new jobs, as `cupsreject` does.
  bool reject_jobs() const;

  // Waits until the scheduler holds no unfinished job, then gives the bytes of
  // every printed job, oldest first. Adds a test failure on a time-out.
  std::vector<std::string> printed_jobs(std::chrono::seconds limit = std::chrono::seconds(30)) const;
  // The titles of the printed jobs, in the same order (after `printed_jobs`).
  std::vector<std::string> printed_titles() const;

  // The scheduler's error log, for failure messages.
  std::string error_log() const;

 private:
  bool start();
  void stop();
  std::string base() const { return directory_.path(); }

  scratch_directory directory_;
  pid_t pid_ = -1;
  std::string problem_;
};

}  // namespace torvel::testing
