#include <torvel/platform/printer.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <torvel/platform/fd_io.h>
#include <torvel/platform/printable_text.h>
#include <torvel/platform/reader_copy.h>
#include <torvel/platform/signals.h>
#include <torvel/platform/spooler.h>
#include <torvel/platform/terminal.h>

extern char** environ;

namespace torvel {
namespace {

// A message on standard error. On the terminal it waits for the foreground,
// as every console write does, but not on the way out after a signal, which
// must not be held up (the hand-over says its messages here too).
void say(std::string_view text) {
  if (ending_deadline_ms() == LLONG_MAX) wait_until_foreground(STDERR_FILENO);
  output_write writing;
  write_all(STDERR_FILENO, text);
}

// A message line built without allocating, for the hand-over at a signal.
class message_line {
 public:
  message_line& add(std::string_view piece) {
    std::size_t n = std::min(piece.size(), sizeof text_ - length_);
    piece.copy(text_ + length_, n);
    length_ += n;
    return *this;
  }
  message_line& add(long long n) {
    char digits[24];
    int count = 0;
    bool negative = n < 0;
    unsigned long long u = negative ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    do {
      digits[count++] = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u > 0);
    if (negative) add("-");
    while (count > 0) add(std::string_view(&digits[--count], 1));
    return *this;
  }
  // The spooler's words as one line of printable text: line ends become
  // "; ", trailing blanks go, and nothing it sends can act on the terminal.
  message_line& add_words(std::string_view words) {
    constexpr std::size_t limit = 300;
    words = words.substr(0, limit);
    std::size_t start = length_;
    printable_text shown;
    auto to_line = [this](std::string_view piece) { add(piece); };
    for (char c : words) {
      if (c == '\n' || c == '\r') {
        shown.finish(to_line);
        if (length_ > start && text_[length_ - 1] != ' ') add("; ");
      } else {
        shown.take(c, to_line);
      }
    }
    shown.finish(to_line);
    while (length_ > start && (text_[length_ - 1] == ' ' || text_[length_ - 1] == ';')) --length_;
    return *this;
  }
  // Text from outside the program, shown as printable_text shows it.
  message_line& add_outside_text(std::string_view text) {
    printable_text().take_all(text, [this](std::string_view piece) { add(piece); });
    return *this;
  }
  std::string_view text() const { return {text_, length_}; }

 private:
  char text_[1024];
  std::size_t length_ = 0;
};

const char* error_text(int error) {
  const char* text = ::strerrordesc_np(error);
  return text != nullptr ? text : "unknown error";
}

// The file of a command that was found but could not be run, and the
// interpreter it names, ahead of the cause: "/usr/bin/lp: its interpreter
// /bin/sh: ".
void add_unrunnable(const spooler_run& run, message_line& why) {
  if (run.file[0] == '\0') return;
  why.add_outside_text(run.file).add(": ");
  if (run.interpreter[0] != '\0') why.add("its interpreter ").add_outside_text(run.interpreter).add(": ");
}

// What went wrong with lp, in words, with its own words in brackets.
void say_why(const spooler_run& run, long long waited_ms, message_line& why) {
  switch (run.how) {
    case spooler_run::not_found:
      why.add("the print spooler lp was not found on PATH");
      return;
    case spooler_run::not_started:
      why.add("the print spooler lp could not be started (");
      add_unrunnable(run, why);
      why.add(error_text(run.error)).add(")");
      return;
    case spooler_run::unwatched:
      why.add("the print spooler lp could not be watched (").add(error_text(run.error)).add(")");
      return;
    case spooler_run::timed_out:
      why.add("the print spooler lp did not answer within ").add((waited_ms + 500) / 1000).add(" seconds");
      break;
    case spooler_run::ended:
      if (WIFSIGNALED(run.status)) {
        why.add("the print spooler lp was ended by signal ").add(WTERMSIG(run.status));
      } else if (WEXITSTATUS(run.status) == 127) {
        why.add("the print spooler lp could not be run");
      } else {
        why.add("the print spooler lp refused the job, exit status ").add(WEXITSTATUS(run.status));
      }
      break;
  }
  message_line said;
  said.add_words(run.words());
  if (!said.text().empty()) why.add(" (").add(said.text()).add(")");
}

// The job in an unlinked file of its own, rewound; -1 when none can be made
// or written in full.
int spool_file(std::string_view job, const std::string& directory, const std::string& pattern) {
  int fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) {
    char name[4096];
    if (pattern.size() >= sizeof name) return -1;
    pattern.copy(name, pattern.size());
    name[pattern.size()] = '\0';
    fd = ::mkostemp(name, O_CLOEXEC);
    if (fd < 0) return -1;
    ::unlink(name);
  }
  if (!write_all(fd, job) || ::lseek(fd, 0, SEEK_SET) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// A memory file of `size` bytes mapped into memory; -1 and nothing mapped
// where the system has none to give.
int mapped_memory_file(std::size_t size, char*& bytes) {
  int fd = ::memfd_create("torvel-printout", MFD_CLOEXEC);
  if (fd < 0) return -1;
  if (::ftruncate(fd, static_cast<off_t>(size)) == 0) {
    void* at = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (at != MAP_FAILED) {
      bytes = static_cast<char*>(at);
      return fd;
    }
  }
  ::close(fd);
  return -1;
}

// How much of its standard input, this file, lp read: they share the offset,
// which stands at the end only when lp read every byte.
std::size_t read_by_lp(int fd) {
  off_t read_to = ::lseek(fd, 0, SEEK_CUR);
  return read_to > 0 ? static_cast<std::size_t>(read_to) : 0;
}

// The job's file as lp's standard input: cut to the job and rewound.
bool present(int fd, std::size_t length) {
  return ::ftruncate(fd, static_cast<off_t>(length)) == 0 && ::lseek(fd, 0, SEEK_SET) == 0;
}

char lp_name[] = "lp";
char title_option[] = "-t";

}  // namespace

printer_stream::printer_stream() {
  const char* directory = std::getenv("TMPDIR");
  spool_directory_ = directory != nullptr && directory[0] == '/' ? directory : "/tmp";
  spool_pattern_ = spool_directory_ + "/torvel-printout-XXXXXX";
}

printer_stream::~printer_stream() {
  // The program's end answers every job; this is for a stream that goes without it.
  answer_in_flight();
  for (spool& s : spools_) {
    if (s.bytes != nullptr) ::munmap(s.bytes, room);
    if (s.fd >= 0) ::close(s.fd);
  }
}

// Makes `s` ready to be filled from its start: a memory file mapped (grown
// back to `room` after its last job was cut to length), or memory of our own.
// False when not even memory can be had.
bool printer_stream::prepare(spool& s) noexcept {
  s.length = 0;
  s.populated = 0;  // a job cut to its length gave back the pages past it
  if (s.fd >= 0) {
    if (::ftruncate(s.fd, static_cast<off_t>(room)) == 0) return true;
    // Its pages past the end may not be written: it is given up.
    ::munmap(s.bytes, room);
    ::close(s.fd);
    s = spool{};
  }
  if (s.bytes != nullptr) return true;
  char* bytes = nullptr;
  int fd = mapped_memory_file(room, bytes);
  if (fd < 0) {
    void* at = ::mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) return false;
    bytes = static_cast<char*>(at);
  }
  s = spool{fd, bytes, 0};
  return true;
}

bool printer_stream::ready() {
  if (filling_ != nullptr) return true;
  if (unbuffered_) return false;
  // Here, before the first row, since a hand-over may come at a signal; a
  // launcher that cannot be had says why when the job is handed over.
  launcher_.prepare();
  for (spool& s : spools_) {
    if (&s != in_flight_ && prepare(s)) {
      filling_ = &s;
      return true;
    }
  }
  unbuffered_ = true;
  message_line why;
  why.add("no memory could be had to hold the printout (").add(error_text(errno)).add(")");
  message_line message;
  message.add("Printing failed: ").add(why.text()).add(". Range tables go to standard output instead.\n");
  say(message.text());
  return false;
}

int printer_stream::error() const {
  if (unbuffered_) return fallback_ != nullptr ? fallback_->error() : EBADF;
  return lost_;
}

void printer_stream::write(std::string_view text) {
  while (!text.empty()) {
    if (!ready()) {
      if (fallback_ != nullptr) fallback_->write(text);
      return;
    }
    if (staged_ == stage_size) unstage();
    std::size_t take = std::min({text.size(), room - made(), stage_size - staged_});
    text.copy(stage_ + staged_, take);
    staged_ += take;
    text.remove_prefix(take);
    if (made() >= capacity) hand_over();
  }
}

void printer_stream::write_in_place(std::size_t most, in_place_text text) {
  if (!ready() || most > room - made() || most > stage_size) return out_stream::write_in_place(most, text);
  if (most > stage_size - staged_) unstage();
  staged_ = static_cast<std::size_t>(text.fill(text.context, stage_ + staged_) - stage_);
  if (made() >= capacity) hand_over();
}

// The staged rows on to the end of the job's spool. Its pages are asked for
// a mebibyte at a time ahead of them, in one call each: taken one by one as
// the rows first touch them, a 16 MiB job's 4096 pages were 4096 faults,
// about a fifth of what the printer cost beyond the screen. Where the kernel cannot
// (before Linux 5.14, or a C library without the call) the pages come as
// faults, as before.
void printer_stream::unstage() noexcept {
  spool& job = *filling_;
#if defined(MADV_POPULATE_WRITE)
  if (job.length + staged_ > job.populated && job.populated < room) {
    std::size_t step = std::min(populate_step, room - job.populated);
    ::madvise(job.bytes + job.populated, step, MADV_POPULATE_WRITE);
    job.populated += step;
  }
#endif
  copy_for_reader(job.bytes + job.length, stage_, staged_);
  job.length += staged_;
  staged_ = 0;
}

// The full buffer to lp. Jobs go in order, so the one before is answered
// first; lp then works on this one while the next is made in the other spool.
void printer_stream::hand_over() noexcept {
  unstage();
  spool& job = *filling_;
  answer_in_flight();
  spool& other = &job == &spools_[0] ? spools_[1] : spools_[0];
  if (job.fd >= 0 && prepare(other) && present(job.fd, job.length)) {
    lp_started_ms_ = monotonic_ms();
    spooler_run run;
    if (launcher_.start(lp_arguments(), environ, job.fd, false, lp_, run)) {
      in_flight_ = &job;
      filling_ = &other;
      return;
    }
    judge(job, run, 0, lp_started_ms_);  // it could not even be started
  } else {
    deliver_now(job);
  }
  if (!prepare(job)) filling_ = nullptr;
}

void printer_stream::answer_in_flight() noexcept {
  if (in_flight_ == nullptr) return;
  spool& job = *in_flight_;
  spooler_run run;
  await_spooler(lp_, -1, {}, lp_started_ms_ + std::chrono::milliseconds(patience).count(), run);
  in_flight_ = nullptr;
  judge(job, run, read_by_lp(job.fd), lp_started_ms_);
}

// A job handed over and answered before going on: at the end, at a signal,
// and where there is no memory file to leave with lp.
void printer_stream::deliver_now(spool& job) noexcept {
  std::string_view bytes(job.bytes, job.length);
  long long started = monotonic_ms();
  long long deadline = started + std::chrono::milliseconds(patience).count();
  spooler_run run;
  std::size_t taken = 0;  // how much of the job lp read
  bool own_file = !(job.fd >= 0 && present(job.fd, job.length));
  int file = own_file ? spool_file(bytes, spool_directory_, spool_pattern_) : job.fd;
  if (file >= 0) {
    launcher_.run(lp_arguments(), environ, file, false, -1, {}, deadline, run);
    taken = read_by_lp(file);
    if (own_file) ::close(file);
  } else {
    // No file could be made: a pipe, every byte written checked.
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) == 0) {
      launcher_.run(lp_arguments(), environ, ends[0], false, ends[1], bytes, deadline, run);
    } else {
      run.error = errno;
    }
    taken = run.fed;
  }
  judge(job, run, taken, started);
}

// Printed, or said so and given to the fallback; the spool is empty after.
void printer_stream::judge(spool& job, const spooler_run& run, std::size_t taken, long long started_ms) noexcept {
  std::string_view bytes(job.bytes, job.length);
  job.length = 0;
  bool exited_0 = run.how == spooler_run::ended && WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
  if (exited_0 && taken == bytes.size()) {
    lost_ = 0;
    return;
  }
  message_line why;
  if (exited_0) {
    why.add("the print spooler lp ended without taking the whole job (it read ")
        .add(static_cast<long long>(taken))
        .add(" of ")
        .add(static_cast<long long>(bytes.size()))
        .add(" bytes)");
  } else {
    say_why(run, monotonic_ms() - started_ms, why);
  }
  give_to_fallback(bytes, why.text());
}

void printer_stream::finish() {
  signal_hold hold;  // a signal now waits for the hand-over, which it shortens
  deliver_gathered();
}

void printer_stream::title_jobs(std::string_view title) {
  std::size_t length = 0;
  for (char c : title) {
    bool blank = c == ' ' || c == '\n' || c == '\t';
    if (blank && (length == 0 || title_[length - 1] == ' ')) continue;
    if (length + 1 == sizeof title_) break;
    title_[length++] = blank ? ' ' : c;
  }
  while (length > 0 && title_[length - 1] == ' ') --length;
  title_[length] = '\0';
  parts_ = 0;
}

void printer_stream::settle() {
  signal_hold hold;
  deliver_gathered();
}

// Every job answered, and what has been made since handed over and answered.
void printer_stream::deliver_gathered() noexcept {
  answer_in_flight();
  if (filling_ == nullptr) return;
  unstage();
  if (filling_->length == 0) return;
  deliver_now(*filling_);
  if (!prepare(*filling_)) filling_ = nullptr;
}

// "lp -t <title>" for the next job, the first of its title; each further job
// under the same title adds ", part 2", ", part 3", ... Plain "lp" without a title.
char* const* printer_stream::lp_arguments() noexcept {
  ++parts_;
  lp_argv_[0] = lp_name;
  if (title_[0] == '\0') {
    lp_argv_[1] = nullptr;
    return lp_argv_;
  }
  message_line title;
  title.add(title_);
  if (parts_ > 1) title.add(", part ").add(parts_);
  std::size_t length = std::min(title.text().size(), sizeof job_title_ - 1);
  title.text().copy(job_title_, length);
  job_title_[length] = '\0';
  lp_argv_[1] = title_option;
  lp_argv_[2] = job_title_;
  lp_argv_[3] = nullptr;
  return lp_argv_;
}

void printer_stream::hand_over_at_signal() noexcept {
  answer_in_flight();
  if (filling_ == nullptr) return;
  unstage();
  if (filling_->length > 0) deliver_now(*filling_);
}

// The printout onto standard output, then the message that says where it is,
// so that the message never claims what did not happen.
void printer_stream::give_to_fallback(std::string_view bytes, std::string_view why) noexcept {
  int error = EBADF;
  if (fallback_ != nullptr) {
    fallback_->write(bytes);
    fallback_->flush();
    error = fallback_->error();
  }
  lost_ = error;
  message_line message;
  message.add("Printing failed: ").add(why).add(". ");
  if (error == 0) {
    message.add("The printout went to standard output instead.\n");
  } else {
    message.add("The printout is lost: standard output could not take it either (").add(error_text(error)).add(").\n");
  }
  say(message.text());
}

namespace {

// lpstat's answer to -d -a in the C locale: the default destination's name,
// then one line per queue saying whether it accepts requests.
std::string judge_destination(std::string_view said) {
  auto line_after = [&](std::string_view lead) -> std::string {
    std::size_t at = said.find(lead);
    if (at == std::string_view::npos) return {};
    std::string_view rest = said.substr(at + lead.size());
    return std::string(rest.substr(0, rest.find('\n')));
  };
  std::string name = line_after("system default destination: ");
  if (name.empty()) {
    if (said.find("no system default destination") != std::string_view::npos) return "there is no default destination";
    message_line words;
    words.add_words(said);
    return "the print system could not name a default destination" +
           (words.text().empty() ? std::string() : " (" + std::string(words.text()) + ")");
  }
  std::string queue = name.substr(0, name.find('/'));  // an instance shares its queue's state
  message_line shown;  // the name as lpstat gave it may hold anything
  shown.add_outside_text(queue);
  std::string named(shown.text());
  if (said.find("\n" + queue + " not accepting requests") != std::string_view::npos)
    return "the default destination " + named + " does not accept jobs";
  if (said.find("\n" + queue + " accepting requests") != std::string_view::npos) return {};
  return "the default destination " + named + " is not known to the print system";
}

}  // namespace

std::string printer_stream::readiness() {
  std::vector<std::string> environment = {"LC_ALL=C"};  // lpstat's words are read, so in one language
  for (char** entry = environ; *entry != nullptr; ++entry)
    if (std::strncmp(*entry, "LC_ALL=", 7) != 0) environment.emplace_back(*entry);
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  char name[] = "lpstat", d[] = "-d", a[] = "-a";
  char* argv[] = {name, d, a, nullptr};
  spooler_run run;
  long long deadline = monotonic_ms() + std::chrono::milliseconds(asking_patience).count();
  launcher_.prepare();
  launcher_.run(argv, envp.data(), -1, true, -1, {}, deadline, run);
  switch (run.how) {
    case spooler_run::not_found:
      return "the print system's lpstat was not found on PATH";
    case spooler_run::timed_out:
      return "the print system did not answer within " + std::to_string(asking_patience.count()) + " seconds";
    case spooler_run::not_started:
    case spooler_run::unwatched: {
      message_line why;
      why.add("the print system could not be asked (");
      add_unrunnable(run, why);
      why.add(error_text(run.error)).add(")");
      return std::string(why.text());
    }
    case spooler_run::ended:
      break;
  }
  // "\n" first, so that a queue on the first line is found like the others.
  return judge_destination("\n" + std::string(run.words()));
}

}  // namespace torvel
