// Every formula of the program behind plain floats, built once with each
// backend of the extended type (see CMakeLists.txt: the library and this
// catalogue are compiled a second time with the software backend and the
// namespace renamed, so both sit side by side in one test binary).
#pragma once

#include <vector>

namespace formula_check {

struct formula {
  const char* name;
  int inputs;
  int outputs;
  void (*run)(const float* in, float* out);
};

std::vector<formula> native_catalogue();
std::vector<formula> soft_catalogue();

}  // namespace formula_check
