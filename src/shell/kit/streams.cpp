/*
 * Carries the program's text to two places: console text goes straight to the standard error
 * descriptor, results go through stdio's buffer to standard output. A console write first empties
 * the results buffer, so the two keep the order they were written in when both reach one terminal.
 * Range tables go through a pointer that starts at the results stream and can be aimed elsewhere.
 */
#include "shell/kit/streams.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <unistd.h>

#include "platform/fd_io.h"
#include "platform/signals.h"

namespace torvel {
namespace {

void (*console_listener)(std::string_view) = nullptr;

class console_out final : public out_stream {
 public:
  void write(std::string_view text) override {
    flush_results();
    {
      output_write writing;
      write_all(STDERR_FILENO, text);
    }
    // Called once `writing` has gone out of scope, so the listener hears of the text after it was
    // sent.
    if (console_listener != nullptr) console_listener(text);
  }
};

// Standard output through stdio's buffer. Every write and flush is checked;
// the first that fails says so once, and the error stays for the exit status.
// Writes are held, so that a signal's hand-over never finds stdio halfway.
class result_out final : public out_stream {
 public:
  void write(std::string_view text) override {
    signal_hold hold;
    output_write writing;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) failed(errno);
  }
  bool flush() override {
    signal_hold hold;
    output_write writing;
    if (std::fflush(stdout) != 0) failed(errno);
    // An earlier failure keeps this false even when the present flush succeeds.
    return error_ == 0;
  }
  int error() const override { return error_; }

 private:
  // Async-signal-safe: the printout's fallback may come here from a handler.
  void failed(int error) {
    if (error_ != 0) return;
    // Zero means no error here, so a failure that left errno at 0 is kept as EIO.
    error_ = error != 0 ? error : EIO;
    const char* cause = ::strerrordesc_np(error_);
    char line[160];
    std::size_t at = 0;
    for (std::string_view piece : {std::string_view("Writing results failed: "),
                                   std::string_view(cause != nullptr ? cause : "unknown error"), std::string_view(".\n")}) {
      // A long cause is cut to the room left in the 160 bytes.
      std::size_t n = std::min(piece.size(), sizeof line - at);
      piece.copy(line + at, n);
      at += n;
    }
    write_all(STDERR_FILENO, std::string_view(line, at));
  }

  int error_ = 0;
};

console_out console;
result_out results;
out_stream* range_target = &results;

}  // namespace

out_stream& console_stream() { return console; }
out_stream& result_stream() { return results; }
out_stream& range_stream() { return *range_target; }
void set_range_stream(out_stream& stream) { range_target = &stream; }

void flush_results() { results.flush(); }

void set_console_listener(void (*listener)(std::string_view text)) { console_listener = listener; }

// The returned view points into one static buffer: the next call overwrites it, so use or copy the
// text first.
std::string_view format_doubles(const char* format, ...) {
  static std::string text(256, '\0');
  std::va_list args;
  va_start(args, format);
  // The first vsnprintf uses up `args`; a second pass needs its own copy.
  std::va_list again;
  va_copy(again, args);
  int length = std::vsnprintf(text.data(), text.size(), format, args);
  va_end(args);
  // The length leaves out the closing NUL, so 256 characters do not fit the first 256 bytes: the
  // buffer grows to 257 and the text is formatted again.
  if (length >= 0 && static_cast<std::size_t>(length) >= text.size()) {
    text.resize(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
  }
  va_end(again);
  return {text.data(), length > 0 ? static_cast<std::size_t>(length) : 0};
}

void say_no_result(std::string_view cause) {
  std::string line = "No result: ";
  line += cause;
  line += ".\n";
  console_stream().write(line);
}

}  // namespace torvel
