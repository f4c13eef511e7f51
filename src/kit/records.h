// A calculation's figures as records: CSV (RFC 4180), TSV or JSON, a header
// of names and units, each figure with its result's digits and no padding.
// `record_sink` is a result_sink that writes them to a `record_output` of
// the caller's: a string, a std::ostream, or a program's own stream.
//
//   std::string csv;
//   torvel::string_output to(csv);
//   torvel::record_sink records(calc, torvel::record_format::csv, to);
//   calc.compute(torvel::input_values(inputs), records);
//   records.finish();
//
// The bytes are handed over in whole records, each as soon as it is made,
// so that a program stopped half way can still give out every record so
// far; `record_output::write` is told, with each piece, what would close the
// JSON document after it.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <torvel/kit/description.h>

namespace torvel {

enum class record_format { csv, tsv, json };

// Where a record_sink's bytes go.
class record_output {
 public:
  virtual ~record_output() = default;
  // Takes `bytes`, one or more whole records (or a document's opening or
  // ending). `closing` is what would end the JSON document after them, empty
  // when the bytes so far stand complete; it is a string literal, alive as
  // long as the program and followed by a NUL, so a signal handler may keep
  // its address.
  virtual void write(std::string_view bytes, std::string_view closing) = 0;
  // True once bytes could not be written: a table then stops computing rows.
  virtual bool failed() const { return false; }
};

// Appends every record to a string.
class string_output final : public record_output {
 public:
  explicit string_output(std::string& to) : to_(to) {}
  void write(std::string_view bytes, std::string_view) override { to_ += bytes; }

 private:
  std::string& to_;
};

// Writes every record to a stream; failed once the stream is.
class stream_output final : public record_output {
 public:
  explicit stream_output(std::ostream& to) : to_(to) {}
  void write(std::string_view bytes, std::string_view) override;
  bool failed() const override;

 private:
  std::ostream& to_;
};

// Fields written before a record's own, for what the caller adds to each
// record (a set-up's name, the inputs as given): CSV or TSV header fields
// and record fields, each made with append_heading / append_field and ending
// in the separator, and a JSON member written after "choice"
// (`,"inputs":{...}`, made with append_json_string).
struct leading_fields {
  std::string header, record, json;
};

// Single results as one record (JSON: one object with "results", each
// {"name","unit","value"}, and "reason" beside a null value); a table as a
// header and one record a row (JSON: "columns" and "rows", each row an
// array). A calculation with both writes the results, an empty line, then
// the table in CSV and TSV, and one object in JSON. Refusals are kept and
// counted; no message is written anywhere: a program that shows them
// derives from this class and calls its overrides too.
class record_sink : public result_sink {
 public:
  record_sink(const calculation_description& described, record_format format, record_output& out);

  void text(std::string_view) override {}
  void figures(const figure_line& line) override;
  void headers(std::string_view lines) override;
  void row(const figure_line& line) override;
  void refused(std::string_view cause) override;
  void table_message(std::string_view line) override;
  void note(std::string_view) override {}
  bool stopped() const override { return out_.failed(); }
  void real_figures(std::size_t first, std::span<const double> values) override;
  void real_row(std::span<const cell> cells) override;

  // Fields before each record's own, and the JSON member after "choice".
  void lead_with(leading_fields lead) { lead_ = std::move(lead); }
  // No CSV or TSV header: the records follow another run's.
  void without_header() { header_ = false; }

  // Writes what is still held: the single results, and the end of the JSON.
  // Call once, after `compute` returns.
  void finish();

  // Whether a result or the table was refused, or a table ended early or
  // left a row out; and the causes of the refusals, in order.
  bool refused_any() const { return refused_; }
  const std::vector<std::string>& causes() const { return causes_; }
  // Rows written so far.
  std::size_t rows() const { return rows_; }

 private:
  void write_results();
  void start_row();

  const calculation_description& described_;
  record_format format_;
  char separator_;
  record_output& out_;
  std::vector<int> result_digits_;
  std::vector<int> column_digits_;
  std::vector<double> results_;
  std::vector<std::string> causes_;
  std::vector<bool> shown_;
  bool results_in_double_ = false;
  bool table_instead_;  // gives_results_or_table
  bool results_written_ = false;
  bool table_started_ = false;
  bool refused_ = false;
  std::size_t rows_ = 0;
  leading_fields lead_;
  bool header_ = true;
  std::string record_;  // the record being made, kept for its room
};

// ---- Pieces of records, for fields of a caller's own ------------------------

// The field separator of CSV or TSV.
constexpr char separator_of(record_format format) { return format == record_format::tsv ? '\t' : ','; }

// A figure with `digits` decimals, as "%.*f" writes it.
void append_fixed(std::string& to, double value, int digits);

// A figure of double precision with `digits` decimals; one that rounds to
// zero from below is written "0", not "-0".
void append_real(std::string& to, double value, int digits);

// A JSON string, every control character escaped as RFC 8259 asks: the
// short escapes where it has them, \u00XX for the rest.
void append_json_string(std::string& to, std::string_view text);

// The opening of a result's JSON object: `{"name":...,"unit":...`.
void append_json_named(std::string& to, const result_description& r);

// A CSV field, quoted when it holds the separator, a quote or a line end
// (RFC 4180); a TSV field with a backslash, tab or line end written as \\,
// \t, \n and \r, as TSV readers take them, since TSV has no quoting.
void append_field(std::string& to, std::string_view text, record_format format);

// A header field: the name, and the unit in parentheses when there is one.
void append_heading(std::string& to, const result_description& r);

// A header line of `described`, its fields parted by `separator`.
void append_header_line(std::string& to, std::span<const result_description> described, char separator);

}  // namespace torvel
