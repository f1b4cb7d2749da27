#include "engine/render/BlendRows.hpp"

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VELMIDASH_X86_WIDE 1
#endif

namespace engine::blendrows {

namespace {

Lanes cap = Lanes::Avx512;

/// x / 255 rounded down, exact for x up to 255 * 255, without a division.
inline unsigned div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

inline uint32_t flatPixel(uint32_t d, const unsigned s[4], unsigned keep, bool withAlpha) {
  uint32_t out = 0;
  for (int c = 0; c < (withAlpha ? 4 : 3); ++c) out |= (s[c] + div255(keep * ((d >> (8 * c)) & 0xff))) << (8 * c);
  return out;
}

inline uint32_t fadedPixel(uint32_t d, uint32_t p, unsigned alpha, bool withAlpha) {
  const unsigned a = div255((p >> 24) * alpha), keep = 255 - a;
  uint32_t out = 0;
  for (int c = 0; c < 3; ++c)
    out |= (div255(((p >> (8 * c)) & 0xff) * a) + div255(keep * ((d >> (8 * c)) & 0xff))) << (8 * c);
  if (withAlpha) out |= (a + div255(keep * (d >> 24))) << 24;
  return out;
}

#ifdef __SSE2__
/// Each pixel's channels times k / 255 (rounded down), given 257 k + 1 in both halves of its
/// lane (how that is exact is told beside the AVX2 form below).
inline __m128i timesSse2(__m128i px, __m128i factor) {
  const __m128i blueRed = _mm_mulhi_epu16(_mm_and_si128(px, _mm_set1_epi32(0x00ff00ff)), factor);
  const __m128i greenFourth = _mm_mulhi_epu16(_mm_srli_epi16(px, 8), factor);
  return _mm_or_si128(blueRed, _mm_slli_epi16(greenFourth, 8));
}

/// `when`'s lanes from `yes`, the others from `no`.
inline __m128i chosen(__m128i when, __m128i yes, __m128i no) {
  return _mm_or_si128(_mm_and_si128(when, yes), _mm_andnot_si128(when, no));
}
#endif

#ifdef VELMIDASH_X86_WIDE
#define VELMIDASH_AVX2_FN __attribute__((target("avx2"))) inline
#define VELMIDASH_AVX512_FN __attribute__((target("avx512f,avx512bw"))) inline

// A pixel in its 32-bit lane: its blue and red are the two 16-bit halves of (pixel & 0x00ff00ff),
// its green and fourth byte those of (pixel >> 8 in each half), so no unpacking and packing.
//
// The processor multiplies far fewer vectors a cycle than it adds or shifts, so each x * k / 255
// (rounded down, x and k up to 255) is one multiply: the high half of x * (257 k + 1). 257 k + 1 is
// k * 65536 / 255 rounded up, and for k below 255 what it adds stays below the least step the
// rounding down can notice (x (255 - k) / (255 * 65536) < 1 / 255). k = 255 overflows the
// lane: those pixels are dealt with apart.

/// Each pixel's channels times k / 255 (rounded down), given 257 k + 1 in both halves of its lane.
VELMIDASH_AVX2_FN __m256i timesAvx2(__m256i px, __m256i factor) {
  const __m256i blueRed = _mm256_mulhi_epu16(_mm256_and_si256(px, _mm256_set1_epi32(0x00ff00ff)), factor);
  const __m256i greenFourth = _mm256_mulhi_epu16(_mm256_srli_epi16(px, 8), factor);
  return _mm256_or_si256(blueRed, _mm256_slli_epi16(greenFourth, 8));
}

/// The pixels' new values given each one's alpha as shown, `a` (up to 254, or 255 where
/// `mayBeWhole`), in both halves of its lane: `own` (the colour, its fourth byte the alpha to
/// add) times a plus the target times 255 - a.
template <bool mayBeWhole>
VELMIDASH_AVX2_FN __m256i mixAvx2(__m256i own, __m256i dst, __m256i a) {
  const __m256i a257 = _mm256_or_si256(a, _mm256_slli_epi16(a, 8));
  // 257 (255 - a) + 1 is 65536 - 257 a.
  __m256i out = _mm256_add_epi32(timesAvx2(own, _mm256_add_epi16(a257, _mm256_set1_epi16(1))),
                                 timesAvx2(dst, _mm256_sub_epi16(_mm256_setzero_si256(), a257)));
  // Where a is 0 the target's factor, 65536, does not fit a lane; where it is 255, the colour's.
  out = _mm256_blendv_epi8(out, dst, _mm256_cmpeq_epi32(a, _mm256_setzero_si256()));
  if (mayBeWhole) out = _mm256_blendv_epi8(out, own, _mm256_cmpeq_epi32(a, _mm256_set1_epi32(0x00ff00ff)));
  return out;
}

/// Each 128-bit half's four 32-bit lanes, the same in both halves (byte shuffles stay in theirs).
VELMIDASH_AVX2_FN __m256i inBothHalves(uint32_t l0, uint32_t l1, uint32_t l2, uint32_t l3) {
  const int a = static_cast<int>(l0), b = static_cast<int>(l1), c = static_cast<int>(l2), d = static_cast<int>(l3);
  return _mm256_setr_epi32(a, b, c, d, a, b, c, d);
}

/// The faded blend eight pixels at a time where the processor has AVX2; returns how many
/// pixels it did (a multiple of eight).
template <bool fullAlpha>
__attribute__((target("avx2"))) int fadedAvx2(uint32_t* d, const uint32_t* p, int n, unsigned alpha, bool withAlpha) {
  const __m256i fade = _mm256_set1_epi16(static_cast<short>(257 * alpha + 1));
  const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  const __m256i shownBytes = _mm256_set1_epi32(withAlpha ? -1 : 0x00ffffff);
  // Each pixel's alpha byte into both halves of its lane (byte 3 of each lane to bytes 0 and 2).
  const __m256i alphaTwice = inBothHalves(0x80038003u, 0x80078007u, 0x800b800bu, 0x800f800fu);
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + x));
    if (_mm256_testz_si256(src, alphaBytes)) continue;       // eight wholly see-through pixels
    if (fullAlpha && _mm256_testc_si256(src, alphaBytes)) {  // eight opaque ones: a copy
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_and_si256(src, shownBytes));
      continue;
    }
    __m256i a = _mm256_shuffle_epi8(src, alphaTwice);
    if (!fullAlpha) a = _mm256_mulhi_epu16(a, fade);
    const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
    // A target with alpha gets the shown alpha plus what its own keeps: the picture's fourth
    // byte taken as 255 gives that.
    const __m256i out = mixAvx2<fullAlpha>(withAlpha ? _mm256_or_si256(src, alphaBytes) : src, dst, a);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_and_si256(out, shownBytes));
  }
  return x;
}

/// The flat blend eight pixels at a time; returns how many pixels it did.
__attribute__((target("avx2"))) int flatAvx2(uint32_t* d, int n, const unsigned s[4], unsigned keep, bool withAlpha) {
  if (keep == 255) return n;  // nothing shows (and 257 * 255 + 1 does not fit a lane)
  const __m256i own =
      _mm256_set1_epi32(static_cast<int>(s[0] | s[1] << 8 | s[2] << 16 | (withAlpha ? s[3] << 24 : 0u)));
  const __m256i keepFactor = _mm256_set1_epi16(static_cast<short>(257 * keep + 1));
  const __m256i shownBytes = _mm256_set1_epi32(withAlpha ? -1 : 0x00ffffff);
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
    const __m256i out = _mm256_add_epi32(own, timesAvx2(px, keepFactor));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_and_si256(out, shownBytes));
  }
  return x;
}

/// Eight pixels of the coverage blend, given their coverage bytes and the target's pixels.
template <bool fullAlpha>
VELMIDASH_AVX2_FN __m256i coverageStepAvx2(uint64_t eight, __m256i dst, __m256i own, __m256i fade, __m256i shownBytes) {
  // Each coverage byte (all eight in both 128-bit halves) to its pixel's lane, in both halves.
  const __m256i coverTwice =
      _mm256_setr_epi32(static_cast<int>(0x80008000u), static_cast<int>(0x80018001u), static_cast<int>(0x80028002u),
                        static_cast<int>(0x80038003u), static_cast<int>(0x80048004u), static_cast<int>(0x80058005u),
                        static_cast<int>(0x80068006u), static_cast<int>(0x80078007u));
  __m256i a = _mm256_shuffle_epi8(_mm256_set1_epi64x(static_cast<long long>(eight)), coverTwice);
  if (!fullAlpha) a = _mm256_mulhi_epu16(a, fade);
  return _mm256_and_si256(mixAvx2<fullAlpha>(own, dst, a), shownBytes);
}

/// The coverage blend eight pixels at a time, the row's last few with masked loads and stores;
/// returns how many pixels it did (all of them).
template <bool fullAlpha>
__attribute__((target("avx2"))) int coverageAvx2(uint32_t* d, const uint8_t* c, int n, uint32_t colour, unsigned alpha,
                                                 bool withAlpha) {
  const __m256i fade = _mm256_set1_epi16(static_cast<short>(257 * alpha + 1));
  // The colour as a pixel whose fourth byte is 255, so that it scales to the faded alpha itself.
  const __m256i own = _mm256_set1_epi32(static_cast<int>(colour | 0xff000000u));
  const __m256i shownBytes = _mm256_set1_epi32(withAlpha ? -1 : 0x00ffffff);
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    uint64_t eight;
    __builtin_memcpy(&eight, c + x, 8);
    if (!eight) continue;  // eight wholly see-through pixels
    auto* to = reinterpret_cast<__m256i*>(d + x);
    _mm256_storeu_si256(to, coverageStepAvx2<fullAlpha>(eight, _mm256_loadu_si256(to), own, fade, shownBytes));
  }
  if (x < n) {
    uint64_t eight = 0;
    __builtin_memcpy(&eight, c + x, static_cast<size_t>(n - x));
    const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - x), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    auto* to = reinterpret_cast<int*>(d + x);
    if (eight)
      _mm256_maskstore_epi32(
          to, lanes, coverageStepAvx2<fullAlpha>(eight, _mm256_maskload_epi32(to, lanes), own, fade, shownBytes));
  }
  return n;
}

/// The premultiplied blend eight pixels at a time; returns how many pixels it did.
__attribute__((target("avx2"))) int premultipliedAvx2(uint32_t* d, const uint32_t* p, int n, bool withAlpha) {
  const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  const __m256i shownBytes = _mm256_set1_epi32(withAlpha ? -1 : 0x00ffffff);
  const __m256i alphaEverywhere = inBothHalves(0x03030303u, 0x07070707u, 0x0b0b0b0bu, 0x0f0f0f0fu);
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + x));
    if (_mm256_testz_si256(src, alphaBytes)) continue;  // eight wholly see-through pixels
    const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
    // 257 (255 - alpha) + 1 is 65536 - 257 alpha, and 257 alpha is the alpha in both bytes.
    const __m256i keep = _mm256_sub_epi16(_mm256_setzero_si256(), _mm256_shuffle_epi8(src, alphaEverywhere));
    __m256i out = _mm256_add_epi32(src, timesAvx2(dst, keep));
    // Wholly see-through pixels stay as they are (their 257 * 255 + 1 does not fit a lane).
    const __m256i clear = _mm256_cmpeq_epi32(_mm256_and_si256(src, alphaBytes), _mm256_setzero_si256());
    out = _mm256_blendv_epi8(out, dst, clear);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_and_si256(out, shownBytes));
  }
  return x;
}

/// Opaque pixels copied eight at a time; returns how many pixels it did.
__attribute__((target("avx2"))) int opaqueAvx2(uint32_t* d, const uint32_t* p, int n, bool withAlpha) {
  const __m256i shownBytes = _mm256_set1_epi32(withAlpha ? -1 : 0x00ffffff);
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + x));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_and_si256(px, shownBytes));
  }
  return x;
}

// With AVX-512 likewise, sixteen pixels a step, each x * k / 255 one multiply; rows end with a
// masked step, and the pixels the lanes cannot take are left out of the masked stores.

/// Each pixel's channels times k / 255 (rounded down), given 257 k + 1 in both halves of its lane.
VELMIDASH_AVX512_FN __m512i timesAvx512(__m512i px, __m512i factor) {
  const __m512i blueRed = _mm512_mulhi_epu16(_mm512_and_si512(px, _mm512_set1_epi32(0x00ff00ff)), factor);
  const __m512i greenFourth = _mm512_mulhi_epu16(_mm512_srli_epi16(px, 8), factor);
  return _mm512_or_si512(blueRed, _mm512_slli_epi16(greenFourth, 8));
}

VELMIDASH_AVX512_FN __mmask16 tailMask(int left) {
  return left >= 16 ? static_cast<__mmask16>(0xffff) : static_cast<__mmask16>((1u << left) - 1);
}

/// The low byte of each 16-bit lane into both of its bytes: k into 257 k.
VELMIDASH_AVX512_FN __m512i twiceAvx512(__m512i lanes) {
  return _mm512_shuffle_epi8(lanes, _mm512_set4_epi32(0x0e0e0c0c, 0x0a0a0808, 0x06060404, 0x02020000));
}

/// The pixels' new values given each one's alpha as shown, `a` (up to 254, or 255 where `whole`
/// holds), in both halves of its lane: `own` (the colour, its fourth byte the alpha to add)
/// times a plus the target times 255 - a.
VELMIDASH_AVX512_FN __m512i mixAvx512(__m512i own, __m512i dst, __m512i a) {
  const __m512i a257 = twiceAvx512(a);
  // 257 (255 - a) + 1 is 65536 - 257 a.
  return _mm512_add_epi32(timesAvx512(own, _mm512_add_epi16(a257, _mm512_set1_epi16(1))),
                          timesAvx512(dst, _mm512_sub_epi16(_mm512_setzero_si512(), a257)));
}

// Each blend goes over a row in steps of sixteen whole pixels, then one step of the `lanes` left
// (`whole` false: masked loads, which read nothing past the row's end).

template <bool fullAlpha, bool whole>
__attribute__((target("avx512f,avx512bw"))) inline void fadedStepAvx512(uint32_t* d, const uint32_t* p, __mmask16 lanes,
                                                                        __m512i fade, __m512i shownBytes,
                                                                        bool withAlpha) {
  const __m512i alphaBytes = _mm512_set1_epi32(static_cast<int>(0xff000000u));
  // Each pixel's alpha byte into both halves of its lane (byte 3 of each lane to bytes 0 and 2).
  const __m512i alphaTwice = _mm512_set4_epi32(static_cast<int>(0x800f800fu), static_cast<int>(0x800b800bu),
                                               static_cast<int>(0x80078007u), static_cast<int>(0x80038003u));
  const __m512i src = whole ? _mm512_loadu_si512(p) : _mm512_maskz_loadu_epi32(lanes, p);
  const __mmask16 shown = _mm512_test_epi32_mask(src, alphaBytes);
  if (!shown) return;  // wholly see-through pixels
  const __mmask16 opaque = _mm512_mask_cmpeq_epi32_mask(lanes, _mm512_and_si512(src, alphaBytes), alphaBytes);
  if (fullAlpha && opaque == lanes) {  // opaque pixels shown whole: a copy
    _mm512_mask_storeu_epi32(d, lanes, _mm512_and_si512(src, shownBytes));
    return;
  }
  __m512i a = _mm512_shuffle_epi8(src, alphaTwice);
  if (!fullAlpha) a = _mm512_mulhi_epu16(a, fade);
  // Pixels shown with alpha 0 stay as they are; opaque ones shown whole are their own colour.
  const __mmask16 changed = _mm512_test_epi32_mask(a, a);
  const __m512i dst = whole ? _mm512_loadu_si512(d) : _mm512_maskz_loadu_epi32(changed, d);
  // A target with alpha gets the shown alpha plus what its own keeps: the picture's fourth
  // byte taken as 255 gives that.
  __m512i out = mixAvx512(withAlpha ? _mm512_or_si512(src, alphaBytes) : src, dst, a);
  if (fullAlpha) out = _mm512_mask_mov_epi32(out, opaque, src);
  _mm512_mask_storeu_epi32(d, changed, _mm512_and_si512(out, shownBytes));
}

template <bool fullAlpha>
__attribute__((target("avx512f,avx512bw"))) void fadedAvx512(uint32_t* d, const uint32_t* p, int n, unsigned alpha,
                                                             bool withAlpha) {
  const __m512i fade = _mm512_set1_epi16(static_cast<short>(257 * alpha + 1));
  const __m512i shownBytes = _mm512_set1_epi32(withAlpha ? -1 : 0x00ffffff);
  int x = 0;
  for (; x + 16 <= n; x += 16) fadedStepAvx512<fullAlpha, true>(d + x, p + x, 0xffff, fade, shownBytes, withAlpha);
  if (x < n) fadedStepAvx512<fullAlpha, false>(d + x, p + x, tailMask(n - x), fade, shownBytes, withAlpha);
}

/// Sixteen pixels of the coverage blend: `lanes` of them (the rest of a row's last step).
template <bool fullAlpha, bool whole>
__attribute__((target("avx512f,avx512bw,avx512vl"))) inline void coverageStepAvx512(uint32_t* d, const uint8_t* c,
                                                                                    __mmask16 lanes, __m512i own,
                                                                                    __m512i fade, __m512i shownBytes) {
  // Byte 0 of each lane to bytes 0 and 2.
  const __m512i lowTwice = _mm512_set4_epi32(static_cast<int>(0x800c800cu), static_cast<int>(0x80088008u),
                                             static_cast<int>(0x80048004u), static_cast<int>(0x80008000u));
  // (The zero-masking forms, which GCC's headers do not build from an undefined value.)
  const __m128i cover = whole ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(c)) : _mm_maskz_loadu_epi8(lanes, c);
  __m512i a = _mm512_maskz_cvtepu8_epi32(static_cast<__mmask16>(0xffff), cover);
  if (!_mm512_test_epi32_mask(a, a)) return;  // wholly see-through pixels
  a = _mm512_shuffle_epi8(a, lowTwice);
  if (!fullAlpha) a = _mm512_mulhi_epu16(a, fade);
  const __mmask16 changed = _mm512_test_epi32_mask(a, a);
  const __m512i dst = whole ? _mm512_loadu_si512(d) : _mm512_maskz_loadu_epi32(changed, d);
  __m512i out = mixAvx512(own, dst, a);
  if (fullAlpha) out = _mm512_mask_mov_epi32(out, _mm512_cmpeq_epi32_mask(a, _mm512_set1_epi32(0x00ff00ff)), own);
  _mm512_mask_storeu_epi32(d, changed, _mm512_and_si512(out, shownBytes));
}

template <bool fullAlpha>
__attribute__((target("avx512f,avx512bw,avx512vl"))) void coverageAvx512(uint32_t* d, const uint8_t* c, int n,
                                                                         uint32_t colour, unsigned alpha,
                                                                         bool withAlpha) {
  const __m512i fade = _mm512_set1_epi16(static_cast<short>(257 * alpha + 1));
  const __m512i own = _mm512_set1_epi32(static_cast<int>(colour | 0xff000000u));
  const __m512i shownBytes = _mm512_set1_epi32(withAlpha ? -1 : 0x00ffffff);
  int x = 0;
  for (; x + 16 <= n; x += 16) coverageStepAvx512<fullAlpha, true>(d + x, c + x, 0xffff, own, fade, shownBytes);
  if (x < n) coverageStepAvx512<fullAlpha, false>(d + x, c + x, tailMask(n - x), own, fade, shownBytes);
}

template <bool whole>
__attribute__((target("avx512f,avx512bw"))) inline void premultipliedStepAvx512(uint32_t* d, const uint32_t* p,
                                                                                __mmask16 lanes, __m512i shownBytes) {
  const __m512i alphaBytes = _mm512_set1_epi32(static_cast<int>(0xff000000u));
  const __m512i alphaEverywhere = _mm512_set4_epi32(0x0f0f0f0f, 0x0b0b0b0b, 0x07070707, 0x03030303);
  const __m512i src = whole ? _mm512_loadu_si512(p) : _mm512_maskz_loadu_epi32(lanes, p);
  // Wholly see-through pixels stay as they are (and their 257 * 255 + 1 does not fit a lane).
  const __mmask16 shown = _mm512_test_epi32_mask(src, alphaBytes);
  if (!shown) return;
  const __m512i dst = whole ? _mm512_loadu_si512(d) : _mm512_maskz_loadu_epi32(shown, d);
  // 257 (255 - alpha) + 1 is 65536 - 257 alpha, and 257 alpha is the alpha in both bytes.
  const __m512i keep = _mm512_sub_epi16(_mm512_setzero_si512(), _mm512_shuffle_epi8(src, alphaEverywhere));
  const __m512i out = _mm512_add_epi32(src, timesAvx512(dst, keep));
  _mm512_mask_storeu_epi32(d, shown, _mm512_and_si512(out, shownBytes));
}

__attribute__((target("avx512f,avx512bw"))) void premultipliedAvx512(uint32_t* d, const uint32_t* p, int n,
                                                                     bool withAlpha) {
  const __m512i shownBytes = _mm512_set1_epi32(withAlpha ? -1 : 0x00ffffff);
  int x = 0;
  for (; x + 16 <= n; x += 16) premultipliedStepAvx512<true>(d + x, p + x, 0xffff, shownBytes);
  if (x < n) premultipliedStepAvx512<false>(d + x, p + x, tailMask(n - x), shownBytes);
}

__attribute__((target("avx512f,avx512bw"))) void opaqueAvx512(uint32_t* d, const uint32_t* p, int n, bool withAlpha) {
  const __m512i shownBytes = _mm512_set1_epi32(withAlpha ? -1 : 0x00ffffff);
  int x = 0;
  for (; x + 16 <= n; x += 16) _mm512_storeu_si512(d + x, _mm512_and_si512(_mm512_loadu_si512(p + x), shownBytes));
  if (x < n) {
    const __mmask16 lanes = tailMask(n - x);
    _mm512_mask_storeu_epi32(d + x, lanes, _mm512_and_si512(_mm512_maskz_loadu_epi32(lanes, p + x), shownBytes));
  }
}

__attribute__((target("avx512f,avx512bw"))) void flatAvx512(uint32_t* d, int n, const unsigned s[4], unsigned keep,
                                                            bool withAlpha) {
  if (keep == 255) return;  // nothing shows (and 257 * 255 + 1 does not fit a lane)
  const __m512i own =
      _mm512_set1_epi32(static_cast<int>(s[0] | s[1] << 8 | s[2] << 16 | (withAlpha ? s[3] << 24 : 0u)));
  const __m512i keepFactor = _mm512_set1_epi16(static_cast<short>(257 * keep + 1));
  const __m512i shownBytes = _mm512_set1_epi32(withAlpha ? -1 : 0x00ffffff);
  int x = 0;
  for (; x + 16 <= n; x += 16) {
    const __m512i out = _mm512_add_epi32(own, timesAvx512(_mm512_loadu_si512(d + x), keepFactor));
    _mm512_storeu_si512(d + x, _mm512_and_si512(out, shownBytes));
  }
  if (x < n) {
    const __mmask16 lanes = tailMask(n - x);
    const __m512i out = _mm512_add_epi32(own, timesAvx512(_mm512_maskz_loadu_epi32(lanes, d + x), keepFactor));
    _mm512_mask_storeu_epi32(d + x, lanes, _mm512_and_si512(out, shownBytes));
  }
}

bool hasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has && cap >= Lanes::Avx2;
}

bool hasAvx512() {
  static const bool has =
      __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
  return has && cap >= Lanes::Avx512;
}
#endif

bool hasSse2() {
#ifdef __SSE2__
  return cap >= Lanes::Sse2;
#else
  return false;
#endif
}

template <bool withAlpha>
void fadedRow(uint32_t* d, const uint32_t* p, int n, unsigned alpha) {
  int x = 0;
#ifdef VELMIDASH_X86_WIDE
  if (hasAvx512()) {
    if (alpha == 255) {
      fadedAvx512<true>(d, p, n, alpha, withAlpha);
    } else {
      fadedAvx512<false>(d, p, n, alpha, withAlpha);
    }
    return;
  }
  if (hasAvx2())
    x = alpha == 255 ? fadedAvx2<true>(d, p, n, alpha, withAlpha) : fadedAvx2<false>(d, p, n, alpha, withAlpha);
#endif
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i fade = _mm_set1_epi16(static_cast<short>(257 * alpha + 1));
  const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i shownBytes = _mm_set1_epi32(withAlpha ? -1 : 0x00ffffff);
  const bool sse2 = hasSse2();
  for (; sse2 && x + 4 <= n; x += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
    const __m128i clear = _mm_cmpeq_epi32(_mm_and_si128(src, alphaBytes), zero);
    if (_mm_movemask_epi8(clear) == 0xffff) continue;  // four wholly see-through pixels
    const __m128i opaque = _mm_cmpeq_epi32(_mm_and_si128(src, alphaBytes), alphaBytes);
    if (alpha == 255 && _mm_movemask_epi8(opaque) == 0xffff) {  // four opaque ones: a copy
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_and_si128(src, shownBytes));
      continue;
    }
    // Each pixel's alpha as shown in both halves of its lane, then 257 times it.
    __m128i a = _mm_srli_epi32(src, 24);
    a = _mm_or_si128(a, _mm_slli_epi32(a, 16));
    if (alpha != 255) a = _mm_mulhi_epu16(a, fade);
    const __m128i a257 = _mm_or_si128(a, _mm_slli_epi16(a, 8));
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
    const __m128i own = withAlpha ? _mm_or_si128(src, alphaBytes) : src;
    __m128i out = _mm_add_epi32(timesSse2(own, _mm_add_epi16(a257, _mm_set1_epi16(1))),
                                timesSse2(dst, _mm_sub_epi16(zero, a257)));
    // Shown with alpha 0 the target stays; opaque pixels at full alpha are their own colour.
    out = chosen(_mm_cmpeq_epi32(a, zero), dst, out);
    if (alpha == 255) out = chosen(opaque, own, out);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_and_si128(out, shownBytes));
  }
#endif
  for (; x < n; ++x) d[x] = fadedPixel(d[x], p[x], alpha, withAlpha);
}

}  // namespace

Lanes widest() {
#ifdef VELMIDASH_X86_WIDE
  if (hasAvx512()) return Lanes::Avx512;
  if (hasAvx2()) return Lanes::Avx2;
#endif
  return hasSse2() ? Lanes::Sse2 : Lanes::Plain;
}

void useAtMost(Lanes lanes) { cap = lanes; }

void flat(uint32_t* d, int n, const unsigned s[4], unsigned keep, bool withAlpha) {
  int x = 0;
#ifdef VELMIDASH_X86_WIDE
  if (hasAvx512()) {
    flatAvx512(d, n, s, keep, withAlpha);
    return;
  }
  if (hasAvx2()) x = flatAvx2(d, n, s, keep, withAlpha);
#endif
#ifdef __SSE2__
  const __m128i own = _mm_set1_epi32(static_cast<int>(s[0] | s[1] << 8 | s[2] << 16 | (withAlpha ? s[3] << 24 : 0u)));
  const __m128i keepFactor = _mm_set1_epi16(static_cast<short>(257 * keep + 1));
  const __m128i shownBytes = _mm_set1_epi32(withAlpha ? -1 : 0x00ffffff);
  // Nothing shows at keep 255 (and 257 * 255 + 1 does not fit a lane).
  const bool sse2 = hasSse2() && keep < 255;
  for (; sse2 && x + 4 <= n; x += 4) {
    const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
    const __m128i out = _mm_add_epi32(own, timesSse2(px, keepFactor));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_and_si128(out, shownBytes));
  }
#endif
  for (; x < n; ++x) d[x] = flatPixel(d[x], s, keep, withAlpha);
}

void faded(uint32_t* to, const uint32_t* picture, int n, unsigned alpha, bool withAlpha) {
  if (withAlpha) {
    fadedRow<true>(to, picture, n, alpha);
  } else {
    fadedRow<false>(to, picture, n, alpha);
  }
}

void coverage(uint32_t* to, const uint8_t* cover, int n, uint32_t colour, unsigned alpha, bool withAlpha) {
  int x = 0;
#ifdef VELMIDASH_X86_WIDE
  if (hasAvx512()) {
    if (alpha == 255) {
      coverageAvx512<true>(to, cover, n, colour, alpha, withAlpha);
    } else {
      coverageAvx512<false>(to, cover, n, colour, alpha, withAlpha);
    }
    return;
  }
  if (hasAvx2())
    x = alpha == 255 ? coverageAvx2<true>(to, cover, n, colour, alpha, withAlpha)
                     : coverageAvx2<false>(to, cover, n, colour, alpha, withAlpha);
#endif
  for (; x < n; ++x) to[x] = fadedPixel(to[x], colour | static_cast<uint32_t>(cover[x]) << 24, alpha, withAlpha);
}

void premultiplied(uint32_t* to, const uint32_t* picture, int n, bool withAlpha) {
  int x = 0;
#ifdef VELMIDASH_X86_WIDE
  if (hasAvx512()) {
    premultipliedAvx512(to, picture, n, withAlpha);
    return;
  }
  if (hasAvx2()) x = premultipliedAvx2(to, picture, n, withAlpha);
#endif
  for (; x < n; ++x) {
    const uint32_t p = picture[x], d = to[x];
    const unsigned keep = 255 - (p >> 24);
    uint32_t out = 0;
    for (int c = 0; c < (withAlpha ? 4 : 3); ++c)
      out |= (((p >> (8 * c)) & 0xff) + div255(keep * ((d >> (8 * c)) & 0xff))) << (8 * c);
    to[x] = out;
  }
}

void premultiply(uint32_t* pixels, int n) {
  for (int x = 0; x < n; ++x) {
    const uint32_t p = pixels[x], a = p >> 24;
    pixels[x] =
        a << 24 | div255(((p >> 16) & 0xff) * a) << 16 | div255(((p >> 8) & 0xff) * a) << 8 | div255((p & 0xff) * a);
  }
}

void opaque(uint32_t* to, const uint32_t* picture, int n, bool withAlpha) {
  int x = 0;
#ifdef VELMIDASH_X86_WIDE
  if (hasAvx512()) {
    opaqueAvx512(to, picture, n, withAlpha);
    return;
  }
  if (hasAvx2()) x = opaqueAvx2(to, picture, n, withAlpha);
#endif
  const uint32_t shown = withAlpha ? 0xffffffffu : 0x00ffffffu;
  for (; x < n; ++x) to[x] = picture[x] & shown;
}

}  // namespace engine::blendrows
