#include "engine/render/Translucency.hpp"

#include <SDL.h>

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define VELMIDASH_AVX2 1
#endif

namespace engine {

RegionLook lookAt(const SDL_Surface* s, SDL_Rect r) {
  RegionLook look;
  if (!s || s->format->BytesPerPixel != 4) return look;
  if (r.w <= 0 || r.h <= 0) r = SDL_Rect{0, 0, s->w, s->h};
  const SDL_Rect all{0, 0, s->w, s->h};
  if (!SDL_IntersectRect(&r, &all, &r)) return look;
  const Uint32 alphaMask = s->format->Amask;
  const Uint32 first =
      *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + r.y * s->pitch + r.x * 4);
  bool opaque = alphaMask == 0 || (first & alphaMask) == alphaMask, flat = true;
  for (int y = r.y; y < r.y + r.h && (opaque || flat); ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch) + r.x;
    for (int x = 0; x < r.w; ++x) {
      flat = flat && row[x] == first;
      opaque = opaque && (row[x] & alphaMask) == alphaMask;
    }
  }
  look.opaque = opaque;
  look.flat = flat;
  if (flat) SDL_GetRGBA(first, s->format, &look.r, &look.g, &look.b, &look.a);
  return look;
}

namespace {

// Both target formats keep blue, green, red and then the fourth byte (none or alpha) from the
// lowest byte up, as the ARGB8888 pictures do; a target without alpha gets 0 there, as SDL
// writes it.

/// x / 255 rounded down, exact for x up to 255 * 255, without a division.
inline unsigned div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

inline Uint32 blendFlatPixel(Uint32 d, const unsigned s[4], unsigned keep, bool withAlpha) {
  Uint32 out = 0;
  for (int c = 0; c < (withAlpha ? 4 : 3); ++c) out |= (s[c] + div255(keep * ((d >> (8 * c)) & 0xff))) << (8 * c);
  return out;
}

inline Uint32 blendFadedPixel(Uint32 d, Uint32 p, unsigned alpha, bool withAlpha) {
  const unsigned a = div255((p >> 24) * alpha), keep = 255 - a;
  Uint32 out = 0;
  for (int c = 0; c < 3; ++c)
    out |= (div255(((p >> (8 * c)) & 0xff) * a) + div255(keep * ((d >> (8 * c)) & 0xff))) << (8 * c);
  if (withAlpha) out |= (a + div255(keep * (d >> 24))) << 24;
  return out;
}

#ifdef __SSE2__
/// x / 255 rounded down in each 16-bit lane (x up to 255 * 255): x * 0x8081 >> 23.
inline __m128i div255(__m128i x) { return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(-32639)), 7); }
#endif

#ifdef VELMIDASH_AVX2
#define VELMIDASH_AVX2_FN __attribute__((target("avx2"))) inline

VELMIDASH_AVX2_FN __m256i div255x16(__m256i v) {
  return _mm256_srli_epi16(_mm256_mulhi_epu16(v, _mm256_set1_epi16(-32639)), 7);  // x * 0x8081 >> 23
}

/// Four pixels, a channel a 16-bit lane: the picture's pixels faded by `fade` over the target's.
VELMIDASH_AVX2_FN __m256i fadedHalfAvx2(__m256i src, __m256i dst, __m256i fade, bool withAlpha) {
  __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  a = div255x16(_mm256_mullo_epi16(a, fade));
  __m256i own = div255x16(_mm256_mullo_epi16(src, a));
  if (withAlpha) own = _mm256_blendv_epi8(own, a, _mm256_set1_epi64x(static_cast<long long>(0xffff000000000000ull)));
  return _mm256_add_epi16(own, div255x16(_mm256_mullo_epi16(dst, _mm256_sub_epi16(_mm256_set1_epi16(255), a))));
}

/// The faded blend eight pixels at a time where the processor has AVX2; returns how many
/// pixels it did (a multiple of eight).
__attribute__((target("avx2"))) int fadedRowAvx2(Uint32* d, const Uint32* p, int n, unsigned alpha, bool withAlpha) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i fade = _mm256_set1_epi16(static_cast<short>(alpha));
  const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + x));
    if (_mm256_testz_si256(src, alphaBytes)) continue;          // eight wholly see-through pixels
    if (alpha == 255 && _mm256_testc_si256(src, alphaBytes)) {  // eight opaque ones: a copy
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), withAlpha ? src : _mm256_andnot_si256(alphaBytes, src));
      continue;
    }
    const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
    __m256i out = _mm256_packus_epi16(
        fadedHalfAvx2(_mm256_unpacklo_epi8(src, zero), _mm256_unpacklo_epi8(dst, zero), fade, withAlpha),
        fadedHalfAvx2(_mm256_unpackhi_epi8(src, zero), _mm256_unpackhi_epi8(dst, zero), fade, withAlpha));
    if (!withAlpha) out = _mm256_andnot_si256(alphaBytes, out);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), out);
  }
  return x;
}

/// The flat blend eight pixels at a time; returns how many pixels it did.
__attribute__((target("avx2"))) int flatRowAvx2(Uint32* d, int n, const unsigned s[4], unsigned keep, bool withAlpha) {
  const __m256i zero = _mm256_setzero_si256();
  const short fourth = static_cast<short>(withAlpha ? s[3] : 0);
  const __m256i source =
      _mm256_setr_epi16(static_cast<short>(s[0]), static_cast<short>(s[1]), static_cast<short>(s[2]), fourth,
                        static_cast<short>(s[0]), static_cast<short>(s[1]), static_cast<short>(s[2]), fourth,
                        static_cast<short>(s[0]), static_cast<short>(s[1]), static_cast<short>(s[2]), fourth,
                        static_cast<short>(s[0]), static_cast<short>(s[1]), static_cast<short>(s[2]), fourth);
  const __m256i keepLanes = _mm256_set1_epi16(static_cast<short>(keep));
  const __m256i lanes = withAlpha ? _mm256_set1_epi32(-1) : _mm256_set1_epi32(0x00ffffff);
  int x = 0;
  for (; x + 8 <= n; x += 8) {
    const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
    const __m256i lo =
        _mm256_add_epi16(source, div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(px, zero), keepLanes)));
    const __m256i hi =
        _mm256_add_epi16(source, div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(px, zero), keepLanes)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), _mm256_and_si256(_mm256_packus_epi16(lo, hi), lanes));
  }
  return x;
}

bool hasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

void flatRow(Uint32* d, int n, const unsigned s[4], unsigned keep, bool withAlpha) {
  int x = 0;
#ifdef VELMIDASH_AVX2
  if (hasAvx2()) x = flatRowAvx2(d, n, s, keep, withAlpha);
#endif
#ifdef __SSE2__
  // Two pixels in each half, a channel a 16-bit lane.
  const __m128i zero = _mm_setzero_si128();
  const short fourth = static_cast<short>(withAlpha ? s[3] : 0);
  const __m128i source =
      _mm_setr_epi16(static_cast<short>(s[0]), static_cast<short>(s[1]), static_cast<short>(s[2]), fourth,
                     static_cast<short>(s[0]), static_cast<short>(s[1]), static_cast<short>(s[2]), fourth);
  const __m128i keepLanes = _mm_set1_epi16(static_cast<short>(keep));
  const __m128i lanes = withAlpha ? _mm_set1_epi32(-1) : _mm_set1_epi32(0x00ffffff);
  for (; x + 4 <= n; x += 4) {
    const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
    const __m128i lo = _mm_add_epi16(source, div255(_mm_mullo_epi16(_mm_unpacklo_epi8(px, zero), keepLanes)));
    const __m128i hi = _mm_add_epi16(source, div255(_mm_mullo_epi16(_mm_unpackhi_epi8(px, zero), keepLanes)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), _mm_and_si128(_mm_packus_epi16(lo, hi), lanes));
  }
#endif
  for (; x < n; ++x) d[x] = blendFlatPixel(d[x], s, keep, withAlpha);
}

template <bool withAlpha>
void fadedRow(Uint32* d, const Uint32* p, int n, unsigned alpha) {
  int x = 0;
#ifdef VELMIDASH_AVX2
  if (hasAvx2()) x = fadedRowAvx2(d, p, n, alpha, withAlpha);
#endif
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128();
  const __m128i fade = _mm_set1_epi16(static_cast<short>(alpha));
  const __m128i full = _mm_set1_epi16(255);
  const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
  const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xff000000u));
  auto half = [&](__m128i src, __m128i dst) {
    // Each pixel's alpha, faded, in all four of its lanes.
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    a = div255(_mm_mullo_epi16(a, fade));
    // The picture's colour times its alpha (in the alpha lane, the alpha itself).
    __m128i own = div255(_mm_mullo_epi16(src, a));
    if constexpr (withAlpha) own = _mm_or_si128(_mm_andnot_si128(alphaLane, own), _mm_and_si128(alphaLane, a));
    return _mm_add_epi16(own, div255(_mm_mullo_epi16(dst, _mm_sub_epi16(full, a))));
  };
  for (; x + 4 <= n; x += 4) {
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
    // Four wholly see-through pixels leave the target as it is.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(src, alphaBytes), zero)) == 0xffff) continue;
    // Four opaque pixels shown at full alpha are a copy.
    if (alpha == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(src, alphaBytes), alphaBytes)) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), withAlpha ? src : _mm_andnot_si128(alphaBytes, src));
      continue;
    }
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
    __m128i out = _mm_packus_epi16(half(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero)),
                                   half(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero)));
    if constexpr (!withAlpha) out = _mm_andnot_si128(alphaBytes, out);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), out);
  }
#endif
  for (; x < n; ++x) d[x] = blendFadedPixel(d[x], p[x], alpha, withAlpha);
}

bool clipTo(const SDL_Surface* target, SDL_Rect& area) {
  const SDL_Rect all{0, 0, target->w, target->h};
  return SDL_IntersectRect(&area, &all, &area);
}

Uint32* rowOf(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
}

}  // namespace

bool canBlendInto(const SDL_Surface* target) {
  return target && target->pixels &&
         (target->format->format == SDL_PIXELFORMAT_RGB888 || target->format->format == SDL_PIXELFORMAT_ARGB8888);
}

void blendFlat(SDL_Surface* target, SDL_Rect area, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  if (!canBlendInto(target) || !clipTo(target, area)) return;
  const bool withAlpha = target->format->Amask != 0;
  // SDL's blended fill: the colour times its alpha, plus what is there times the rest.
  const unsigned source[4] = {div255(b * a), div255(g * a), div255(r * a), a};
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  for (int y = area.y; y < area.y + area.h; ++y) flatRow(rowOf(target, area.x, y), area.w, source, 255u - a, withAlpha);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

RowSpans rowSpansOf(const SDL_Surface* picture) {
  RowSpans spans;
  if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888 || picture->w > 65535) return spans;
  spans.first.resize(static_cast<size_t>(picture->h));
  spans.end.resize(static_cast<size_t>(picture->h));
  for (int y = 0; y < picture->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
    int first = 0, end = picture->w;
    while (first < end && (row[first] >> 24) == 0) ++first;
    while (end > first && (row[end - 1] >> 24) == 0) --end;
    spans.first[static_cast<size_t>(y)] = static_cast<uint16_t>(first);
    spans.end[static_cast<size_t>(y)] = static_cast<uint16_t>(end);
  }
  return spans;
}

void blendFaded(SDL_Surface* target, SDL_Rect area, const SDL_Surface* from, int fromX, int fromY, uint8_t alpha,
                const RowSpans* spans) {
  if (!canBlendInto(target) || !from || from->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  SDL_Rect wanted = area;
  if (!clipTo(target, area)) return;
  fromX += area.x - wanted.x;
  fromY += area.y - wanted.y;
  area.w = std::min(area.w, from->w - fromX);
  area.h = std::min(area.h, from->h - fromY);
  if (fromX < 0 || fromY < 0 || area.w <= 0 || area.h <= 0) return;
  const bool withAlpha = target->format->Amask != 0;
  if (spans && spans->first.size() != static_cast<size_t>(from->h)) spans = nullptr;
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  for (int y = 0; y < area.h; ++y) {
    // The part of the row that is not wholly see-through, within the area.
    int begin = fromX, end = fromX + area.w;
    if (spans) {
      begin = std::max(begin, static_cast<int>(spans->first[static_cast<size_t>(fromY + y)]));
      end = std::min(end, static_cast<int>(spans->end[static_cast<size_t>(fromY + y)]));
      if (begin >= end) continue;
    }
    const auto* source =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) + (fromY + y) * from->pitch) + begin;
    Uint32* to = rowOf(target, area.x + begin - fromX, area.y + y);
    if (withAlpha) {
      fadedRow<true>(to, source, end - begin, alpha);
    } else {
      fadedRow<false>(to, source, end - begin, alpha);
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

}  // namespace engine
