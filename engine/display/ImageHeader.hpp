#pragma once
// An image file's pixel size, read from its header when the format allows (PNG), so asking for a
// size never decodes a whole sheet.
#include <optional>
#include <string>

namespace engine {

struct ImageSize {
  int width = 0;
  int height = 0;
};

/// The size a PNG header states; nothing when the bytes are not a sound PNG header.
std::optional<ImageSize> pngHeaderSize(const unsigned char* bytes, size_t length);
/// The pixel size of an image file (full path): from the header for PNG, else by decoding.
std::optional<ImageSize> readImageSize(const std::string& fullPath);

}  // namespace engine
