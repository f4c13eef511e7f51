// The printer stream: range tables spooled to the system's default printer.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include <torvel/platform/platform.h>
#include <torvel/platform/spooler.h>

namespace torvel {

// Buffers what is printed and hands it to `lp` (found on PATH, started without
// a shell) as a job when the calculation that printed it ends, and each time
// `capacity` has built up before that, so that each table is one job (or, past
// `capacity`, jobs of `capacity` in order) titled with its calculation. lp
// prints on the default destination of the user's own CUPS set-up (PRINTER,
// LPDEST or lpoptions).
//
// Rows are made in a small buffer of the stream's own, which stays in the
// cache, and go on from there in blocks to a spool file mapped into memory (a
// memory file, or memory of our own handed over through an unlinked file in
// TMPDIR or a pipe), which becomes lp's standard input, so that
// a job counts as printed only when lp has read all of it and exited 0. lp
// works on one job while the next is being made; jobs are handed over one at
// a time, in order, each once the one before has been answered, and every job
// handed over during a calculation is answered when it ends. A job that is not
// printed is said so on standard error, quoting lp's own words, and its bytes
// go to the fallback (standard output) instead, so no table is ever lost
// without a word.
class printer_stream final : public printer_port {
 public:
  static constexpr std::size_t capacity = 16 << 20;
  // A job ends with the write that brings it to `capacity`; this much room
  // beyond keeps that write whole in the same job.
  static constexpr std::size_t slack = 64 << 10;
  // A spooler that neither takes the job nor ends within this time is given
  // up, so a print system that hangs cannot hold the program.
  static constexpr std::chrono::seconds patience{30};
  static constexpr std::chrono::seconds asking_patience{5};

  printer_stream();
  ~printer_stream() override;
  printer_stream(const printer_stream&) = delete;
  printer_stream& operator=(const printer_stream&) = delete;

  void write(std::string_view text) override;
  void write_in_place(std::size_t most, in_place_text text) override;
  void finish() override;
  void title_jobs(std::string_view title) override;
  void settle() override;
  void hand_over_at_signal() noexcept override;
  std::string readiness() override;
  void set_fallback(out_stream& fallback) override { fallback_ = &fallback; }
  // Standard output's error while the last job that lp did not take could not
  // go there either (or, with no buffer, while the rows go straight there): a
  // table then stops, as it does on the screen, since nothing can take its
  // rows. A job printed since clears it.
  int error() const override;

 private:
  static constexpr std::size_t room = capacity + slack;
  static constexpr std::size_t stage_size = 1 << 15;
  // The spool's pages are asked for this much at a time ahead of the rows.
  static constexpr std::size_t populate_step = 1 << 20;

  // One job's bytes: a mapped spool file, or, where no file can be had,
  // memory of our own that goes to lp down a pipe.
  struct spool {
    int fd = -1;
    char* bytes = nullptr;
    std::size_t length = 0;
    std::size_t populated = 0;  // how far its pages have been asked for ahead of the rows
  };

  bool prepare(spool& s) noexcept;
  std::size_t made() const noexcept { return filling_->length + staged_; }
  void unstage() noexcept;
  bool ready();
  void hand_over() noexcept;
  void deliver_gathered() noexcept;
  char* const* lp_arguments() noexcept;
  void answer_in_flight() noexcept;
  void deliver_now(spool& job) noexcept;
  void judge(spool& job, const spooler_run& run, std::size_t taken, long long started_ms) noexcept;
  void give_to_fallback(std::string_view bytes, std::string_view why) noexcept;

  // The rows made since the last block went to the job's spool: they belong
  // to the job being filled.
  alignas(64) char stage_[stage_size];
  std::size_t staged_ = 0;
  spool spools_[2];
  spool* filling_ = nullptr;
  spool* in_flight_ = nullptr;  // handed to lp, not yet answered
  // The jobs' title, blanks run together, and how many jobs have had it.
  char title_[160] = {};
  int parts_ = 0;
  // lp's arguments for the next job: lp -t "<title>[, part N]".
  char job_title_[sizeof title_ + 32] = {};
  char* lp_argv_[4] = {};
  spooler_launcher launcher_;
  running_spooler lp_;
  long long lp_started_ms_ = 0;
  int lost_ = 0;
  bool unbuffered_ = false;  // not even memory for a buffer: straight to the fallback
  std::string spool_pattern_;  // for mkostemp, where O_TMPFILE is not supported
  std::string spool_directory_;
  out_stream* fallback_ = nullptr;
};

}  // namespace torvel
