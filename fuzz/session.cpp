// A whole session from one byte string: the first byte says how many keys
// follow, the keys are typed at the key reads, the rest is standard input.
// The session runs on a platform of its own (window text goes nowhere, keys
// come from the string, then the keyboard is gone) and must end: through
// choice 0, the end of input or the lost keyboard, within a bound of menu
// passes and key reads that grows with the input.
//
// What a session may write grows with its input too, so that each input
// costs time in proportion to its length: a few typed figures can ask for a
// range table of millions of rows, which would otherwise be made in full.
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

// Output allowed per byte of input. Results and rows, on standard output or
// the printer, a few rows a byte: past that every write fails as on a full
// disk, so that a long table (legitimate, but it only slows the search)
// stops through the program's own handling of unwritable output. A row left
// out counts as a row: it is said on standard error ("Row for 5 left out:
// ..."), and a table whose every row is left out goes on whether or not that
// can be written, so past the allowance such a row ends the session, as when
// the terminal goes. The rest of standard error and the window take the
// menus and prompts, a menu pass a byte at most.
constexpr std::size_t result_bytes_per_input_byte = 256;
constexpr std::size_t console_bytes_per_input_byte = 4096;

std::size_t steps = 0, step_bound = 0;

struct allowance {
  std::size_t used = 0, bound = 0;
  // False once more than the bound has been asked for.
  bool take(std::size_t bytes) {
    used += bytes;
    return used <= bound;
  }
};
allowance results, console;

// The program's state, reset before every session.
torvel::state kept;
bool counting = false;

void step() {
  // A menu or key loop that no longer consumes its input.
  if (++steps > step_bound) std::abort();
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
    console.take(text.size());  // window text is bounded by the steps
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

// The real printer stream, its rows counted as they are made: it holds up to
// a job's 16 MiB in memory before any reaches standard output. Past the
// allowance it fails as standard output does when the job cannot go there.
class counted_printer final : public torvel::printer_port {
 public:
  void write(std::string_view text) override {
    if (results.take(text.size())) real_.write(text);
  }
  void write_in_place(std::size_t most, torvel::in_place_text text) override {
    if (results.take(most)) real_.write_in_place(most, text);
  }
  int error() const override { return results.used > results.bound ? ENOSPC : real_.error(); }
  bool flush() override { return real_.flush(); }
  void finish() override { real_.finish(); }
  void hand_over_at_signal() noexcept override { real_.hand_over_at_signal(); }
  void title_jobs(std::string_view title) override { real_.title_jobs(title); }
  void settle() override { real_.settle(); }
  std::string readiness() override { return real_.readiness(); }
  void set_fallback(torvel::out_stream& fallback) override { real_.set_fallback(fallback); }

 private:
  torvel::printer_stream real_;
};

class scripted_platform final : public torvel::platform {
 public:
  quiet_screen screen_;
  scripted_keyboard keyboard_;
  counted_printer printer_;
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
    std::string_view text(static_cast<const char*>(data), size);
    bool row = fd == STDOUT_FILENO || text.starts_with("Row for ");
    if (!(row ? results : console).take(size)) {
      if (fd == STDERR_FILENO && row) throw session_ended{};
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
  results = {0, result_bytes_per_input_byte * (size + 4)};
  console = {0, console_bytes_per_input_byte * (size + 4)};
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
