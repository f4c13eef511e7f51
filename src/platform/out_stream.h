#pragma once

#include <string_view>

namespace torvel {

// Somewhere lines of text go: standard error, standard output or the printer.
class out_stream {
 public:
  virtual ~out_stream() = default;
  virtual void write(std::string_view text) = 0;
};

}  // namespace torvel
