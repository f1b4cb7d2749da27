/*
 * Reads a cairo image surface pixel by pixel, keeps its alpha alone, pairs it with one fixed
 * colour in an RGBA buffer and hands that to libpng's simplified writer.
 */
#include "OneColourPng.hpp"

#include <png.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace art {

void writeOneColourPng(cairo_surface_t* surface, std::uint32_t rgb, const std::string& file) {
  // Pending drawing has to reach the surface's memory before its bytes are read directly.
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<png_byte> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int y = 0; y < h; ++y) {
    // Rows start `stride` bytes apart, which may be more than w * 4, while the output has no gaps.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      png_byte* px = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      px[0] = static_cast<png_byte>(rgb >> 16);
      px[1] = static_cast<png_byte>(rgb >> 8);
      px[2] = static_cast<png_byte>(rgb);
      px[3] = static_cast<png_byte>(row[x] >> 24);  // cairo's ARGB32: alpha in the top byte
    }
  }
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGBA;  // eight bits a channel, not premultiplied
  // A row stride of 0 makes libpng take the rows as tightly packed.
  if (!png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr))
    throw std::runtime_error("art: cannot write " + file + ": " + image.message);
}

}  // namespace art
