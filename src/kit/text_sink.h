// The sink that writes what a compute function reports exactly as the
// interactive program writes it: single results and notes to standard
// output, tables to the range stream, refusals and table messages to the
// console. Both doors print text through it.
#pragma once

#include <string_view>

#include "kit/description.h"

namespace torvel {

class text_sink : public result_sink {
 public:
  void text(std::string_view lines) override;
  void figures(const figure_line& line) override;
  void headers(std::string_view lines) override;
  void row(const figure_line& line) override;
  void refused(std::string_view cause) override;
  void table_message(std::string_view line) override;
  bool stopped() const override;
};

// A text sink that also holds the last figures of each result, as the
// interactive calculation keeps some of them once the function returns.
template <std::size_t Results>
class keeping_sink : public text_sink {
 public:
  void reported(const figure_line& line) override {
    std::span<const stored> values = line.values();
    for (std::size_t i = 0; i < values.size() && line.first() + i < Results; ++i) {
      last_[line.first() + i] = values[i];
      seen_[line.first() + i] = true;
    }
  }
  // Puts the last figure of result `index` into `into`, when there was one.
  void keep(std::size_t index, stored& into) const {
    if (seen_[index]) into = last_[index];
  }

 private:
  stored last_[Results];
  bool seen_[Results] = {};
};

}  // namespace torvel
