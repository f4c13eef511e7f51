// Every signal whose default action ends a process and that no fault of the
// program itself raises: each must end the program as SIGTERM does.
#pragma once

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace torvel::testing {

struct named_signal {
  std::string name;  // lower case, for test names: "sigterm", "sigrtmin"
  int number;
};

inline void PrintTo(const named_signal& s, std::ostream* os) { *os << s.name; }

inline std::vector<named_signal> ending_signals() {
  std::vector<named_signal> all = {
      {"sigint", SIGINT},   {"sigterm", SIGTERM},     {"sighup", SIGHUP},   {"sigquit", SIGQUIT},
      {"sigalrm", SIGALRM}, {"sigusr1", SIGUSR1},     {"sigusr2", SIGUSR2}, {"sigvtalrm", SIGVTALRM},
      {"sigprof", SIGPROF}, {"sigxcpu", SIGXCPU},     {"sigxfsz", SIGXFSZ}, {"sigsys", SIGSYS},
      {"sigtrap", SIGTRAP}, {"sigpwr", SIGPWR},       {"sigstkflt", SIGSTKFLT}, {"sigio", SIGIO}};
  // An emulator (TORVEL_TEST_COMMAND) keeps real-time signals of its own and
  // numbers the program's apart, so they are sent only to the program itself.
  if (std::getenv("TORVEL_TEST_COMMAND") == nullptr) {
    all.push_back({"sigrtmin", SIGRTMIN});
    all.push_back({"sigrtmax", SIGRTMAX});
  }
  return all;
}

// The signals a fault of the program raises: the terminal is given back
// before their default action.
inline std::vector<named_signal> crash_signals() {
  return {{"sigsegv", SIGSEGV}, {"sigbus", SIGBUS}, {"sigfpe", SIGFPE}, {"sigill", SIGILL}, {"sigabrt", SIGABRT}};
}

}  // namespace torvel::testing
