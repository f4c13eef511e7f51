#include "platform/platform.h"
#include "kit/state.h"
#include "program/program.h"

int main() {
  torvel::state kept;  // the program's one state, for the whole run
  torvel::run_program(torvel::open_platform(), kept);
}
