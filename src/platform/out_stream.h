#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace torvel {

// Text written in place: `fill` writes at most the promised number of bytes
// at `at` and returns where its text ends.
struct in_place_text {
  char* (*fill)(const void* context, char* at);
  const void* context;
};

// Somewhere lines of text go: standard error, standard output or the printer.
class out_stream {
 public:
  virtual ~out_stream() = default;
  virtual void write(std::string_view text) = 0;
  // Sends on what is buffered; false when it could not be delivered.
  virtual bool flush() { return true; }
  // The error (an errno value) of the first write that failed, 0 while none has.
  virtual int error() const { return 0; }
  // A line of at most `most` bytes made where the stream keeps its bytes, so
  // that a row costs no string and no copy. A stream without a buffer of its
  // own has it made on the stack and written as text.
  virtual void write_in_place(std::size_t most, in_place_text text) {
    constexpr std::size_t local_size = 4096;
    if (most <= local_size) {
      char local[local_size];
      char* end = text.fill(text.context, local);
      write({local, static_cast<std::size_t>(end - local)});
      return;
    }
    std::string line(most, '\0');
    char* end = text.fill(text.context, line.data());
    write({line.data(), static_cast<std::size_t>(end - line.data())});
  }
};

}  // namespace torvel
