// torvel-chart: draws the chart torvel-calc hands it on standard input into
// the file named with it. Exit status 0 when the chart was written, or when
// its input ended with no byte (torvel-calc had no chart to draw after all);
// 1 when it was not, having said why on standard error.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <torvel/chart/drawer.h>

namespace {

int say(const std::string& why) {
  std::fprintf(stderr, "torvel-calc: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main() {
  // While torvel-calc is still computing the table.
  torvel::charts::prepare_fonts();
  std::string bytes;
  char block[1 << 16];
  for (;;) {
    ssize_t n = read(STDIN_FILENO, block, sizeof block);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return say(std::string("the chart drawer could not read its chart: ") + std::strerror(errno));
    if (n == 0) break;
    bytes.append(block, static_cast<std::size_t>(n));
  }
  if (bytes.empty()) return 0;
  auto handed = torvel::charts::decode(bytes);
  if (!handed) return say("the chart drawer was handed no whole chart");
  try {
    torvel::charts::write_chart(handed->drawing, handed->path);
  } catch (const torvel::charts::chart_error& e) {
    return say(e.what());
  }
  return 0;
}
