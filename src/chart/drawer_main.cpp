// torvel-chart: draws the chart torvel-calc hands it on standard input into
// the file named with it. Exit status 0 when the chart was written, or when
// its input ended with no byte (torvel-calc had no chart to draw after all);
// 1 when it was not, having said why in one line on standard error, which
// torvel-calc says as its own.
//
// Started by torvel-calc with torvel-calc's process id as its argument, and
// the path the chart is to go to, which tells it what to make ready while
// the table is computed; it ends when torvel-calc does (SIGTERM at its
// parent's death). An ending signal removes the chart's temporary file
// before the drawer ends by it.
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include <torvel/chart/drawer.h>
#include <torvel/platform/signals.h>
#include <torvel/platform/whole_file.h>

namespace {

int say(const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  return 1;
}

// Whether an allocation may fail before the machine's memory runs out.
bool memory_limited() {
  for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    rlimit limit{};
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur != RLIM_INFINITY) return true;
  }
  return false;
}

// On the image's own thread: a failure leaves no image made ahead, and the
// chart then makes its own.
void prepare_image_ahead() noexcept {
  try {
    torvel::charts::prepare_png_image();
  } catch (...) {
  }
}

class unfinished_chart final : public torvel::hand_over {
 public:
  void at_signal() noexcept override { torvel::remove_unfinished_file(); }
};

}  // namespace

int main(int argc, char** argv) {
  // Never destroyed: a signal may come while the program's statics are torn
  // down at its exit, and the handler must still find it whole.
  static unfinished_chart& removed = *new unfinished_chart;
  torvel::install_signal_handlers(removed);
  if (argc > 1) {
    // No chart for a torvel-calc that has gone, even one gone before this line.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (std::to_string(::getppid()) != argv[1]) return 1;
  }
  // While torvel-calc is still computing the table: the fonts first, so
  // that under a tight memory limit fontconfig (which does not survive an
  // allocation that fails) has what it needs before the image takes its
  // share. On a thread of their own beside the image they were no sooner
  // ready: the two took their pages in turn. The image is then made ready
  // on a thread of its own while the chart is read and decoded here, which
  // a long table hands over about when the fonts are ready; under a limit
  // on memory, here and first, as the thread's stack would take a share.
  torvel::charts::prepare_fonts();
  std::jthread image;
  bool png = argc > 2 && torvel::charts::format_for(argv[2]) == torvel::charts::format::png;
  if (png && !memory_limited()) {
    try {
      image = std::jthread(prepare_image_ahead);
    } catch (const std::system_error&) {
      // No thread to be had: the image here, next.
    }
  }
  if (png && !image.joinable()) torvel::charts::prepare_png_image();
  // Read straight into room for a long table's chart, its pages touched
  // while the table is still computed.
  std::string bytes(1 << 20, '\0');
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) bytes.resize(2 * bytes.size());
    ssize_t n = read(STDIN_FILENO, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return say(std::string("the chart drawer could not read its chart: ") + std::strerror(errno));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  if (bytes.empty()) return 0;
  auto handed = torvel::charts::decode(bytes);
  if (!handed) return say("the chart drawer was handed no whole chart");
  if (image.joinable()) image.join();
  try {
    torvel::charts::write_chart(handed->drawing, handed->path);
  } catch (const torvel::charts::chart_error& e) {
    return say(e.what());
  }
  // The chart is whole at its path. Its memory goes back to the kernel with
  // the process, all at once: freeing the chart and cairo's caches piece by
  // piece first only delays the end torvel-calc waits for. A sanitized
  // build ends as usual, so that its leak check still runs.
#if defined(__SANITIZE_ADDRESS__)
  return 0;
#else
  _exit(0);
#endif
}
