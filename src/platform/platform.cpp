#include <torvel/platform/platform.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

#include <torvel/platform/printer.h>
#include <torvel/platform/terminal.h>

namespace torvel {
namespace {

// A descriptor 0, 1 or 2 found closed gets /dev/null, so that the terminal
// (or anything else opened later) can never become standard input, output
// or error by accident. It is opened for reading only: reads see the end of
// input, and writes still fail with EBADF as on the closed descriptor, so
// a closed standard output is still reported as one.
void claim_standard_descriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int opened = ::open("/dev/null", O_RDONLY);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

class real_platform final : public platform {
 public:
  real_platform() {
    claim_standard_descriptors();
    int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
      terminal_ = fd;
      screen_ = std::make_unique<terminal_screen>(fd);
      keys_ = std::make_unique<terminal_keyboard>(fd);
    } else {
      screen_ = std::make_unique<plain_screen>();
      keys_ = std::make_unique<no_keyboard>();
    }
  }
  ~real_platform() override {
    screen_.reset();  // gives the terminal back
    if (terminal_ >= 0) ::close(terminal_);
  }
  screen& display() override { return *screen_; }
  keyboard& keys() override { return *keys_; }
  printer_port& printer() override { return printer_; }
  void take_signals(hand_over& h) override { install_signal_handlers(h); }

 private:
  int terminal_ = -1;
  std::unique_ptr<screen> screen_;
  std::unique_ptr<keyboard> keys_;
  printer_stream printer_;
};

}  // namespace

platform& open_platform() {
  static real_platform the_platform;
  return the_platform;
}

}  // namespace torvel
