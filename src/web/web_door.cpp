// The web page's door: torvel-calc itself, run in the page on the arguments
// the page gives, so that every reading of a value, every figure's digits and
// every refusal is torvel-calc's own. Its standard output and standard error
// reach the page through the module's print and printErr.
#include <string>
#include <string_view>
#include <vector>

#include <emscripten/emscripten.h>

#include <torvel/calc/calc.h>
#include <torvel/platform/standard_output.h>

extern "C" {

// Runs torvel-calc on `arguments`, one a line ("cubic-inches", "--bore=4",
// ..., "--format=json"), and returns its exit status.
EMSCRIPTEN_KEEPALIVE int torvel_web_run(const char* arguments) {
  // Every line a word, an empty one too (an empty value).
  std::vector<std::string> words;
  std::string_view text = arguments;
  for (std::size_t start = 0;;) {
    std::size_t end = text.find('\n', start);
    words.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::vector<char*> argv;
  static char program[] = "torvel-calc";
  argv.push_back(program);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // Each run is a process of its own to torvel-calc: no failed write of an
  // earlier one stays behind.
  torvel::reset_standard_output();
  return torvel::calc::run(static_cast<int>(words.size() + 1), argv.data());
}

}
