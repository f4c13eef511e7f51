// Everything the program keeps from one answer to the next, in one object.
//
// Every stored figure is single precision and 0 at start, and keeps its
// content until a prompt or a calculation stores into it again: a read that
// finds no number leaves the earlier figure in place, so a figure typed for
// one choice can serve the next. The program owns one `state` and hands it to
// each calculation by reference; `reset` (session.h) puts it back as at
// start, for a driver that runs many sessions in one process.
//
// A calculation's own inputs are grouped by its subsystem and by the choices
// that share them; figures a calculation only works out and writes are its
// locals, not kept here.
#pragma once

#include <torvel/kit/numeric.h>

namespace torvel {

// The figures the prompts in working_values.h fill, shared across the menus.
struct working_values {
  stored bore;
  stored stroke;
  stored engine_size;
  stored max_horsepower;
  stored port_diameter;
  stored mph;
  stored max_rpm;
  // Feet per second: the piston speed that the last gas velocity was figured from.
  stored piston_speed;
};

// The sweep's LOWEST, HIGHEST (with the allowance, as stored) and step, kept
// from one table to the next like every input. x is swept in place and keeps
// the figure the last table left it at; a copy would lose that, so none can
// be made.
struct range {
  stored x;  // the swept value, from LOWEST
  stored h;  // HIGHEST with the allowance, as stored
  stored s;  // the step

  range() = default;
  range(stored lowest, stored highest, stored step) : x(lowest), h(highest), s(step) {}
  range(const range&) = delete;
  range& operator=(const range&) = delete;
  range(range&&) = default;  // for the reset to the start
  range& operator=(range&&) = default;
};

struct geometry_inputs {
  stored cylinders;  // choices 3, 5 and 6: the count as typed, fractions and negatives used as they come
  // Choices 12 to 20 read and write both: a result of one is the kept answer of another.
  stored rod_length;
  stored rod_stroke_ratio;
};

struct induction_inputs {
  struct {
    stored cylinders;
  } estimate;  // 24
  struct {
    stored cylinders;
    stored horsepower_per_ci;
    stored old_depression;
    stored new_depression;
  } tables;  // 25, 26 and 27
  struct {
    stored acceleration;
    stored efficiency;
  } fuel;  // 29 and 30
  struct {
    stored peak_torque_rpm;
  } runner;  // 33
};

struct exhaust_inputs {
  stored tube_diameter;
  stored tube_length;
  stored collector_diameter;
  stored nitrous_increase;  // one figure for 44 and 45: they ask the same question
};

struct vehicle_inputs {
  stored weight;
  stored quarter_mph;  // choice 48's own speed, not the working value `mph`
  stored gear_ratio;     // 57 and 60
  stored tire_diameter;  // 57 and 60
};

struct corrections_inputs {
  stored blower_pressure;  // 62 and 64
  stored compression_ratio;
  stored old_ratio;
  stored new_ratio;
  stored old_bore;
  stored new_bore;
  stored old_reading;  // 68, 69 and 70 share one scheme and its two readings
  stored new_reading;
  stored psi;
  stored inches_of_mercury;
};

struct drivetrain_inputs {
  stored tread_width;
  stored tire_diameter;  // choice 81's own, apart from the speed tables'
  stored tire_width;
  stored aspect_ratio;
  stored wheel_diameter;
};

// Where range tables go: asked once, on the first pass of the first menu.
enum class range_destination : unsigned char { not_chosen, screen, printer };

// The shell's own values.
struct shell_values {
  short choice = 0;  // the menu choice last read; 1 after a bad choice
  range_destination output_choice = range_destination::not_chosen;
  bool in_second_menu = false;  // the menu the loop shows
  bool running = false;  // from the start of the menus until choice 0 or the end of input
};

struct state {
  working_values working;
  range sweep;
  geometry_inputs geometry;
  induction_inputs induction;
  exhaust_inputs exhaust;
  vehicle_inputs vehicle;
  corrections_inputs corrections;
  drivetrain_inputs drivetrain;
  shell_values shell;
};

}  // namespace torvel
