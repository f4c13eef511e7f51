/* The printer's spooler for make bench: takes lp's arguments (-t TITLE),
 * reads the whole job from standard input and throws it away, as cat would
 * but for the arguments, which cat would take for files. Static, so that
 * its start is an exec and no more. */
#include <unistd.h>

int main(void) {
  static char block[1 << 17];
  for (;;) {
    ssize_t n = read(STDIN_FILENO, block, sizeof block);
    if (n == 0) return 0;
    if (n < 0) return 1;
  }
}
