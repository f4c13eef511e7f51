#include "platform/standard_output.h"

#include <cstring>
#include <unistd.h>

#include "platform/fd_io.h"

namespace torvel {
namespace {

char buffer[standard_output_capacity];
// Only bytes below `used` are ever written out, and it moves on only once the
// bytes are in place, so a signal handler that flushes mid-row writes whole
// rows only.
volatile std::size_t used = 0;

// The one place standard output's bytes are written.
void send(std::string_view bytes) { write_all(STDOUT_FILENO, bytes); }

}  // namespace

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
