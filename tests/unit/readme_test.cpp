// The README's map of the code names every folder there is and no other, its
// set-up commands exist, and docs/behaviour.md shows the start-up screen as
// the screen tests capture it.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>

namespace {

const std::filesystem::path root = std::filesystem::path(TORVEL_TEST_DATA) / ".." / "..";

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The folders the map names: every `name/` or `name/sub/` in backquotes on
// the lines of its section.
std::set<std::string> mapped_folders(const std::string& readme) {
  std::set<std::string> folders;
  std::size_t from = readme.find("## Map of the code\n"), to = readme.find("\n## ", from + 1);
  if (from == std::string::npos) return folders;
  std::string map = readme.substr(from, to - from);
  for (std::size_t at = map.find('`'); at != std::string::npos; at = map.find('`', at + 1)) {
    std::size_t end = map.find('`', at + 1);
    if (end == std::string::npos) break;
    std::string quoted = map.substr(at + 1, end - at - 1);
    if (quoted.size() > 1 && quoted.back() == '/') folders.insert(quoted.substr(0, quoted.size() - 1));
    at = end;
  }
  return folders;
}

// The folders a newcomer meets: the top-level ones (hidden ones and build
// folders aside, .ci kept) and those under src/ and tests/.
std::set<std::string> actual_folders() {
  std::set<std::string> folders;
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    std::string name = entry.path().filename().string();
    if (!entry.is_directory() || name.starts_with("build") || (name[0] == '.' && name != ".ci")) continue;
    if (name == "src" || name == "tests") {
      for (const auto& inner : std::filesystem::directory_iterator(entry.path()))
        if (inner.is_directory()) folders.insert(name + "/" + inner.path().filename().string());
    } else {
      folders.insert(name);
    }
  }
  return folders;
}

TEST(readme, maps_every_folder_and_no_other) {
  std::set<std::string> mapped = mapped_folders(contents(root / "README.md"));
  ASSERT_FALSE(mapped.empty()) << "the README has no map of the code";
  for (const std::string& folder : actual_folders())
    EXPECT_TRUE(mapped.contains(folder)) << folder << "/ is not in the README's map of the code";
  for (const std::string& folder : mapped)
    EXPECT_TRUE(std::filesystem::is_directory(root / folder)) << "the map names " << folder << "/, which is not there";
}

TEST(readme, set_up_commands_exist) {
  const std::string readme = contents(root / "README.md");
  for (std::string command : {"bash tools/install-build-deps && make run", "make test"})
    EXPECT_NE(readme.find("\n    " + command + "\n"), std::string::npos) << "the README does not show: " << command;
  auto status = std::filesystem::status(root / "tools" / "install-build-deps");
  EXPECT_TRUE(std::filesystem::is_regular_file(status));
  const std::string makefile = contents(root / "Makefile");
  for (std::string target : {"\nrun:", "\ntest:"}) EXPECT_NE(makefile.find(target), std::string::npos) << target;
}

TEST(behaviour_notes, show_the_captured_start_up_screen) {
  std::string capture = contents(root / "tests" / "data" / "startup_screen.txt");
  std::string notes = contents(root / "docs" / "behaviour.md");
  ASSERT_FALSE(capture.empty());
  const std::string open = "<!-- startup-screen -->\n```text\n", close = "```\n<!-- /startup-screen -->";
  std::size_t from = notes.find(open), to = notes.find(close);
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  EXPECT_EQ(notes.substr(from + open.size(), to - from - open.size()), capture)
      << "copy tests/data/startup_screen.txt into docs/behaviour.md between the markers";
}

}  // namespace
