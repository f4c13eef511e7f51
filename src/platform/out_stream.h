#pragma once

#include <string_view>

namespace torvel {

// Somewhere lines of text go: standard error, standard output or the printer.
class out_stream {
 public:
  virtual ~out_stream() = default;
  virtual void write(std::string_view text) = 0;
  // Sends on what is buffered; false when it could not be delivered.
  virtual bool flush() { return true; }
  // The error (an errno value) of the first write that failed, 0 while none has.
  virtual int error() const { return 0; }
};

}  // namespace torvel
