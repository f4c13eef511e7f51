#include "kit/session.h"

#include <csignal>
#include <cstdlib>

#include "platform/signals.h"
#include "platform/standard_output.h"
#include "kit/number_input.h"
#include "kit/streams.h"

namespace torvel {
namespace {

// Process-wide because a signal's hand-over, which runs in the handler,
// reaches the printer through it.
platform* attached = nullptr;

// How the process ends; process-wide like the exit it stands for. A driver
// that runs many sessions in one process replaces it (see session.h).
program_ender ender = nullptr;

// Range tables write through a hold, so that a signal never cuts into the
// printout's buffer or into a row on its way to standard output. Process-wide
// because the handler flushes what they hold.
class held_stream final : public out_stream {
 public:
  void aim(out_stream& target) { target_ = &target; }
  void write(std::string_view text) override {
    signal_hold hold;
    target_->write(text);
  }
  bool flush() override { return target_->flush(); }
  int error() const override { return target_->error(); }
  void write_in_place(std::size_t most, in_place_text text) override {
    signal_hold hold;
    target_->write_in_place(most, text);
  }

 private:
  out_stream* target_ = &result_stream();
};

held_stream held_screen, held_printer;

// What a signal that ends the program hands on: the printout, then standard
// output's buffer.
class session_hand_over final : public hand_over {
 public:
  void at_signal() noexcept override {
    if (attached != nullptr) attached->printer().hand_over_at_signal();
    result_stream().flush();
  }
};

session_hand_over handing_over;

void note_console_text(std::string_view text) {
  if (attached != nullptr) attached->display().note_console_text(text);
}

bool is_white_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// With no terminal a key comes from standard input: the next character that
// is not white space. -1 when the input ends first.
int next_input_key() {
  flush_held();
  char_source& in = standard_input();
  for (;;) {
    int c = in.peek();
    if (c < 0) return -1;
    in.advance(1);
    if (!is_white_space(c)) return c;
  }
}

}  // namespace

void attach_platform(platform& the_machine) {
  attached = &the_machine;
  // A reader that went away must not kill us in the middle of a table: the
  // write fails instead, and that is reported.
  std::signal(SIGPIPE, SIG_IGN);
  held_printer.aim(the_machine.printer());
  the_machine.printer().set_fallback(result_stream());
  set_range_stream(result_stream());
  set_console_listener(note_console_text);
  the_machine.take_signals(handing_over);
}

platform& machine() { return *attached; }

void flush_held() {
  signal_hold hold;
  flush_results();
}

void window_text(std::string_view text) {
  flush_held();
  attached->display().write_text(text);
}

int read_key() {
  flush_held();
  int key = attached->keys().read_key();
  // Nothing could ever be read again: waiting on, or ringing for another
  // key, would spin for ever.
  if (key == keyboard::gone) end_program(1);
  return key;
}

bool keyboard_present() { return attached->keys().present(); }

std::optional<char> ask_key(std::string_view allowed) {
  bool from_terminal = keyboard_present();
  for (;;) {
    int key = from_terminal ? read_key() : next_input_key();
    if (key < 0) return std::nullopt;
    if (key < 0x100 && allowed.find(static_cast<char>(key)) != std::string_view::npos) return static_cast<char>(key);
    console_stream().write("\a");
  }
}

void send_ranges_to_screen() { set_range_stream(held_screen); }
void send_ranges_to_printer() { set_range_stream(held_printer); }
void title_printout(std::string_view title) { attached->printer().title_jobs(title); }
void settle_printout() { attached->printer().settle(); }

void end_program(int status) {
  {
    // A signal now waits for the hand-over, which it shortens to its patience.
    signal_hold hold;
    attached->display().set_video_mode(-1);
    attached->printer().finish();
    result_stream().flush();
  }
  // Results that could not be written make the run a failure, as for any tool.
  if (status == 0 && result_stream().error() != 0) status = 1;
  if (ender != nullptr) ender(status);
  std::exit(status);
}

void set_program_ender(program_ender end) { ender = end; }

void reset(state& kept) {
  kept = state{};
  set_range_stream(result_stream());
  reset_standard_output();
}

}  // namespace torvel
