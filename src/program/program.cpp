#include <torvel/program/program.h>

#include <optional>
#include <string>

#include <torvel/kit/number_input.h>
#include <torvel/kit/session.h>
#include <torvel/kit/streams.h>
#include <torvel/program/menus.h>

namespace torvel {
namespace {

screen& display() { return machine().display(); }

// ---- Banner and notice --------------------------------------------------

constexpr int box_width = 80;
constexpr std::string_view title = " T O R V E L     Ver 3.00  10/06/94";
constexpr std::string_view publisher_left = "         TORVEL engine and drag racing ";
constexpr std::string_view publisher_right = "calculator, made by the TORVEL team    ";
constexpr std::string_view contact = "  Reach us through the TORVEL tracker  ";
static_assert(title.size() == 35 && publisher_left.size() == 39 && publisher_right.size() == 39 &&
              contact.size() == 39);

constexpr std::string_view notice_lines =
    // "Please sent" is kept as the program has always printed it.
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

// Three pieces of window text above every menu, written one at a time, as
// each write places the cursor.
void write_blank_lines() {
  window_text("\n    \n");
  window_text("\n");
  window_text("\n\n");
}

void pause_for_key(const shell_values& shell) {
  if (shell.output_choice != range_destination::screen) return;
  if (!keyboard_present()) return;
  display().set_text_position(1, 22);
  window_text("Please press any key to continue");
  read_key();
}

void choose_range_destination(shell_values& shell) {
  if (!keyboard_present()) {
    // No keys to ask with: the prompt itself says all others go to screen.
    shell.output_choice = range_destination::screen;
    send_ranges_to_screen();
    return;
  }
  window_text("Output results of RANGE to   1 = Screen   2 = Printer  all others go to screen ");
  // With a keyboard a key always comes: a terminal gone ends the program.
  shell.output_choice = *ask_key("12") == '1' ? range_destination::screen : range_destination::printer;
  console_stream().write("\n\n");
  if (shell.output_choice == range_destination::screen) {
    send_ranges_to_screen();
    return;
  }
  send_ranges_to_printer();
  // Trouble with the printer is told now, not only when the tables are sent.
  std::string why = machine().printer().readiness();
  if (!why.empty())
    console_stream().write("Printer not ready: " + why +
                           ". Range tables will come to standard output instead if it is still not ready when they "
                           "are sent.\n");
}

void write_menu(std::span<const menu_entry> menu) {
  std::string text;
  for (const menu_entry& entry : menu) text += entry.lines();
  console_stream().write(text);
}

// A slip of the answer, or a number of the other menu or of none: the pass
// ends as after a calculation.
reaction bad_choice(shell_values& shell) {
  window_text("Bad Choice Please try again\n");
  console_stream().write("\a");
  shell.choice = 1;
  return reaction::stay;
}

// A number into `shell.choice`, or why there is none. When the answer held
// no number the rest of its line is dropped, so that the slip cannot repeat
// an earlier choice.
choice_read read_choice(shell_values& shell) {
  flush_held();
  char_source& in = standard_input();
  choice_read got = scan_choice(in, shell.choice);
  if (got == choice_read::no_number) in.discard_line();
  return got;
}

void clear_for_calculation() {
  display().clear();
  window_text("\n");
}

// The chosen entry's action: its calculation, if it has one, and the
// printer's answer to anything that calculation printed, which is a print
// job titled with the calculation's menu line.
reaction carry_out(const menu_entry& entry, state& kept) {
  if (entry.run != nullptr) {
    title_printout(entry.title());
    entry.run(kept);
    settle_printout();
  }
  return entry.next;
}

// The end of a pass. The screen is cleared for the next pass whichever menu
// it shows, but not when the program ends.
void follow(reaction next, shell_values& shell) {
  switch (next) {
    case reaction::stay:
      pause_for_key(shell);
      break;
    case reaction::show_first_menu:
      shell.in_second_menu = false;
      break;
    case reaction::show_second_menu:
      shell.in_second_menu = true;
      break;
    case reaction::end_program:
      shell.running = false;
      return;
  }
  display().clear();
}

// One loop over the menu in view; every pass reads one choice and follows
// what its entry returns. Returns at choice 0 or the end of input.
void run_menus(state& kept) {
  shell_values& shell = kept.shell;
  shell.output_choice = range_destination::not_chosen;
  shell.in_second_menu = false;
  shell.running = true;
  while (shell.running) {
    std::span<const menu_entry> menu = shell.in_second_menu ? second_menu() : first_menu();
    write_blank_lines();
    // Only the very first pass, which is always the first menu's, asks.
    if (shell.output_choice == range_destination::not_chosen) choose_range_destination(shell);
    write_menu(menu);
    choice_read got = read_choice(shell);
    if (got == choice_read::end_of_input) {
      shell.running = false;  // as after choice 0
      break;
    }
    clear_for_calculation();
    const menu_entry* entry = got == choice_read::number ? find_entry(menu, shell.choice) : nullptr;
    follow(entry != nullptr ? carry_out(*entry, kept) : bad_choice(shell), shell);
  }
}

}  // namespace

void run_program(platform& the_machine, state& kept) {
  attach_platform(the_machine);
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
  run_menus(kept);
  end_program(0);
}

}  // namespace torvel
