#pragma once
// A version text as numbers: split at its full stops, each piece read as a whole or decimal
// number; a piece that is not a number counts as 0. A non-empty text is filled up to three
// pieces with 0 (so "1.2" reads as 1, 2, 0); an empty text gives no numbers.
#include <string_view>
#include <vector>

namespace game {

struct VersionNumbers {
  std::vector<double> parts;
  /// Some piece was not a number (and was counted as 0).
  bool hadNonNumber = false;
};

VersionNumbers versionNumbers(std::string_view text);

/// How the store's version stands against the local one, over positions 1 to 3.
struct VersionComparison {
  /// 0 when all three are equal; else the first position (1 Major, 2 Minor, 3 Revision) where
  /// they differ.
  int position = 0;
  /// The store's number is the greater one there.
  bool storeIsNewer = false;
};

VersionComparison compareVersions(const std::vector<double>& local, const std::vector<double>& store);

/// "Major", "Minor" or "Revision" for positions 1 to 3.
const char* versionPositionName(int position);

}  // namespace game
