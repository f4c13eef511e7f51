// --setup FILE: a calculation's inputs read from a TOML set-up file, each
// value as it would be typed; an option given on the command line wins.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <torvel/kit/description.h>

namespace torvel::calc {

struct setup_arguments {
  std::vector<std::string> kept;  // the arguments the expanded ones point into
  std::vector<char*> argv;        // the arguments without --setup, the file's values after them
  std::optional<std::string> name;  // the set-up's name, when the file gives one
  std::string problem;            // a usage error's line; empty when read
  bool used = false;              // whether --setup was given
};

// The arguments of one run (argv[0] the program, argv[1] the calculation)
// with --setup FILE or --setup=FILE taken out and each of the file's values
// added as --NAME=VALUE for an input the command line does not give. A
// file that cannot be read, is not TOML, or names no input of `d` is a
// problem naming the file and the line.
setup_arguments with_setup(const calculation_description& d, int argc, char** argv);

}  // namespace torvel::calc
