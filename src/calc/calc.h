// torvel-calc: one calculation from the command line, through the same
// description and compute function as the interactive program.
#pragma once

namespace torvel::calc {

// The whole program; returns its exit status.
int run(int argc, char** argv);

}  // namespace torvel::calc
