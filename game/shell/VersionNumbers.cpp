/*
 * Turns version texts into lists of numbers and finds the first of three positions where two lists
 * differ.
 */
#include "game/shell/VersionNumbers.hpp"

#include "engine/storage/Value.hpp"

namespace game {

VersionNumbers versionNumbers(std::string_view text) {
  VersionNumbers numbers;
  if (text.empty()) return numbers;
  size_t start = 0;
  while (true) {
    const size_t stop = text.find('.', start);
    const std::string_view piece =
        text.substr(start, stop == std::string_view::npos ? std::string_view::npos : stop - start);
    double n = 0;
    // NaN is unequal even to itself, so letting it through would make equal versions look
    // different.
    if (!engine::readsAsNumber(piece, &n) || n != n) {
      n = 0;
      numbers.hadNonNumber = true;
    }
    numbers.parts.push_back(n);
    if (stop == std::string_view::npos) break;
    start = stop + 1;
  }
  while (numbers.parts.size() < 3) numbers.parts.push_back(0);
  return numbers;
}

// Numbers are compared, not text: 1.2 against 1.10 gives position 2 with the store newer. Missing
// parts count as 0, and parts after the third are ignored.
VersionComparison compareVersions(const std::vector<double>& local, const std::vector<double>& store) {
  for (int position = 1; position <= 3; ++position) {
    const size_t i = static_cast<size_t>(position - 1);
    const double a = i < local.size() ? local[i] : 0;
    const double b = i < store.size() ? store[i] : 0;
    if (a != b) return {position, b > a};
  }
  return {};
}

const char* versionPositionName(int position) {
  switch (position) {
    case 1: return "Major";
    case 2: return "Minor";
    case 3: return "Revision";
  }
  return "";
}

}  // namespace game
