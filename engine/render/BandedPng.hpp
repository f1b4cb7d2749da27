#pragma once
// PNG files whose rows are compressed in bands that inflate independently of one another: the
// compressor starts afresh at each band (a full flush), the first row of a band refers to no row
// above it, and a private chunk before the image data says where each band begins. Any PNG reader
// reads them as usual; ours inflates the bands side by side, so a large sheet is a picture in a
// fraction of the time one thread takes (the first screen waits for its sheets).
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine::banded_png {

/// The private chunk: ancillary, unsafe to copy (it describes the image data's layout). It holds
/// the rows per band, then each band's offset into the compressed stream, big-endian.
inline constexpr char kBandChunk[] = "vdBN";

/// The rows in a band of a picture of that row size: about 128 KB of pixels (at least 16 rows),
/// so a large sheet splits into plenty of bands to share among threads, and each band's room
/// while it is inflated stays small. Compression hardly notices: deflate looks back 32 KB at most.
int rowsPerBand(int rowBytes);

/// A PNG of width x height pixels, 8 bits a channel: `rows` holds R, G, B (and A when `alpha`)
/// bytes, not premultiplied, rows packed without gaps. `bandRows` 0: rowsPerBand's.
std::vector<uint8_t> encode(int width, int height, bool alpha, const uint8_t* rows, int bandRows = 0);

/// The picture in ARGB8888 (the caller frees it), its bands inflated on up to `threads` threads;
/// nullptr when the bytes are not a banded PNG of 8-bit RGB or RGBA or are damaged. With `into`,
/// an ARGB8888 surface of the picture's size, the picture is written there and `into` returned
/// (the caller keeps it whatever comes).
SDL_Surface* decode(const uint8_t* data, size_t size, unsigned threads, SDL_Surface* into = nullptr);

}  // namespace engine::banded_png
