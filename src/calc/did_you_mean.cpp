/*
 * Suggests the candidate a mistyped word was probably meant to be. did_you_mean first looks for a
 * single longer candidate that starts with the typed text, and failing that measures each one with
 * edit_distance and takes the closest.
 */
#include <torvel/calc/did_you_mean.h>

#include <algorithm>

namespace torvel::calc {

std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j) {
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
      // Two neighbouring letters swapped count as one edit, so "cvs" to "csv" costs 1 here instead
      // of 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  return d[a.size()][b.size()];
}

std::string did_you_mean(std::string_view typed, const std::vector<std::string>& candidates) {
  const std::string* begun = nullptr;
  std::size_t begun_count = 0;
  for (const std::string& c : candidates)
    if (typed.size() >= 3 && c.size() > typed.size() && c.compare(0, typed.size(), typed) == 0) {
      begun = &c;
      ++begun_count;
    }
  if (begun_count == 1) return "; did you mean " + *begun + "?";
  const std::string* nearest = nullptr;
  // One past the largest distance accepted, as the test below is strict: 7 letters typed give 3,
  // so 2 edits still pass. The first of equally near candidates wins.
  std::size_t best = std::max<std::size_t>(1, typed.size() / 3) + 1;
  for (const std::string& c : candidates) {
    std::size_t d = edit_distance(typed, c);
    if (d < best) {
      best = d;
      nearest = &c;
    }
  }
  return nearest == nullptr ? std::string() : "; did you mean " + *nearest + "?";
}

}  // namespace torvel::calc
