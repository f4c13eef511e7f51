// The sink that writes what a compute function reports exactly as the
// interactive program writes it: single results and notes to standard
// output, tables to the range stream, refusals and table messages to the
// console. Both doors print text through it.
#pragma once

#include <string_view>

#include <torvel/kit/description.h>

namespace torvel {

class text_sink : public result_sink {
 public:
  void text(std::string_view lines) override;
  void figures(const figure_line& line) override;
  void headers(std::string_view lines) override;
  void row(const figure_line& line) override;
  void refused(std::string_view cause) override;
  void table_message(std::string_view line) override;
  void note(std::string_view lines) override;
  bool stopped() const override;
};

// A text sink that also holds the last figure of each single result or
// column, as the interactive calculation keeps some of them once the
// function returns. Rows and single results share the indices: a calculation
// keeps from one kind only.
template <std::size_t Figures>
class keeping_sink : public text_sink {
 public:
  void reported(const figure_line& line) override { hold(line, seen_); }
  void figures(const figure_line& line) override {
    text_sink::figures(line);
    hold(line, shown_);
  }
  void row(const figure_line& line) override {
    text_sink::row(line);
    hold(line, shown_);
  }

  // Puts the last figure worked out for `index` into `into`, when there was
  // one, shown or not (a row or result left out still sets it).
  void keep(std::size_t index, stored& into) const {
    if (seen_[index]) into = last_[index];
  }
  // The same, only when the figure was shown.
  void keep_shown(std::size_t index, stored& into) const {
    if (shown_[index]) into = last_[index];
  }

 private:
  void hold(const figure_line& line, bool (&marks)[Figures]) {
    std::span<const stored> values = line.values();
    for (std::size_t i = 0; i < values.size() && line.first() + i < Figures; ++i) {
      last_[line.first() + i] = values[i];
      marks[line.first() + i] = true;
    }
  }

  stored last_[Figures];
  bool seen_[Figures] = {};
  bool shown_[Figures] = {};
};

}  // namespace torvel
