/*
 * Turns the calls a calculation makes on its result_sink into CSV, TSV or JSON bytes. Single
 * results are gathered by index and held until headers or finish writes them, while each table row
 * goes out at once. JSON is one object built over several writes, so a piece that leaves it open
 * is handed over with the text that would close it there. The row count picks the opening of the
 * next row and the ending of the array. Headers must come before rows and finish last, or the JSON
 * does not nest.
 */
#include <torvel/kit/records.h>

#include <cstring>
#include <ostream>

#include <torvel/kit/fixed_format.h>
#include <torvel/kit/real_report.h>

namespace torvel {
namespace {

// What closes a JSON document after the bytes written so far.
constexpr std::string_view object_end = "}\n";
constexpr std::string_view rows_end = "]}\n";
// Rows are written without a newline after them, so this ending brings its own; with no rows the
// bracket closes on the same line.
constexpr std::string_view rows_end_after_row = "\n]}\n";

// Worked out once, when the sink is made, so that no row has to parse a printf conversion.
std::vector<int> digits_of(std::span<const result_description> described) {
  std::vector<int> digits;
  for (const result_description& r : described) digits.push_back(figure_digits(r.format));
  return digits;
}

}  // namespace

void stream_output::write(std::string_view bytes, std::string_view) {
  to_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// good() is false after end-of-file, a failed operation or a bad stream, so each of these stops a
// table through stopped().
bool stream_output::failed() const { return !to_.good(); }

// Grows the string by the widest number, writes the digits in place and cuts at the returned end,
// so no temporary string is needed.
void append_fixed(std::string& to, double value, int digits) {
  std::size_t before = to.size();
  to.resize(before + detail::widest_number(digits));
  char* end = detail::put_fixed_digits(to.data() + before, value, digits);
  to.resize(static_cast<std::size_t>(end - to.data()));
}

// Looks only at the bytes just added, since `to` may already hold earlier fields. With 2 digits,
// -0.004 gives "-0.00" and then "0.00".
void append_real(std::string& to, double value, int digits) {
  std::size_t before = to.size();
  append_fixed(to, value, digits);
  std::string_view written(to.data() + before, to.size() - before);
  if (written.front() == '-' && written.find_first_not_of("-0.") == std::string_view::npos) to.erase(before, 1);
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

void append_field(std::string& to, std::string_view text, record_format format) {
  if (format == record_format::tsv) {
    for (char c : text) {
      switch (c) {
        // The backslash is escaped too, so that a backslash and a t in the text stay distinct from
        // an escaped tab.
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
  // Inside quotes a quote is doubled: a"b becomes "a""b". Commas and line ends then stand as they
  // are.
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

// ---- record_sink ------------------------------------------------------------

record_sink::record_sink(const calculation_description& described, record_format format, record_output& out)
    : described_(described),
      format_(format),
      separator_(separator_of(format)),
      out_(out),
      result_digits_(digits_of(described.results)),
      column_digits_(digits_of(described.columns)),
      results_(described.results.size()),
      shown_(described.results.size(), false),
      table_instead_(gives_results_or_table(described)) {}

// Figures are only held here, widened exactly to double. Those past the described results are
// ignored, and a later figure for the same index replaces the earlier one.
void record_sink::figures(const figure_line& line) {
  std::span<const stored> values = line.values();
  for (std::size_t i = 0; i < values.size() && line.first() + i < results_.size(); ++i) {
    results_[line.first() + i] = static_cast<double>(values[i].value());
    shown_[line.first() + i] = true;
  }
}

void record_sink::real_figures(std::size_t first, std::span<const double> values) {
  // One flag serves the whole set: after a single call here, every result is written by
  // append_real, without a sign on zero.
  results_in_double_ = true;
  for (std::size_t i = 0; i < values.size() && first + i < results_.size(); ++i) {
    results_[first + i] = values[i];
    shown_[first + i] = true;
  }
}

void record_sink::refused(std::string_view cause) {
  refused_ = true;
  causes_.emplace_back(cause);
}

// The message is not kept as a cause, so refused_any() can be true while causes() is empty.
void record_sink::table_message(std::string_view) { refused_ = true; }

void record_sink::start_row() {
  record_.clear();
  // The comma goes before each row but the first, because no row knows whether another will
  // follow. The count must therefore be read before it is raised.
  if (format_ == record_format::json) record_ += rows_ == 0 ? "\n[" : ",\n[";
  ++rows_;
}

// Cell i takes the digits of column i, so a row must not hold more cells than the description has
// columns.
void record_sink::real_row(std::span<const cell> cells) {
  start_row();
  if (format_ != record_format::json) record_ += lead_.record;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) record_ += format_ == record_format::json ? ',' : separator_;
    const cell& c = cells[i];
    switch (c.what) {
      case cell::kind::figure:
        append_real(record_, c.figure, column_digits_[i]);
        break;
      case cell::kind::words:
        if (format_ == record_format::json) {
          append_json_string(record_, c.words);
        } else {
          append_field(record_, c.words, format_);
        }
        break;
      case cell::kind::nothing:
        // CSV and TSV write nothing here; the separators already around the cell leave an empty
        // field.
        if (format_ == record_format::json) record_ += "null";
        break;
    }
  }
  record_ += format_ == record_format::json ? "]" : "\n";
  out_.write(record_, format_ == record_format::json ? rows_end_after_row : std::string_view());
}

void record_sink::row(const figure_line& line) {
  // Made in place, as the figures are the program's hot path: the opening,
  // each figure with its column's digits, the ending.
  std::span<const stored> values = line.values();
  bool json = format_ == record_format::json;
  std::string_view open = json ? (rows_ == 0 ? std::string_view("\n[") : std::string_view(",\n["))
                               : std::string_view(lead_.record);
  // An upper bound: the opening, each figure at its widest with one separator, and the ending. The
  // writes below do no checks of their own and rely on it.
  std::size_t most = open.size() + 2;
  for (std::size_t i = 0; i < values.size(); ++i) most += detail::widest_number(column_digits_[i]) + 1;
  // The buffer only grows here, so old bytes may remain past `at`; the view handed to write ends
  // at `at` and leaves them out.
  if (record_.size() < most) record_.resize(most);
  char* start = record_.data();
  char* at = start;
  std::memcpy(at, open.data(), open.size());
  at += open.size();
  char separator = json ? ',' : separator_;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) *at++ = separator;
    at = detail::put_fixed_digits(at, static_cast<double>(values[i].value()), column_digits_[i]);
  }
  *at++ = json ? ']' : '\n';
  ++rows_;
  out_.write(std::string_view(start, static_cast<std::size_t>(at - start)),
             json ? rows_end_after_row : std::string_view());
}

void record_sink::write_results() {
  // Both headers and finish call this, and whichever comes first writes the results. Figures
  // arriving later are not written.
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
  if (format_ == record_format::json) {
    text += "{\"name\":";
    append_json_string(text, described_.name);
    text += ",\"choice\":";
    text += described_.choice == no_choice ? "null" : std::to_string(described_.choice);
    text += lead_.json;
    // The object stays open after its name, choice and leading member, for headers to go on with
    // "columns". This works because headers sets table_started_ before calling here.
    if (table_instead_ && table_started_) {
      out_.write(text, object_end);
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
        // Beside the null, why there is no figure.
        text += "null,\"reason\":";
        // Every null result gets the first cause, whichever result that refusal was about.
        append_json_string(text, causes_.empty() ? std::string_view("no figure was worked out") : causes_.front());
      }
      text += '}';
    }
    text += ']';
    // The object is closed here only if no table can follow. Otherwise it stays open, and the
    // ending is passed along as the closing text.
    bool whole = described_.columns.empty() || table_instead_;
    if (whole) text += object_end;
    out_.write(text, whole ? std::string_view() : object_end);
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
    // The separator is already written, so later fields keep their column: 1.5, a refused figure
    // and 3.0 give "1.5,,3.0".
    if (!shown_[i]) continue;  // a refused figure leaves its field empty
    append_figure(text, results_[i], result_digits_[i]);
  }
  text += '\n';
  // A table after single results stands apart, after an empty line.
  if (!described_.columns.empty() && !table_instead_) text += '\n';
  out_.write(text, {});
}

void record_sink::headers(std::string_view) {
  table_started_ = true;
  // The results must go out before the columns, as they are the earlier part of the same JSON
  // object or come above the table in CSV and TSV.
  write_results();
  std::string text;
  if (format_ == record_format::json) {
    text += ",\"columns\":[";
    for (std::size_t i = 0; i < described_.columns.size(); ++i) {
      if (i > 0) text += ',';
      append_json_named(text, described_.columns[i]);
      text += '}';
    }
    text += "],\"rows\":[";
    out_.write(text, rows_end);
  } else if (header_) {
    text += lead_.header;
    append_header_line(text, described_.columns, separator_);
    out_.write(text, {});
  }
}

void record_sink::finish() {
  write_results();
  // CSV and TSV need no ending, and JSON without columns was already closed by write_results.
  if (format_ != record_format::json || described_.columns.empty()) return;
  if (table_instead_ && !table_started_) return;  // the results, closed
  if (!table_started_) {
    // A table refused before its first line: its columns, and no rows.
    headers("");
  }
  // Closes both the rows array and the object; the row count tells whether a line has to be ended
  // first.
  out_.write(rows_ == 0 ? rows_end : rows_end_after_row, {});
}

}  // namespace torvel
