// The writing half of BandedPng.hpp. It needs only zlib, so the art build links it alone.
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "engine/render/BandedPng.hpp"

namespace engine::banded_png {

namespace {

void put32(std::vector<uint8_t>& out, uint32_t v) {
  // Most significant byte first, as PNG stores its integers: 0x01020304 goes out as 01 02 03 04.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void putChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length is written, because the checksum covers the type and the data but not
  // the length.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// Picks the neighbour nearest to a + b - c, ties going to a, then b. With a = 10, b = 20, c = 15
// the estimate is 15, so c wins. The reader must break ties the same way or the rows come back
// wrong.
uint8_t paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// One row filtered by `type` into out (its filter byte first). `above` is null for a row that
// may refer to nothing above it.
void filterRow(int type, const uint8_t* row, const uint8_t* above, size_t bytes, int bpp, uint8_t* out) {
  out[0] = static_cast<uint8_t>(type);
  for (size_t i = 0; i < bytes; ++i) {
    const int a = i >= static_cast<size_t>(bpp) ? row[i - bpp] : 0;
    const int b = above ? above[i] : 0;
    const int c = above && i >= static_cast<size_t>(bpp) ? above[i - bpp] : 0;
    int predicted = 0;
    switch (type) {
      case 1: predicted = a; break;
      case 2: predicted = b; break;
      case 3: predicted = (a + b) / 2; break;
      case 4: predicted = paeth(a, b, c); break;
      default: break;
    }
    // Wraps modulo 256: 5 predicted as 10 is stored as 251, and adding 10 back gives 5.
    out[1 + i] = static_cast<uint8_t>(row[i] - predicted);
  }
}

// The usual choice: the filter whose output bytes, read as signed, sum smallest.
long cost(const uint8_t* filtered, size_t bytes) {
  long sum = 0;
  // Starts at 1 to leave the filter byte out; a byte of 0xff counts as 1, not 255.
  for (size_t i = 1; i <= bytes; ++i) sum += std::abs(static_cast<int>(static_cast<int8_t>(filtered[i])));
  return sum;
}

}  // namespace

// A row of 4096 bytes gives 32 rows; one of 16384 would give 8 and is raised to 16.
int rowsPerBand(int rowBytes) { return std::max(16, (128 << 10) / std::max(1, rowBytes)); }

std::vector<uint8_t> encode(int width, int height, bool alpha, const uint8_t* rows, int bandRows) {
  const int bpp = alpha ? 4 : 3;
  const size_t rowBytes = static_cast<size_t>(width) * bpp;
  if (bandRows <= 0) bandRows = rowsPerBand(static_cast<int>(rowBytes));

  z_stream z{};
  if (deflateInit(&z, 9) != Z_OK) throw std::runtime_error("banded png: no compressor");
  // The bound alone does not allow for the bytes each full flush adds, hence the extra room.
  std::vector<uint8_t> stream(deflateBound(&z, static_cast<uLong>((rowBytes + 1) * height)) + 64 * 1024);
  z.next_out = stream.data();
  z.avail_out = static_cast<uInt>(stream.size());
  std::vector<uint8_t> bandStarts;
  std::vector<uint8_t> best(rowBytes + 1), trial(rowBytes + 1);
  for (int y = 0; y < height; ++y) {
    const bool bandStart = y % bandRows == 0;
    // The stream's two header bytes come out with the first row.
    if (bandStart) put32(bandStarts, static_cast<uint32_t>(y == 0 ? 2 : z.total_out));
    const uint8_t* row = rows + rowBytes * y;
    const uint8_t* above = bandStart ? nullptr : row - rowBytes;
    long bestCost = -1;
    // A band's first row tries only filters 0 and 1, since the reader refuses higher ones at the
    // start of later bands.
    for (int type = 0; type <= (above ? 4 : 1); ++type) {
      filterRow(type, row, above, rowBytes, bpp, trial.data());
      const long c = cost(trial.data(), rowBytes);
      // The strict comparison keeps the lower filter number on a tie. Swapping is enough because
      // filterRow overwrites the whole of trial next time.
      if (bestCost < 0 || c < bestCost) bestCost = c, best.swap(trial);
    }
    z.next_in = best.data();
    z.avail_in = static_cast<uInt>(best.size());
    const bool last = y + 1 == height;
    // The last row is tested first, so a picture ending on a band boundary finishes without an
    // extra flush. With 40 rows in bands of 16, full flushes follow rows 15 and 31, and row 39
    // finishes the stream.
    const int flush = last ? Z_FINISH : (y + 1) % bandRows == 0 ? Z_FULL_FLUSH : Z_NO_FLUSH;
    const int status = deflate(&z, flush);
    if (z.avail_in != 0 || (last ? status != Z_STREAM_END : status != Z_OK)) {
      deflateEnd(&z);
      throw std::runtime_error("banded png: the compressed rows overflowed");
    }
  }
  stream.resize(z.total_out);
  deflateEnd(&z);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> header;
  put32(header, static_cast<uint32_t>(width));
  put32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, static_cast<uint8_t>(alpha ? 6 : 2), 0, 0, 0});
  putChunk(out, "IHDR", header);
  std::vector<uint8_t> bands;
  put32(bands, static_cast<uint32_t>(bandRows));
  bands.insert(bands.end(), bandStarts.begin(), bandStarts.end());
  // Must come before IDAT: the reader refuses a band chunk once it has image data.
  putChunk(out, kBandChunk, bands);
  putChunk(out, "IDAT", stream);
  putChunk(out, "IEND", {});
  return out;
}

}  // namespace engine::banded_png
