#include <torvel/platform/platform.h>
#include <torvel/kit/state.h>
#include <torvel/program/program.h>

int main() {
  torvel::state kept;  // the program's one state, for the whole run
  torvel::run_program(torvel::open_platform(), kept);
}
