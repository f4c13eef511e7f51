// Built by the layering tests as if it were a source of a lower layer that
// calls into a layer it does not stand on. Linked against the lower layer
// alone it must fail to link, naming the function; linked against the layer
// it calls, the same file must link, so that the failure is the missing layer.
#include <torvel/kit/state.h>
#include <torvel/platform/platform.h>

#if defined(KIT_CALLS_THE_PROGRAM)
#include <torvel/program/program.h>
void call_up(torvel::platform& machine, torvel::state& kept) { torvel::run_program(machine, kept); }
#elif defined(CALC_CALLS_THE_PROGRAM)
#include <torvel/program/program.h>
void call_up(torvel::platform& machine, torvel::state& kept) { torvel::run_program(machine, kept); }
#elif defined(VEHICLE_CALLS_INDUCTION)
#include <torvel/induction/airflow_estimate.h>
torvel::stored call_up() { return torvel::induction::cubic_inches_per_cfm(); }
#endif

int main() { return 0; }
