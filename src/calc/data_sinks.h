// torvel-calc's outputs: the interactive program's text, or the figures as
// CSV, TSV or JSON with a header of names and units. Refusals, notes and
// table messages go to standard error as in the interactive program, and
// every sink remembers whether something was refused, for the exit status.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <torvel/kit/description.h>
#include <torvel/kit/text_sink.h>

namespace torvel::calc {

// none: no rows nor results, only the console's lines (for a chart alone).
enum class output_format { text, csv, tsv, json, none };

// Lines for standard error, each begun with "torvel-calc: " as every
// message of torvel-calc is, so that a script's log says who spoke.
void say(std::string_view lines);
// "torvel-calc: No result: <cause>."
void say_refusal(std::string_view cause);

// Fields written before a record's own: CSV or TSV header fields and record
// fields, each ending in the separator (a set-up's name, the inputs as
// understood), and a JSON member written after "choice" (`,"inputs":{...}`).
struct leading_fields {
  std::string header, record, json;
};

// What every torvel-calc sink adds to its way of writing: the refusals
// counted, and the progress line of a long table.
class counted_sink : public result_sink {
 public:
  bool refused_any() const { return refused_; }

  // An input's value refused by the calculation: a usage error, which the
  // door says in its own words; nothing else is written for it here.
  void input_refused(std::string_view input, std::string_view problem, bool of_value) override {
    refused_input_ = {std::string(input), std::string(problem), of_value, true};
  }
  struct refused_value {
    // Copies: the compute function's words may not outlive its return.
    std::string input;
    std::string problem;
    bool of_value = false;
    bool any = false;
  };
  const refused_value& refused_input() const { return refused_input_; }

  // From now on a table taking more than about a second, with standard
  // error on a terminal and standard output not, shows "rows so far of
  // `rows()`" on standard error until it ends; `rows` is asked only then.
  void show_progress(std::size_t (*rows)(const void* context), const void* context);
  // Clears the progress line, when one shows.
  void end_progress();

 protected:
  void count_refusal() { refused_ = true; }
  // Called once per row written.
  void row_done() {
    if (progress_rows_ != nullptr && (++rows_done_ & 0xFFF) == 0) progress();
  }

 private:
  void progress();

  bool refused_ = false;
  refused_value refused_input_;
  std::size_t (*progress_rows_)(const void*) = nullptr;
  const void* progress_context_ = nullptr;
  std::size_t rows_done_ = 0;
  std::size_t rows_total_ = 0;
  bool total_known_ = false;
  bool showing_ = false;
  std::chrono::steady_clock::time_point started_;
  std::chrono::steady_clock::time_point last_shown_;
};

// The lines the interactive program writes, on the same streams.
class calc_text_sink final : public counted_sink {
 public:
  // Lines written before the calculation's first (the inputs as understood),
  // and only when it writes any.
  void lead_with(std::string lines) { lead_ = std::move(lines); }

  void text(std::string_view lines) override {
    lead();
    out_.text(lines);
  }
  void figures(const figure_line& line) override {
    lead();
    out_.figures(line);
  }
  void headers(std::string_view lines) override {
    lead();
    out_.headers(lines);
  }
  void row(const figure_line& line) override {
    out_.row(line);
    row_done();
  }
  void refused(std::string_view cause) override {
    count_refusal();
    end_progress();
    say_refusal(cause);
  }
  void table_message(std::string_view line) override {
    count_refusal();
    end_progress();
    say(line);
  }
  void note(std::string_view lines) override { say(lines); }
  bool stopped() const override { return out_.stopped(); }

 private:
  void lead() {
    if (lead_.empty()) return;
    out_.text(lead_);
    lead_.clear();
  }

  text_sink out_;
  std::string lead_;
};

// The figures alone: single results as one record, a table as one record a
// row, each figure with its result's digits and no padding.
class figures_sink final : public counted_sink {
 public:
  figures_sink(const calculation_description& described, output_format format);

  void text(std::string_view) override {}
  void figures(const figure_line& line) override;
  void headers(std::string_view) override;
  void row(const figure_line& line) override;
  void refused(std::string_view cause) override;
  void table_message(std::string_view line) override;
  void note(std::string_view lines) override;
  bool stopped() const override;
  void real_figures(std::size_t first, std::span<const double> values) override;
  void real_row(std::span<const cell> cells) override;

  // Fields before each record's own, and the JSON member after "choice".
  void lead_with(leading_fields lead) { lead_ = std::move(lead); }
  // No CSV or TSV header: the records follow another run's (the set-ups of --compare).
  void without_header() { header_ = false; }

  // Writes what is still held: the single results, and the ends of the JSON.
  void finish();

 private:
  void write_results();
  void start_row(std::string& text);

  const calculation_description& described_;
  output_format format_;
  char separator_;
  std::vector<int> result_digits_;
  std::vector<int> column_digits_;
  std::vector<double> results_;
  std::vector<std::string> causes_;  // why results were refused, in order
  bool results_in_double_ = false;
  std::vector<bool> shown_;
  bool table_instead_;  // gives_results_or_table
  bool results_written_ = false;
  bool table_started_ = false;
  std::size_t rows_ = 0;
  leading_fields lead_;
  bool header_ = true;
};

// Only the console's lines: refusals, notes and table messages, as the
// other sinks write them (--format none, when only a chart is wanted).
class messages_sink final : public counted_sink {
 public:
  void text(std::string_view) override {}
  void figures(const figure_line&) override {}
  void headers(std::string_view) override {}
  void row(const figure_line&) override { row_done(); }
  void refused(std::string_view cause) override;
  void table_message(std::string_view line) override;
  void note(std::string_view lines) override;
};

// For the hand-over when a signal ends torvel-calc, or memory runs out: the
// records written so far go out, each whole, and a JSON document under way
// is closed (`]}`). Async-signal-safe.
void close_records_at_signal() noexcept;

// The precision of a "%W.Pf" conversion.
int precision_of(std::string_view conversion);

// ---- Pieces of the records, shared by every calculation's figures ---------

// The field separator of CSV or TSV.
inline char separator_of(output_format format) { return format == output_format::tsv ? '\t' : ','; }

// A figure with `digits` decimals, as "%.*f" writes it.
void append_fixed(std::string& to, double value, int digits);

// A JSON string, every control character escaped as RFC 8259 asks: the
// short escapes where it has them, \u00XX for the rest.
void append_json_string(std::string& to, std::string_view text);

// The opening of a result's JSON object: `{"name":...,"unit":...`.
void append_json_named(std::string& to, const result_description& r);

// A CSV field, quoted when it holds the separator, a quote or a line end
// (RFC 4180); a TSV field with a backslash, tab or line end written as \\,
// \t, \n and \r, as TSV readers take them, since TSV has no quoting.
void append_field(std::string& to, std::string_view text, output_format format);

// A figure of double precision with `digits` decimals; one that rounds to
// zero from below is written "0", not "-0".
void append_real(std::string& to, double value, int digits);

// A header field: the name, and the unit in parentheses when there is one.
void append_heading(std::string& to, const result_description& r);

// A header line of `described`, its fields parted by `separator`.
void append_header_line(std::string& to, std::span<const result_description> described, char separator);

}  // namespace torvel::calc
