// A stand-in for lp, first on the program's PATH, that keeps what it is given
// so that a test can read the printout (every job, one after the other) and
// the arguments of each job; and for lpstat, naming a default destination
// that accepts jobs.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace torvel::testing {

class fake_printer {
 public:
  fake_printer() {
    char pattern[] = "/tmp/torvel-lp-XXXXXX";
    if (::mkdtemp(pattern) != nullptr) dir_ = pattern;
    std::ofstream(dir_ + "/lp") << "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" << dir_ << "/arguments'\ncat >> '" << dir_
                                << "/printout'\n";
    ::chmod((dir_ + "/lp").c_str(), 0755);
    std::ofstream(dir_ + "/lpstat") << ready_lpstat;
    ::chmod((dir_ + "/lpstat").c_str(), 0755);
  }

  static constexpr const char* ready_lpstat =
      "#!/bin/sh\necho 'system default destination: stand-in'\n"
      "echo 'stand-in accepting requests since Tue 22 Dec 2026 12:00:00 UTC'\n";
  fake_printer(const fake_printer&) = delete;
  fake_printer& operator=(const fake_printer&) = delete;
  ~fake_printer() {
    std::remove((dir_ + "/printout").c_str());
    std::remove((dir_ + "/arguments").c_str());
    std::remove((dir_ + "/lp").c_str());
    std::remove((dir_ + "/lpstat").c_str());
    ::rmdir(dir_.c_str());
  }

  // The PATH to run the program with.
  std::string path() const { return dir_ + ":/usr/bin:/bin"; }
  std::string printout() const { return read("printout"); }
  // Whether lp has begun to take a job, without reading all it took.
  bool printing() const {
    std::error_code none;
    return std::filesystem::file_size(dir_ + "/printout", none) > 0 && !none;
  }
  // One line per job: the arguments lp was given.
  std::string arguments() const { return read("arguments"); }

 private:
  std::string read(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string dir_;
};

}  // namespace torvel::testing
