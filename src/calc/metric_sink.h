// --units metric: every result and column in its metric counterpart (mm, cc,
// km/h, kg, kW, bar, C), the unit in the header, and the text form as
// "Name: value unit" lines instead of the interactive program's.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <torvel/calc/data_sinks.h>

namespace torvel::calc {

class metric_sink final : public counted_sink {
 public:
  metric_sink(const calculation_description& described, output_format format);

  void text(std::string_view) override {}
  void figures(const figure_line& line) override;
  void headers(std::string_view lines) override;
  void row(const figure_line& line) override;
  void refused(std::string_view cause) override;
  void table_message(std::string_view line) override;
  void note(std::string_view lines) override;
  bool stopped() const override;
  void real_figures(std::size_t first, std::span<const double> values) override;
  void real_row(std::span<const cell> cells) override;

  // The inputs as understood: lines before the text, fields before a record's.
  void lead_with(std::string lines, leading_fields fields);

  void without_header() {
    if (records_) records_->without_header();
  }

  // Writes what is still held, as figures_sink::finish does.
  void finish();

 private:
  void write_text_results();

  const calculation_description& described_;
  output_format format_;
  std::deque<std::string> formats_;  // the metric figures' conversions, which the descriptions below point into
  std::vector<result_description> results_;
  std::vector<int> places_;  // each result's place among `results_`, -1 for none
  std::vector<result_description> columns_;
  calculation_description metric_;
  std::unique_ptr<figures_sink> records_;  // CSV, TSV and JSON
  messages_sink messages_;                 // the console's lines, for text
  std::vector<double> values_;
  std::vector<bool> shown_;
  bool results_written_ = false;
  std::string lead_;
};

}  // namespace torvel::calc
