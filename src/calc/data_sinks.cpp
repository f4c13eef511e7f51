#include <torvel/calc/data_sinks.h>

#include <unistd.h>

#include <csignal>

#include <torvel/kit/streams.h>
#include <torvel/platform/fd_io.h>
#include <torvel/platform/printable_text.h>
#include <torvel/platform/signals.h>
#include <torvel/platform/standard_output.h>

namespace torvel::calc {
namespace {

using clock = std::chrono::steady_clock;

// What closes the JSON document under way, once its rows have begun: set and
// cleared under a hold together with the bytes it answers to, so that a
// signal's hand-over closes the document exactly once.
const char* volatile open_document_end = nullptr;
// Set while a progress line shows on standard error, which the hand-over clears.
volatile sig_atomic_t progress_line_shows = 0;

}  // namespace

void close_records_at_signal() noexcept {
  if (progress_line_shows) write_all(STDERR_FILENO, "\r\033[K");
  if (const char* end = open_document_end) {
    open_document_end = nullptr;
    standard_output_write(end);
  }
  flush_standard_output();
}

void say(std::string_view lines) {
  std::string said;
  while (!lines.empty()) {
    std::size_t end = lines.find('\n');
    std::string_view line = lines.substr(0, end == std::string_view::npos ? lines.size() : end + 1);
    lines.remove_prefix(line.size());
    said += "torvel-calc: ";
    // A value or a path in the line came from outside and may hold anything:
    // every byte that could break the line or act on the terminal is shown
    // as torvel shows lp's words (ESC as ^[).
    bool ended = line.ends_with('\n');
    if (ended) line.remove_suffix(1);
    printable_text().take_all(line, [&said](std::string_view piece) { said += piece; });
    if (ended) said += '\n';
  }
  console_stream().write(said);
}

void say_refusal(std::string_view cause) {
  std::string line = "No result: ";
  line += cause;
  line += ".\n";
  say(line);
}

// ---- The progress line ----------------------------------------------------

void counted_sink::show_progress(std::size_t (*rows)(const void* context), const void* context) {
  // Only for someone watching standard error while the table goes elsewhere.
  if (::isatty(STDERR_FILENO) != 1 || ::isatty(STDOUT_FILENO) == 1) return;
  // The context is kept as a pointer, so what it points to must live as long as the sink shows
  // progress.
  progress_rows_ = rows;
  progress_context_ = context;
  started_ = clock::now();
  last_shown_ = started_;
}

void counted_sink::progress() {
  clock::time_point now = clock::now();
  if (now - started_ < std::chrono::seconds(1) || now - last_shown_ < std::chrono::milliseconds(200)) return;
  last_shown_ = now;
  if (!total_known_) {
    rows_total_ = progress_rows_(progress_context_);
    total_known_ = true;
  }
  // Noted before a byte of it goes out: a signal may come while it is written.
  progress_line_shows = 1;
  console_stream().write("\r" + std::to_string(rows_done_) + " of " + std::to_string(rows_total_) + " rows");
  showing_ = true;
}

void counted_sink::end_progress() {
  if (!showing_) return;
  console_stream().write("\r\033[K");
  showing_ = false;
  progress_line_shows = 0;
}

// ---- The console's lines alone --------------------------------------------

void messages_sink::refused(std::string_view cause) {
  count_refusal();
  say_refusal(cause);
}

void messages_sink::table_message(std::string_view line) {
  count_refusal();
  end_progress();
  say(line);
}

void messages_sink::note(std::string_view lines) { say(lines); }

// ---- Figures --------------------------------------------------------------

void figures_sink::result_output::write(std::string_view bytes, std::string_view closing) {
  signal_hold hold;
  result_stream().write(bytes);
  open_document_end = closing.empty() ? nullptr : closing.data();
}

bool figures_sink::result_output::failed() const { return result_stream().error() != 0; }

figures_sink::figures_sink(const calculation_description& described, output_format format)
    : records_(described, record_format_of(format), out_) {}

void figures_sink::refused(std::string_view cause) {
  count_refusal();
  records_.refused(cause);
  say_refusal(cause);
}

void figures_sink::table_message(std::string_view line) {
  count_refusal();
  records_.table_message(line);
  end_progress();
  say(line);
}

void figures_sink::note(std::string_view lines) { say(lines); }

void figures_sink::finish() {
  end_progress();
  records_.finish();
}

}  // namespace torvel::calc
