#include <torvel/kit/session.h>

#include <csignal>
#include <cstdlib>

#include <torvel/platform/signals.h>
#include <torvel/platform/standard_output.h>
#include <torvel/kit/number_input.h>
#include <torvel/kit/services.h>
#include <torvel/kit/streams.h>

namespace torvel {

kit_services& services() {
  // Never destroyed: the platform's own ending, or a signal's hand-over, may
  // still reach the streams while the process's statics go at exit.
  static kit_services* const the_services = new kit_services;
  return *the_services;
}

void kit_services::at_signal() noexcept {
  if (machine != nullptr) machine->printer().hand_over_at_signal();
  results.flush();
}

namespace {

void note_console_text(std::string_view text) {
  if (platform* attached = services().machine) attached->display().note_console_text(text);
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
  services().machine = &the_machine;
  // A reader that went away must not kill us in the middle of a table: the
  // write fails instead, and that is reported.
  std::signal(SIGPIPE, SIG_IGN);
  services().printer.aim(the_machine.printer());
  the_machine.printer().set_fallback(result_stream());
  set_range_stream(result_stream());
  set_console_listener(note_console_text);
  the_machine.take_signals(services());
}

platform& machine() { return *services().machine; }

void flush_held() {
  signal_hold hold;
  flush_results();
}

void window_text(std::string_view text) {
  flush_held();
  machine().display().write_text(text);
}

int read_key() {
  flush_held();
  int key = machine().keys().read_key();
  // Nothing could ever be read again: waiting on, or ringing for another
  // key, would spin for ever.
  if (key == keyboard::gone) end_program(1);
  return key;
}

bool keyboard_present() { return machine().keys().present(); }

std::optional<char> ask_key(std::string_view allowed) {
  bool from_terminal = keyboard_present();
  for (;;) {
    int key = from_terminal ? read_key() : next_input_key();
    if (key < 0) return std::nullopt;
    if (key < 0x100 && allowed.find(static_cast<char>(key)) != std::string_view::npos) return static_cast<char>(key);
    console_stream().write("\a");
  }
}

void send_ranges_to_screen() { set_range_stream(result_stream()); }
void send_ranges_to_printer() { set_range_stream(services().printer); }
void title_printout(std::string_view title) { machine().printer().title_jobs(title); }
void settle_printout() { machine().printer().settle(); }

void end_program(int status) {
  {
    // A signal now waits for the hand-over, which it shortens to its patience.
    signal_hold hold;
    machine().display().set_video_mode(-1);
    machine().printer().finish();
    result_stream().flush();
  }
  // Results that could not be written make the run a failure, as for any tool.
  if (status == 0 && result_stream().error() != 0) status = 1;
  if (program_ender end = services().ender) end(status);
  std::exit(status);
}

void set_program_ender(program_ender end) { services().ender = end; }

void reset(state& kept) {
  kept = state{};
  set_range_stream(result_stream());
  reset_standard_output();
}

}  // namespace torvel
