// Where the printer stream cuts a long printout into jobs: a job ends with
// the write that brings it to `capacity` bytes, never one byte sooner or
// later, and a row that crosses the mark stays whole in its job.
#include <torvel/platform/printer.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>


namespace torvel {
namespace {

// A folder of its own under /tmp, removed with what it holds.
class scratch_folder {
 public:
  scratch_folder() {
    char pattern[] = "/tmp/torvel-jobs-XXXXXX";
    if (::mkdtemp(pattern) != nullptr) path_ = pattern;
  }
  ~scratch_folder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  scratch_folder(const scratch_folder&) = delete;
  scratch_folder& operator=(const scratch_folder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

constexpr std::size_t capacity = printer_stream::capacity;

// Standard output in place of the printer, for a job lp did not take.
class kept_fallback final : public out_stream {
 public:
  void write(std::string_view text) override { text_ += text; }
  std::string text_;
};

struct piece {
  std::size_t size;
  bool in_place = false;  // made in the stream's own buffer, as a table's row is
};

struct split_case {
  const char* name;
  std::vector<piece> pieces;
  std::vector<std::size_t> jobs;  // the size of each job, in order
};

void PrintTo(const split_case& c, std::ostream* os) { *os << c.name; }

const split_case split_cases[] = {
    {"reaching_it", {{capacity - 1}, {1}, {1}}, {capacity, 1}},
    {"reaching_it_in_place", {{capacity - 1}, {1, true}, {1, true}}, {capacity, 1}},
    {"one_short", {{capacity - 2}, {1}}, {capacity - 1}},
    {"one_short_in_place", {{capacity - 2}, {1, true}, {1, true}}, {capacity}},
    {"a_row_across_it", {{capacity - 10}, {100, true}, {100, true}}, {capacity + 90, 100}},
    {"exactly_full", {{capacity}}, {capacity}},
    {"two_full_and_the_rest", {{capacity}, {capacity}, {5}}, {capacity, capacity, 5}},
};

class job_split : public ::testing::TestWithParam<split_case> {};

char* fill_with(const void* context, char* at) {
  const std::string& text = *static_cast<const std::string*>(context);
  return std::copy(text.begin(), text.end(), at);
}

TEST_P(job_split, at_capacity) {
  const split_case& c = GetParam();
  scratch_folder scratch;
  ASSERT_FALSE(scratch.path().empty());
  // Each job in jobs/001, jobs/002, ...: lp is started for one job at a time.
  const std::string lp = scratch.path() + "/lp";
  std::ofstream(lp) << "#!/bin/sh\nd='" << scratch.path()
                    << "/jobs'\nmkdir -p \"$d\"\nn=$(($(ls \"$d\" | wc -l) + 1))\ncat > \"$d/$(printf %03d $n)\"\n";
  std::filesystem::permissions(lp, std::filesystem::perms::owner_all);
  const char* old_path = std::getenv("PATH");
  const std::string saved_path = old_path != nullptr ? old_path : "";
  ::setenv("PATH", (scratch.path() + ":/usr/bin:/bin").c_str(), 1);

  std::string sent;
  {
    kept_fallback fallback;
    printer_stream printer;
    printer.set_fallback(fallback);
    printer.title_jobs("Split");
    char mark = 'a';
    for (const piece& p : c.pieces) {
      std::string text(p.size, mark);
      mark = mark == 'z' ? 'a' : static_cast<char>(mark + 1);
      if (p.in_place)
        printer.write_in_place(text.size(), {fill_with, &text});
      else
        printer.write(text);
      sent += text;
    }
    printer.finish();
    EXPECT_EQ(fallback.text_.size(), 0u) << "a job went to standard output";
  }
  ::setenv("PATH", saved_path.c_str(), 1);

  std::vector<std::string> names;
  if (std::filesystem::exists(scratch.path() + "/jobs"))
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path() + "/jobs"))
      names.push_back(entry.path().string());
  std::sort(names.begin(), names.end());
  std::vector<std::size_t> sizes;
  std::string printed;
  for (const std::string& name : names) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    sizes.push_back(text.str().size());
    printed += text.str();
  }
  EXPECT_EQ(sizes, c.jobs);
  EXPECT_TRUE(printed == sent) << "the printout is not every byte in order";
}

INSTANTIATE_TEST_SUITE_P(printer, job_split, ::testing::ValuesIn(split_cases),
                         [](const ::testing::TestParamInfo<split_case>& row) { return row.param.name; });

}  // namespace
}  // namespace torvel
