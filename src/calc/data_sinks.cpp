#include <torvel/calc/data_sinks.h>

#include <unistd.h>

#include <csignal>
#include <torvel/platform/fd_io.h>
#include <torvel/platform/signals.h>
#include <torvel/platform/standard_output.h>
#include <torvel/kit/fixed_format.h>
#include <torvel/kit/streams.h>
#include <cstring>
#include <torvel/kit/real_report.h>
#include <torvel/platform/printable_text.h>

namespace torvel::calc {
namespace {

using clock = std::chrono::steady_clock;

// What closes the JSON document under way, once its rows have begun: set and
// cleared under a hold together with the bytes it answers to, so that a
// signal's hand-over closes the document exactly once.
const char* volatile open_document_end = nullptr;
// Set while a progress line shows on standard error, which the hand-over clears.
volatile sig_atomic_t progress_line_shows = 0;

std::vector<int> digits_of(std::span<const result_description> described) {
  std::vector<int> digits;
  for (const result_description& r : described) digits.push_back(precision_of(r.format));
  return digits;
}

// One record of figures made in place: separated, each with its digits.
struct record {
  std::span<const stored> values;
  const int* digits;
  char separator;
  const char* open;
  const char* close;
};

std::size_t most_of(const record& r) {
  std::size_t most = 8 + std::strlen(r.open) + std::strlen(r.close);
  for (std::size_t i = 0; i < r.values.size(); ++i)
    most += detail::widest_number(r.digits[i]) + 1;
  return most;
}

char* make_record(const void* context, char* at) {
  const record& r = *static_cast<const record*>(context);
  for (const char* c = r.open; *c != '\0'; ++c) *at++ = *c;
  for (std::size_t i = 0; i < r.values.size(); ++i) {
    if (i > 0) *at++ = r.separator;
    at = detail::put_fixed_digits(at, static_cast<double>(r.values[i].value()), r.digits[i]);
  }
  for (const char* c = r.close; *c != '\0'; ++c) *at++ = *c;
  return at;
}

void write_record(const record& r) { result_stream().write_in_place(most_of(r), {make_record, &r}); }

}  // namespace

void close_records_at_signal() noexcept {
  if (progress_line_shows) write_all(STDERR_FILENO, "\r\033[K");
  if (const char* end = open_document_end) {
    open_document_end = nullptr;
    standard_output_write(end);
  }
  flush_standard_output();
}

int precision_of(std::string_view conversion) { return figure_digits(conversion); }

void append_fixed(std::string& to, double value, int digits) {
  std::size_t before = to.size();
  to.resize(before + detail::widest_number(digits));
  char* end = detail::put_fixed_digits(to.data() + before, value, digits);
  to.resize(static_cast<std::size_t>(end - to.data()));
}

void append_json_string(std::string& to, std::string_view text) {
  to += '"';
  for (char c : text) {
    switch (c) {
      case '"':
        to += "\\\"";
        break;
      case '\\':
        to += "\\\\";
        break;
      case '\b':
        to += "\\b";
        break;
      case '\f':
        to += "\\f";
        break;
      case '\n':
        to += "\\n";
        break;
      case '\r':
        to += "\\r";
        break;
      case '\t':
        to += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') {
          const char hex[] = "0123456789abcdef";
          to += "\\u00";
          to += hex[static_cast<unsigned char>(c) >> 4];
          to += hex[static_cast<unsigned char>(c) & 0xF];
        } else {
          to += c;
        }
    }
  }
  to += '"';
}

void append_json_named(std::string& to, const result_description& r) {
  to += "{\"name\":";
  append_json_string(to, r.name);
  to += ",\"unit\":";
  append_json_string(to, r.unit);
}

void append_field(std::string& to, std::string_view text, output_format format) {
  if (format == output_format::tsv) {
    for (char c : text) {
      switch (c) {
        case '\\':
          to += "\\\\";
          break;
        case '\t':
          to += "\\t";
          break;
        case '\n':
          to += "\\n";
          break;
        case '\r':
          to += "\\r";
          break;
        default:
          to += c;
      }
    }
    return;
  }
  if (text.find_first_of(",\"\r\n") != std::string_view::npos) {
    to += '"';
    for (char c : text) {
      if (c == '"') to += '"';
      to += c;
    }
    to += '"';
    return;
  }
  to += text;
}

void append_real(std::string& to, double value, int digits) {
  std::size_t before = to.size();
  append_fixed(to, value, digits);
  std::string_view written(to.data() + before, to.size() - before);
  if (written.front() == '-' && written.find_first_not_of("-0.") == std::string_view::npos) to.erase(before, 1);
}

void append_heading(std::string& to, const result_description& r) {
  to += r.name;
  if (!r.unit.empty()) {
    to += " (";
    to += r.unit;
    to += ')';
  }
}

void append_header_line(std::string& to, std::span<const result_description> described, char separator) {
  for (std::size_t i = 0; i < described.size(); ++i) {
    if (i > 0) to += separator;
    append_heading(to, described[i]);
  }
  to += '\n';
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

figures_sink::figures_sink(const calculation_description& described, output_format format)
    : described_(described),
      format_(format),
      separator_(separator_of(format)),
      result_digits_(digits_of(described.results)),
      column_digits_(digits_of(described.columns)),
      results_(described.results.size()),
      shown_(described.results.size(), false),
      table_instead_(gives_results_or_table(described)) {}

void figures_sink::figures(const figure_line& line) {
  std::span<const stored> values = line.values();
  for (std::size_t i = 0; i < values.size() && line.first() + i < results_.size(); ++i) {
    results_[line.first() + i] = static_cast<double>(values[i].value());
    shown_[line.first() + i] = true;
  }
}

void figures_sink::refused(std::string_view cause) {
  count_refusal();
  causes_.emplace_back(cause);
  say_refusal(cause);
}

void figures_sink::table_message(std::string_view line) {
  count_refusal();
  end_progress();
  say(line);
}

void figures_sink::note(std::string_view lines) { say(lines); }

bool figures_sink::stopped() const { return result_stream().error() != 0; }

void figures_sink::real_figures(std::size_t first, std::span<const double> values) {
  results_in_double_ = true;
  for (std::size_t i = 0; i < values.size() && first + i < results_.size(); ++i) {
    results_[first + i] = values[i];
    shown_[first + i] = true;
  }
}

void figures_sink::start_row(std::string& text) {
  if (format_ == output_format::json) text += rows_ == 0 ? "\n[" : ",\n[";
  ++rows_;
  row_done();
}

void figures_sink::real_row(std::span<const cell> cells) {
  std::string text;
  start_row(text);
  if (format_ != output_format::json) text += lead_.record;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) text += format_ == output_format::json ? ',' : separator_;
    const cell& c = cells[i];
    switch (c.what) {
      case cell::kind::figure:
        append_real(text, c.figure, column_digits_[i]);
        break;
      case cell::kind::words:
        if (format_ == output_format::json) {
          append_json_string(text, c.words);
        } else {
          append_field(text, c.words, format_);
        }
        break;
      case cell::kind::nothing:
        if (format_ == output_format::json) text += "null";
        break;
    }
  }
  text += format_ == output_format::json ? "]" : "\n";
  result_stream().write(text);
}

void figures_sink::write_results() {
  if (results_written_) return;
  results_written_ = true;
  auto append_figure = [this](std::string& to, double value, int digits) {
    if (results_in_double_) {
      append_real(to, value, digits);
    } else {
      append_fixed(to, value, digits);
    }
  };
  std::string text;
  bool any_shown = false;
  for (bool shown : shown_) any_shown = any_shown || shown;
  if (format_ == output_format::json) {
    text += "{\"name\":";
    append_json_string(text, described_.name);
    text += ",\"choice\":";
    text += described_.choice == no_choice ? "null" : std::to_string(described_.choice);
    text += lead_.json;
    if (table_instead_ && table_started_) {
      result_stream().write(text);
      return;
    }
    text += ",\"results\":[";
    for (std::size_t i = 0; i < results_.size(); ++i) {
      const result_description& r = described_.results[i];
      if (i > 0) text += ',';
      append_json_named(text, r);
      text += ",\"value\":";
      if (shown_[i]) {
        append_figure(text, results_[i], result_digits_[i]);
      } else {
        // Beside the null, why there is no figure, as standard error says it.
        text += "null,\"reason\":";
        append_json_string(text, causes_.empty() ? std::string_view("no figure was worked out") : causes_.front());
      }
      text += '}';
    }
    text += ']';
    if (described_.columns.empty() || table_instead_) text += "}\n";
    result_stream().write(text);
    return;
  }
  // CSV and TSV: a header and one record, when any result was shown.
  if (results_.empty() || !any_shown) return;
  if (header_) {
    text += lead_.header;
    append_header_line(text, described_.results, separator_);
  }
  text += lead_.record;
  for (std::size_t i = 0; i < results_.size(); ++i) {
    if (i > 0) text += separator_;
    if (!shown_[i]) continue;  // a refused figure leaves its field empty
    append_figure(text, results_[i], result_digits_[i]);
  }
  text += '\n';
  // A table after single results stands apart, after an empty line.
  if (!described_.columns.empty() && !table_instead_) text += '\n';
  result_stream().write(text);
}

void figures_sink::headers(std::string_view) {
  table_started_ = true;
  write_results();
  std::string text;
  if (format_ == output_format::json) {
    text += ",\"columns\":[";
    for (std::size_t i = 0; i < described_.columns.size(); ++i) {
      if (i > 0) text += ',';
      append_json_named(text, described_.columns[i]);
      text += '}';
    }
    text += "],\"rows\":[";
  } else if (header_) {
    text += lead_.header;
    append_header_line(text, described_.columns, separator_);
  }
  signal_hold hold;
  result_stream().write(text);
  if (format_ == output_format::json) open_document_end = "]}\n";
}

void figures_sink::row(const figure_line& line) {
  if (format_ == output_format::json) {
    signal_hold hold;
    write_record({line.values(), column_digits_.data(), ',', rows_ == 0 ? "\n[" : ",\n[", "]"});
    open_document_end = "\n]}\n";
  } else {
    write_record({line.values(), column_digits_.data(), separator_, lead_.record.c_str(), "\n"});
  }
  ++rows_;
  row_done();
}

void figures_sink::finish() {
  end_progress();
  write_results();
  if (format_ != output_format::json || described_.columns.empty()) return;
  if (table_instead_ && !table_started_) return;  // the results, closed
  if (!table_started_) {
    // A table refused before its first line: its columns, and no rows.
    headers("");
  }
  signal_hold hold;
  result_stream().write(rows_ == 0 ? "]}\n" : "\n]}\n");
  open_document_end = nullptr;
}

}  // namespace torvel::calc
