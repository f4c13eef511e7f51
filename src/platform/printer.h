// The printer stream: range tables spooled to the system's default printer.
#pragma once

#include <string>
#include <string_view>

#include "platform/out_stream.h"

namespace torvel {

// Buffers what is printed and hands it to `lp` (found on PATH, started without
// a shell) when the buffer fills and when the program ends. A job that cannot
// be delivered is said so on standard error and its bytes go to standard
// output instead, so no table is ever lost.
class printer_stream final : public out_stream {
 public:
  static constexpr std::size_t capacity = 1 << 20;

  void write(std::string_view text) override;
  // Hands over whatever is buffered and waits for the spooler's answer.
  void finish();
  bool empty() const { return pending_.empty(); }

 private:
  std::string pending_;
};

printer_stream& printer();

}  // namespace torvel
