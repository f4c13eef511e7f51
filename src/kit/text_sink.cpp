/*
 * Routes each kind of report to a stream: single results to the result stream, table headers and
 * rows to the range stream, refusals, table messages and notes to the console. Whether a table
 * should stop depends on the range stream's error alone.
 */
#include <torvel/kit/text_sink.h>

#include <torvel/kit/streams.h>

namespace torvel {
namespace {

// The line written in place, where the stream keeps its bytes.
void write_line(out_stream& stream, const figure_line& line) {
  // The lambda captures nothing, so the line reaches it through the context pointer.
  stream.write_in_place(line.most(), {[](const void* self, char* at) { return static_cast<const figure_line*>(self)->make(at); },
                                      &line});
}

}  // namespace

void text_sink::text(std::string_view lines) { result_stream().write(lines); }
void text_sink::figures(const figure_line& line) { write_line(result_stream(), line); }
void text_sink::headers(std::string_view lines) { range_stream().write(lines); }
void text_sink::row(const figure_line& line) { write_line(range_stream(), line); }
void text_sink::refused(std::string_view cause) { say_no_result(cause); }
void text_sink::table_message(std::string_view line) { console_stream().write(line); }
void text_sink::note(std::string_view lines) { console_stream().write(lines); }
bool text_sink::stopped() const { return range_stream().error() != 0; }

}  // namespace torvel
