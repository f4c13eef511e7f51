// The kit's process-wide services, in one object. Each piece is
// process-wide for the reason given beside it. The signal handler needs one
// thing of the kit, the hand-over, and the object is that hand-over: what
// the handler flushes and hands on is reached through it and nothing else.
#pragma once

#include <string_view>
#include <unistd.h>

#include <torvel/platform/out_stream.h>
#include <torvel/platform/platform.h>
#include <torvel/kit/number_input.h>
#include <torvel/kit/session.h>

namespace torvel {

// Standard error, unbuffered: each text is written at once, after standard
// output's buffer, so that everything shows in program order.
class console_out final : public out_stream {
 public:
  void write(std::string_view text) override;
};

// Standard output through its own buffer. Writes and flushes are held, so
// that a signal's hand-over never flushes the buffer while a flush is under
// way (its bytes would go out twice).
class result_out final : public out_stream {
 public:
  void write(std::string_view text) override;
  void write_in_place(std::size_t most, in_place_text text) override;
  bool flush() override;
  int error() const override;
};

// Another stream written through a hold, so that a signal never cuts into
// its buffer halfway through a row: the printer's, which the hand-over
// flushes. (Standard output holds its own writes.)
class held_stream final : public out_stream {
 public:
  explicit held_stream(out_stream& target) : target_(&target) {}
  void aim(out_stream& target) { target_ = &target; }
  void write(std::string_view text) override;
  void write_in_place(std::size_t most, in_place_text text) override;
  bool flush() override { return target_->flush(); }
  int error() const override { return target_->error(); }

 private:
  out_stream* target_;
};

class kit_services final : public hand_over {
 public:
  // What a signal that ends the program hands on: the printout, then
  // standard output's buffer. Runs in the handler.
  void at_signal() noexcept override;

  // The machine everything is shown on: process-wide because the hand-over
  // reaches the printer through it.
  platform* machine = nullptr;
  // How the process ends: process-wide like the exit it stands for. A driver
  // that runs many sessions in one process replaces it (see session.h).
  program_ender ender = nullptr;
  // Descriptors 2 and 1 are the process's own; standard output's buffer,
  // which the hand-over flushes, lives with the platform.
  console_out console;
  result_out results;
  // Range tables on their way to the printer, whose printout the hand-over
  // hands on.
  held_stream printer{results};
  // Where range tables go, chosen once a session at the destination prompt;
  // process-wide like the two streams it chooses between.
  out_stream* range_target = &results;
  // Told each text the console writes, for the screen that shows the waiting
  // prompt again from the handler of the signal that resumes the program.
  void (*console_listener)(std::string_view) = nullptr;
  // Standard input's look-ahead: process-wide like descriptor 0 itself, as
  // what has been read ahead from it belongs to every reader, the menus' and
  // the prompts' alike.
  char_source input{STDIN_FILENO};
};

kit_services& services();

}  // namespace torvel
