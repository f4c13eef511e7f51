// The printer stream: range tables spooled to the system's default printer.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/out_stream.h"

namespace torvel {

// Buffers what is printed and hands it to `lp` (found on PATH, started without
// a shell) when the buffer fills and when the program ends. lp prints on the
// default destination of the user's own CUPS set-up (PRINTER, LPDEST or
// lpoptions). A job that cannot be delivered is said so on standard error,
// quoting lp's own words, and its bytes go to standard output instead, so no
// table is ever lost.
class printer_stream final : public out_stream {
 public:
  static constexpr std::size_t capacity = 1 << 20;
  // A spooler that neither takes the job nor ends within this time is given
  // up, so a print system that hangs cannot hold the program.
  static constexpr std::chrono::seconds patience{30};

  void write(std::string_view text) override;
  // Hands over whatever is buffered and waits for the spooler's answer.
  void finish();
  // The same for a signal that ends the program: async-signal-safe calls only
  // and a short patience; standard output gets the bytes if lp cannot.
  void hand_over_at_signal();
  bool empty() const { return pending_.empty(); }

 private:
  std::string pending_;
};

printer_stream& printer();

}  // namespace torvel
