// A contact sheet: every frame of a sheet drawn in a grid with its number, name and size, so the
// art can be looked at as a player would see each piece.
#pragma once

#include <string>

namespace art {

/// Reads a frame table (X.sheet.json) and its texture from the resource folder, writes a PNG of
/// `count` frames from frame number `first` (1-based; count 0: all to the end).
void renderContactSheet(const std::string& tableFile, const std::string& resourceDir, const std::string& outFile,
                        int first = 1, int count = 0);

}  // namespace art
