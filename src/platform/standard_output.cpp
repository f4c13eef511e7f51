#include <torvel/platform/standard_output.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <unistd.h>

#include <torvel/platform/fd_io.h>
#include <torvel/platform/signals.h>
#include <torvel/platform/terminal.h>

namespace torvel {
namespace {

char buffer[standard_output_capacity];
// Only bytes below `used` are ever written out, and it moves on only once the
// bytes are in place, so a signal handler that flushes mid-row writes whole
// rows only.
volatile std::size_t used = 0;

volatile int first_error = 0;

const char* failure_prefix = "";
bool quiet_when_reader_gone = false;

// Says the first failure once. Async-signal-safe: the printout's fallback may
// come here from a signal handler.
void failed(int error) {
  if (first_error != 0) return;
  first_error = error != 0 ? error : EIO;
  if (first_error == EPIPE && quiet_when_reader_gone) return;
  const char* cause = ::strerrordesc_np(first_error);
  char line[200];
  std::size_t at = 0;
  for (std::string_view piece : {std::string_view(failure_prefix), std::string_view("Writing results failed: "),
                                 std::string_view(cause != nullptr ? cause : "unknown error"), std::string_view(".\n")}) {
    std::size_t n = std::min(piece.size(), sizeof line - at);
    piece.copy(line + at, n);
    at += n;
  }
  output_write writing;
  write_all(STDERR_FILENO, std::string_view(line, at));
}

// The one place standard output's bytes are written. Bytes that cannot be
// written are dropped after the failure is noted: the session goes on.
void send(std::string_view bytes) {
  // Results on the terminal wait for the foreground like the screen, except
  // on the way out after a signal, which must not be held up.
  if (ending_deadline_ms() == LLONG_MAX) wait_until_foreground(STDOUT_FILENO);
  output_write writing;
  while (!bytes.empty()) {
    ssize_t done = write_some(STDOUT_FILENO, bytes);
    if (done <= 0) {
      failed(done < 0 ? errno : EIO);
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(done));
  }
}

}  // namespace

void say_output_failures_as(const char* prefix, bool quiet) {
  failure_prefix = prefix;
  quiet_when_reader_gone = quiet;
}

int standard_output_error() { return first_error; }

void reset_standard_output() {
  used = 0;
  first_error = 0;
}

void flush_standard_output() {
  std::size_t size = used;
  if (size == 0) return;
  send({buffer, size});
  used = 0;
}

char* standard_output_room(std::size_t most) {
  if (standard_output_capacity - used < most) flush_standard_output();
  return buffer + used;
}

void standard_output_commit(char* end) { used = static_cast<std::size_t>(end - buffer); }

void standard_output_write(std::string_view text) {
  if (text.size() > standard_output_capacity - used) {
    flush_standard_output();
    // Too big for the buffer even when empty: written at once, in order.
    if (text.size() >= standard_output_capacity) {
      send(text);
      return;
    }
  }
  std::memcpy(buffer + used, text.data(), text.size());
  used = used + text.size();
}

}  // namespace torvel
