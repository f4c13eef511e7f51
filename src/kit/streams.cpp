#include "kit/streams.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <unistd.h>

#include "platform/fd_io.h"
#include "platform/signals.h"
#include "platform/standard_output.h"
#include "platform/terminal.h"

namespace torvel {
namespace {

// Process-wide because the screen it feeds shows the waiting prompt again
// from the handler of the signal that resumes the program after a stop.
void (*console_listener)(std::string_view) = nullptr;

class console_out final : public out_stream {
 public:
  void write(std::string_view text) override {
    flush_results();
    wait_until_foreground(STDERR_FILENO);  // when standard error is the terminal
    {
      output_write writing;
      write_all(STDERR_FILENO, text);
    }
    if (console_listener != nullptr) console_listener(text);
  }
};

// Standard output through its own buffer. Writes and flushes are held, so
// that a signal's hand-over never flushes the buffer while a flush is under
// way (its bytes would go out twice).
class result_out final : public out_stream {
 public:
  void write(std::string_view text) override {
    signal_hold hold;
    standard_output_write(text);
  }
  void write_in_place(std::size_t most, in_place_text text) override {
    // A line that might not fit even an empty buffer is made apart.
    if (most > standard_output_capacity) return out_stream::write_in_place(most, text);
    signal_hold hold;
    standard_output_commit(text.fill(text.context, standard_output_room(most)));
  }
  bool flush() override {
    signal_hold hold;
    flush_standard_output();
    return standard_output_error() == 0;
  }
  int error() const override { return standard_output_error(); }
};

// The streams hold nothing of their own: standard output's buffer, which a
// signal's hand-over flushes, lives with the platform.
console_out console;
result_out results;
// Where range tables go, chosen once a session at the destination prompt;
// process-wide like the two streams it chooses between.
out_stream* range_target = &results;

}  // namespace

out_stream& console_stream() { return console; }
out_stream& result_stream() { return results; }
out_stream& range_stream() { return *range_target; }
void set_range_stream(out_stream& stream) { range_target = &stream; }

void flush_results() { results.flush(); }

void set_console_listener(void (*listener)(std::string_view text)) { console_listener = listener; }

std::string format_doubles(const char* format, ...) {
  std::string text(256, '\0');
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  va_copy(again, args);
  int length = std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  if (length >= 0 && static_cast<std::size_t>(length) >= text.size()) {
    text.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
  }
  va_end(again);
  text.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return text;
}

void say_no_result(std::string_view cause) {
  std::string line = "No result: ";
  line += cause;
  line += ".\n";
  console_stream().write(line);
}

}  // namespace torvel
