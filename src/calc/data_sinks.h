// torvel-calc's outputs: the interactive program's text, or the figures as
// CSV, TSV or JSON with a header of names and units (libtorvel's
// record_sink, written to standard output). Refusals, notes and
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
#include <torvel/kit/records.h>
#include <torvel/kit/text_sink.h>

namespace torvel::calc {

// none: no rows nor results, only the console's lines (for a chart alone).
enum class output_format { text, csv, tsv, json, none };

// Lines for standard error, each begun with "torvel-calc: " as every
// message of torvel-calc is, so that a script's log says who spoke.
void say(std::string_view lines);
// "torvel-calc: No result: <cause>."
void say_refusal(std::string_view cause);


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

// The figures alone, as libtorvel's record_sink writes them, on standard
// output, with the console's lines said on standard error.
class figures_sink final : public counted_sink {
 public:
  figures_sink(const calculation_description& described, output_format format);

  void text(std::string_view) override {}
  void figures(const figure_line& line) override { records_.figures(line); }
  void headers(std::string_view lines) override { records_.headers(lines); }
  void row(const figure_line& line) override {
    records_.row(line);
    row_done();
  }
  void refused(std::string_view cause) override;
  void table_message(std::string_view line) override;
  void note(std::string_view lines) override;
  bool stopped() const override { return records_.stopped(); }
  void real_figures(std::size_t first, std::span<const double> values) override {
    records_.real_figures(first, values);
  }
  void real_row(std::span<const cell> cells) override {
    records_.real_row(cells);
    row_done();
  }

  // Fields before each record's own, and the JSON member after "choice".
  void lead_with(leading_fields lead) { records_.lead_with(std::move(lead)); }
  // No CSV or TSV header: the records follow another run's (the set-ups of --compare).
  void without_header() { records_.without_header(); }

  // Writes what is still held: the single results, and the ends of the JSON.
  void finish();

 private:
  // Standard output, each piece written under a hold of signals together
  // with what would close the document, for close_records_at_signal.
  class result_output final : public record_output {
   public:
    void write(std::string_view bytes, std::string_view closing) override;
    bool failed() const override;
  };

  result_output out_;
  record_sink records_;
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

// The record writer's pieces, for the formats of torvel-calc that write records.
inline record_format record_format_of(output_format format) {
  return format == output_format::tsv ? record_format::tsv
         : format == output_format::json ? record_format::json
                                         : record_format::csv;
}
inline char separator_of(output_format format) { return torvel::separator_of(record_format_of(format)); }
inline void append_field(std::string& to, std::string_view text, output_format format) {
  torvel::append_field(to, text, record_format_of(format));
}
using torvel::append_field;
using torvel::separator_of;

}  // namespace torvel::calc
