/*
 * Hands the command line to `run` and exits with its status.
 */
#include <torvel/calc/calc.h>

int main(int argc, char** argv) { return torvel::calc::run(argc, argv); }
