// The printer stream: range tables spooled to the system's default printer.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace torvel {

// Buffers what is printed and hands it to `lp` (found on PATH, started without
// a shell) when the buffer fills and when the program ends. lp prints on the
// default destination of the user's own CUPS set-up (PRINTER, LPDEST or
// lpoptions). The job is spooled into an unlinked temporary file that is lp's
// standard input, so that a job counts as printed only when lp has read all
// of it and exited 0. A job that is not printed is said so on standard error,
// quoting lp's own words, and its bytes go to the fallback (standard output)
// instead, so no table is ever lost without a word.
class printer_stream final : public printer_port {
 public:
  static constexpr std::size_t capacity = 1 << 20;
  // A spooler that neither takes the job nor ends within this time is given
  // up, so a print system that hangs cannot hold the program.
  static constexpr std::chrono::seconds patience{30};
  static constexpr std::chrono::seconds asking_patience{5};

  printer_stream();
  void write(std::string_view text) override;
  void finish() override;
  void hand_over_at_signal() noexcept override;
  std::string readiness() override;
  void set_fallback(out_stream& fallback) override { fallback_ = &fallback; }
  bool empty() const { return pending_.empty(); }

 private:
  void deliver() noexcept;
  void give_to_fallback(std::string_view why) noexcept;

  std::string pending_;
  std::string spool_pattern_;  // for mkstemp, where O_TMPFILE is not supported
  std::string spool_directory_;
  out_stream* fallback_ = nullptr;
};

}  // namespace torvel
