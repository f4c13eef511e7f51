// A whole session from one byte string: the first byte says how many keys
// follow, the keys are typed at the key reads, the rest is standard input.
// The session runs on a platform of its own (window text goes nowhere, keys
// come from the string, then the keyboard is gone) and must end: through
// choice 0, the end of input or the lost keyboard, within a bound of menu
// passes and key reads that grows with the input.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <sys/syscall.h>
#include <unistd.h>

#include <torvel/platform/platform.h>
#include <torvel/platform/printer.h>
#include <torvel/kit/number_input.h>
#include <torvel/kit/session.h>
#include <torvel/kit/state.h>
#include <torvel/kit/streams.h>
#include <torvel/program/program.h>

namespace {

struct session_ended {};

// Output allowed per session; past it every write fails as on a full disk, so
// that a table of millions of rows (legitimate, but it only slows the search)
// stops through the program's own handling of unwritable output.
constexpr std::size_t output_allowance = 4 << 20;

std::size_t steps = 0, step_bound = 0, written = 0;
// The program's state, reset before every session.
torvel::state kept;
bool counting = false;

void step() {
  // A menu or key loop that no longer consumes its input.
  if (++steps > step_bound) std::abort();
}

// False once the session has written more than its allowance.
bool count_output(std::size_t bytes) {
  written += bytes;
  return written <= output_allowance;
}

class quiet_screen final : public torvel::screen {
 public:
  bool set_video_mode(int mode) override {
    step();
    return mode == -1;
  }
  void set_text_window(int, int, int, int) override { step(); }
  void set_text_colour(int) override { step(); }
  void set_background_colour(long) override { step(); }
  void clear() override { step(); }
  void set_text_position(int, int) override { step(); }
  void write_text(std::string_view text) override {
    step();
    count_output(text.size());  // window text is bounded by the steps
  }
};

class scripted_keyboard final : public torvel::keyboard {
 public:
  std::string_view keys;
  bool present() const override { return true; }
  int read_key() override {
    step();
    if (keys.empty()) return gone;
    unsigned char key = static_cast<unsigned char>(keys.front());
    keys.remove_prefix(1);
    return key;
  }
};

class scripted_platform final : public torvel::platform {
 public:
  quiet_screen screen_;
  scripted_keyboard keyboard_;
  torvel::printer_stream printer_;
  torvel::screen& display() override { return screen_; }
  torvel::keyboard& keys() override { return keyboard_; }
  torvel::printer_port& printer() override { return printer_; }
};

[[noreturn]] void end_session(int) { throw session_ended{}; }

}  // namespace

// Standard output, the console stream and a printout that lp did not take
// are all written with write(2); counted here, and kept off the fuzzer's own
// output.
extern "C" ssize_t write(int fd, const void* data, size_t size) {
  if ((fd == STDOUT_FILENO || fd == STDERR_FILENO) && counting) {
    if (!count_output(size)) {
      errno = ENOSPC;
      return -1;
    }
    return static_cast<ssize_t>(size);
  }
  return static_cast<ssize_t>(::syscall(SYS_write, fd, data, size));
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // No spooler: a printout goes to standard output, as when lp is missing.
  ::setenv("PATH", "/nonexistent", 1);
  torvel::set_program_ender(end_session);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::size_t key_count = std::min<std::size_t>(static_cast<unsigned char>(bytes[0]), size - 1);
  scripted_platform machine;
  machine.keyboard_.keys = bytes.substr(1, key_count);
  torvel::standard_input() = torvel::char_source(std::string(bytes.substr(1 + key_count)));

  // Everything as at start, so that a finding replays from its input alone.
  torvel::reset(kept);
  steps = 0;
  written = 0;
  // About twenty screen operations a menu pass; every pass takes a character
  // of input or a key, or ends the session.
  step_bound = 64 * (size + 4);
  counting = true;
  try {
    torvel::run_program(machine, kept);
  } catch (const session_ended&) {
  }
  counting = false;
  return 0;
}
