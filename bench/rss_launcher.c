/* Runs a program and writes its peak resident size in KiB to descriptor 3.
 * Linux keeps a process's peak across exec, and a child starts at its
 * parent's size, so a program started straight from the bench driver would
 * show at least the driver's own size; this launcher is small and static, so
 * what it reports is the program's. */
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  if (fcntl(3, F_SETFD, FD_CLOEXEC) != 0) return 2;
  pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  if (wait4(child, &status, 0, &usage) != child) return 2;
  char line[32];
  int n = snprintf(line, sizeof line, "%ld\n", usage.ru_maxrss);
  if (write(3, line, (size_t)n) != n) return 2;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
