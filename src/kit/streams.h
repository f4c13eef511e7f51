// The three output streams and the printf-style lines written to them.
#pragma once

#include <concepts>
#include <cstdio>
#include <string>
#include <string_view>

#include <torvel/platform/out_stream.h>
#include <torvel/kit/figures.h>
#include <torvel/kit/fixed_format.h>
#include <torvel/kit/numeric.h>

namespace torvel {

// Standard error, unbuffered: menus, prompts, the bell, notes and messages.
out_stream& console_stream();
// Standard output: single results and notes.
out_stream& result_stream();
// Range-table headers and rows: standard output until the user chooses the printer.
out_stream& range_stream();
void set_range_stream(out_stream& stream);

// Standard output's own buffer, emptied before anything else reaches the
// terminal so that everything shows in program order.
void flush_results();

// Standard output's first failed write (disk full, closed, a reader gone) is
// said once on standard error, "Writing results failed: <cause>."; from then
// on `result_stream().error()` holds its errno, range tables stop and the
// program's exit status is 1.

// Called with each text the console stream writes (for a screen that shows
// the waiting prompt again after a stop).
void set_console_listener(void (*listener)(std::string_view text));

// "No result: <cause>.\n" on the console stream.
void say_no_result(std::string_view cause);

// Says why there is no result when `condition` holds; the caller then returns
// as after a result.
inline bool refuse_if(bool condition, std::string_view cause) {
  if (condition) say_no_result(cause);
  return condition;
}

// One line of `format` with `values`, made in place in the stream's buffer.
template <class... D>
  requires(std::same_as<D, double> && ...)
void write_fixed(out_stream& stream, const fixed_format<sizeof...(D)>& format, D... values) {
  struct line {
    const fixed_format<sizeof...(D)>& format;
    double values[sizeof...(D) > 0 ? sizeof...(D) : 1];
  } held{format, {values...}};
  stream.write_in_place(format.most(), {[](const void* context, char* at) {
                                          const line& l = *static_cast<const line*>(context);
                                          return l.format.format(at, l.values);
                                        },
                                        &held});
}

// Writes one line holding stored values, each widened to double. A value that
// single precision cannot hold is never shown: the console says why instead.
template <class... V>
  requires(std::same_as<V, stored> && ...)
bool put(out_stream& stream, fixed_format<sizeof...(V)> format, V... values) {
  if (!all_finite(values...)) {
    say_no_result(beyond_single);
    return false;
  }
  write_fixed(stream, format, static_cast<double>(values.value())...);
  return true;
}

// A fixed text.
inline void put(out_stream& stream, std::string_view text) { stream.write(text); }

}  // namespace torvel
