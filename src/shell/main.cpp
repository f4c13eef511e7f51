/*
 * Opens the platform and makes run_program's result the exit status.
 */
#include "platform/platform.h"
#include "shell/shell.h"

int main() { return torvel::run_program(torvel::open_platform()); }
