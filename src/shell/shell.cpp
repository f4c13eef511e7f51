#include "shell/shell.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/signals.h"
#include "platform/standard_output.h"
#include "shell/menus.h"
#include "shell/number_input.h"
#include "shell/streams.h"

namespace torvel {
namespace {

platform* machine = nullptr;

// The shell's program-wide values.
short choice = 0;        // the menu choice last read; 1 after a bad choice
char output_choice = 0;  // '1' screen, '2' printer; 0 until chosen
short in_second_menu = 0;
short running = 0;

screen& display() { return machine->display(); }

// How the process ends; a driver that runs many sessions in one process
// replaces it (see shell.h).
program_ender ender = nullptr;

// Range tables write through a hold, so that a signal never cuts into the
// printout's buffer or into a row on its way to standard output.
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
class shell_hand_over final : public hand_over {
 public:
  void at_signal() noexcept override {
    if (machine != nullptr) machine->printer().hand_over_at_signal();
    result_stream().flush();
  }
};

shell_hand_over handing_over;

void note_console_text(std::string_view text) {
  if (machine != nullptr) machine->display().note_console_text(text);
}

// Standard output's buffer emptied under a hold, for the same reason.
void flush_held() {
  signal_hold hold;
  flush_results();
}

// ---- Banner and notice --------------------------------------------------

constexpr int box_width = 80;
constexpr std::string_view title = " T O R V E L     Ver 3.00  10/06/94";
constexpr std::string_view publisher_left = "         TORVEL engine and drag racing ";
constexpr std::string_view publisher_right = "calculator, made by the TORVEL team    ";
constexpr std::string_view contact = "  Reach us through the TORVEL tracker  ";
static_assert(title.size() == 35 && publisher_left.size() == 39 && publisher_right.size() == 39 &&
              contact.size() == 39);

constexpr std::string_view notice_lines =
    "\n    Please sent comments about the program or suggestions for updates.\n"
    "    to the TORVEL team, through the issue tracker of the TORVEL project.\n"
    "    Every figure is computed and rounded exactly as the printed tables show.\n"
    "    Range tables go to the screen or to the printer, as chosen below.\n";

std::string repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Eight rows of exactly 80 columns, each wrapping onto the next.
std::string banner_text() {
  const std::string side = "\u2551";
  const std::string across = repeated("\u2550", box_width - 2);
  const std::string blank_row = side + std::string(box_width - 2, ' ') + side;
  std::string text = "\n";
  text += "\u2554" + across + "\u2557";
  text += blank_row;
  text += side + std::string(22, ' ') + std::string(title) + std::string(21, ' ') + side;
  text += blank_row;
  text += side + std::string(publisher_left) + std::string(publisher_right) + side;
  text += blank_row;
  text += side + std::string(39, ' ') + std::string(contact) + side;
  text += "\u255a" + across + "\u255d";
  return text;
}

// ---- Menus --------------------------------------------------------------

void choose_range_destination() {
  if (!keyboard_present()) {
    // No keys to ask with: the prompt itself says all others go to screen.
    output_choice = '1';
    set_range_stream(held_screen);
    return;
  }
  window_text("Output results of RANGE to   1 = Screen   2 = Printer  all others go to screen ");
  int key = read_key();
  while (key != '1' && key != '2') {
    console_stream().write("\a");
    key = read_key();
  }
  output_choice = static_cast<char>(key);
  console_stream().write("\n\n");
  if (output_choice == '1') {
    set_range_stream(held_screen);
    return;
  }
  set_range_stream(held_printer);
  // Trouble with the printer is told now, not only when the tables are sent.
  std::string why = machine->printer().readiness();
  if (!why.empty())
    console_stream().write("Printer not ready: " + why +
                           ". Range tables will come to standard output instead if it is still not ready when they "
                           "are sent.\n");
}

void write_menu(std::span<const menu_entry> menu) {
  std::string text;
  for (const menu_entry& entry : menu) text += entry.lines;
  console_stream().write(text);
}

void bad_choice() {
  window_text("Bad Choice Please try again\n");
  console_stream().write("\a");
  choice = 1;
}

// False when the answer held no number: that is a bad choice, and the rest of
// its line is dropped so that the slip cannot repeat an earlier choice.
bool read_choice() {
  flush_held();
  char_source& in = standard_input();
  switch (scan_choice(in, choice)) {
    case choice_read::number:
      return true;
    case choice_read::no_number:
      in.discard_line();
      return false;
    case choice_read::end_of_input:
      break;
  }
  end_program(0);
}

void run_second_menu();

void dispatch(std::span<const menu_entry> menu, bool have_choice) {
  const menu_entry* entry = have_choice ? find_entry(menu, choice) : nullptr;
  if (entry == nullptr) {
    bad_choice();
    return;
  }
  switch (entry->action) {
    case menu_action::calculate:
      entry->calculation();
      return;
    case menu_action::end_program:
      end_program(0);
    case menu_action::next_menu:
      in_second_menu = 1;
      run_second_menu();
      return;
    case menu_action::previous_menu:
      in_second_menu = 0;
      return;
  }
}

void clear_for_calculation() {
  display().clear();
  window_text("\n");
}

void run_second_menu() {
  while (in_second_menu == 1) {
    display().clear();
    show_disclaimer();
    write_menu(second_menu());
    bool have_choice = read_choice();
    clear_for_calculation();
    dispatch(second_menu(), have_choice);
    if (choice < 94) pause_for_key();
  }
}

}  // namespace

void window_text(std::string_view text) {
  flush_held();
  display().write_text(text);
}

int read_key() {
  flush_held();
  int key = machine->keys().read_key();
  // Nothing could ever be read again: waiting on, or ringing for another
  // key, would spin for ever.
  if (key == keyboard::gone) end_program(1);
  return key;
}

bool keyboard_present() { return machine->keys().present(); }

void show_disclaimer() {
  window_text("\n    \n");
  window_text("\n");
  window_text("\n\n");
}

void pause_for_key() {
  if (output_choice != '1') return;
  if (!keyboard_present()) return;
  display().set_text_position(1, 22);
  window_text("Please press any key to continue");
  read_key();
}

void run_menus() {
  output_choice = 0;
  running = 1;
  while (running == 1) {
    show_disclaimer();
    if (output_choice != '1' && output_choice != '2') choose_range_destination();
    write_menu(first_menu());
    bool have_choice = read_choice();
    clear_for_calculation();
    dispatch(first_menu(), have_choice);
    if (choice < 94) pause_for_key();
    display().clear();
  }
}

void end_program(int status) {
  {
    // A signal now waits for the hand-over, which it shortens to its patience.
    signal_hold hold;
    display().set_video_mode(-1);
    machine->printer().finish();
    result_stream().flush();
  }
  // Results that could not be written make the run a failure, as for any tool.
  if (status == 0 && result_stream().error() != 0) status = 1;
  if (ender != nullptr) ender(status);
  std::exit(status);
}

void set_program_ender(program_ender end) { ender = end; }

void reset_shell() {
  choice = 0;
  output_choice = 0;
  in_second_menu = 0;
  running = 0;
  set_range_stream(result_stream());
  reset_standard_output();
}

int run_program(platform& the_machine) {
  machine = &the_machine;
  // A reader that went away must not kill us in the middle of a table: the
  // write fails instead, and that is reported.
  std::signal(SIGPIPE, SIG_IGN);
  held_printer.aim(machine->printer());
  machine->printer().set_fallback(result_stream());
  set_console_listener(note_console_text);
  machine->take_signals(handing_over);
  screen& s = display();
  s.clear();
  bool windowed = false;
  if (!s.set_video_mode(14)) {
    s.set_video_mode(-1);
  } else {
    if (!s.set_video_mode(16)) {
      s.set_video_mode(14);
    } else if (!s.set_video_mode(18)) {
      s.set_video_mode(16);
    }
    windowed = true;
  }
  if (windowed) {
    s.set_text_window(1, 1, 24, 80);
    s.set_text_colour(14);
    s.set_background_colour(0x2A0000);
  }
  window_text(banner_text());
  s.set_text_colour(15);
  window_text(notice_lines);
  run_menus();
  return 0;
}

}  // namespace torvel
