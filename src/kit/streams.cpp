#include <torvel/kit/streams.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include <torvel/platform/fd_io.h>
#include <torvel/platform/signals.h>
#include <torvel/platform/standard_output.h>
#include <torvel/platform/terminal.h>
#include <torvel/kit/services.h>

namespace torvel {

void console_out::write(std::string_view text) {
  flush_results();
  wait_until_foreground(STDERR_FILENO);  // when standard error is the terminal
  // Noted as the text to show again before it is written, and a stop waits
  // for both: a Ctrl-Z at any point then redraws the text being asked.
  stop_hold stops;
  if (auto listener = services().console_listener) listener(text);
  output_write writing;
  write_all(STDERR_FILENO, text);
}

void result_out::write(std::string_view text) {
  signal_hold hold;
  standard_output_write(text);
}

void result_out::write_in_place(std::size_t most, in_place_text text) {
  // A line that might not fit even an empty buffer is made apart.
  if (most > standard_output_capacity) return out_stream::write_in_place(most, text);
  // The hold spans finding room, filling and committing, so a signal's flush cannot meet a
  // half-made line.
  signal_hold hold;
  standard_output_commit(text.fill(text.context, standard_output_room(most)));
}

bool result_out::flush() {
  signal_hold hold;
  flush_standard_output();
  return standard_output_error() == 0;
}

int result_out::error() const { return standard_output_error(); }

void held_stream::write(std::string_view text) {
  signal_hold hold;
  target_->write(text);
}

void held_stream::write_in_place(std::size_t most, in_place_text text) {
  signal_hold hold;
  target_->write_in_place(most, text);
}

out_stream& console_stream() { return services().console; }
out_stream& result_stream() { return services().results; }
out_stream& range_stream() { return *services().range_target; }
void set_range_stream(out_stream& stream) { services().range_target = &stream; }

void flush_results() { services().results.flush(); }

void set_console_listener(void (*listener)(std::string_view text)) { services().console_listener = listener; }

void say_no_result(std::string_view cause) {
  std::string line = "No result: ";
  line += cause;
  line += ".\n";
  console_stream().write(line);
}

}  // namespace torvel
