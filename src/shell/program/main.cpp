/*
 * Runs the program on the opened platform; its result becomes the exit status.
 */
#include "platform/platform.h"
#include "shell/program/program.h"

int main() { return torvel::run_program(torvel::open_platform()); }
