// A file written whole: its bytes go to a temporary file in the same folder,
// which is renamed over the path only once flushed and closed, so that the
// path holds the old file or the new one and never a part. Runs writing the
// same path at once each write their own temporary file, and the last rename
// wins. A path that names something other than a plain file (a device, a
// FIFO) is written in place, as nothing whole could stand there before.
#pragma once

#include <string>

namespace torvel {

class whole_file {
 public:
  explicit whole_file(std::string path);
  // Closes the descriptor, and removes the temporary file unless committed.
  ~whole_file();
  whole_file(const whole_file&) = delete;
  whole_file& operator=(const whole_file&) = delete;

  // The descriptor to write to: a new temporary file beside the path (beside
  // the file a symbolic link names), with the mode the path's file has or
  // else a new file would get; or the path itself when it names no plain
  // file. -1 with errno set when it cannot be made.
  int open();
  // Once every byte is written: flushed to the disk, closed and renamed over
  // the path. 0, or the errno of the failure; the temporary file is then
  // removed. The descriptor is closed either way.
  int commit();

 private:
  void abandon();

  std::string path_;
  std::string target_;
  std::string temporary_;
  int fd_ = -1;
  bool in_place_ = false;
};

// Removes the temporary file of the whole file being written, if any: for a
// signal's hand-over. Async-signal-safe.
void remove_unfinished_file() noexcept;

}  // namespace torvel
