#pragma once
// The inner loops of the blends done outside SDL: one row of 32-bit pixels at a time, with the
// arithmetic SDL's software blends use, on as many pixels at once as the processor allows.
//
// Targets and pictures keep blue, green, red and then the fourth byte (none or alpha) from the
// lowest byte up; a target without alpha gets 0 in its fourth byte, as SDL writes it.
#include <cstdint>

namespace engine::blendrows {

/// The instructions the rows are blended with: the widest the processor has, or narrower ones
/// when asked (so each set can be checked on a machine that has a wider one).
enum class Lanes { Plain, Sse2, Avx2, Avx512 };
Lanes widest();
void useAtMost(Lanes lanes);

/// One colour over `n` pixels: `own` is the colour already times its alpha (blue, green, red,
/// alpha), `keep` is 255 less the alpha.
void flat(uint32_t* to, int n, const unsigned own[4], unsigned keep, bool withAlpha);

/// `n` ARGB8888 picture pixels faded by `alpha` / 255 over the target's.
void faded(uint32_t* to, const uint32_t* picture, int n, unsigned alpha, bool withAlpha);

/// `n` pixels of one colour (0xRRGGBB) shown `cover[i]` / 255 and faded by `alpha` / 255 over
/// the target's: the same as `faded` on pixels of that colour with those alphas.
void coverage(uint32_t* to, const uint8_t* cover, int n, uint32_t colour, unsigned alpha, bool withAlpha);

/// `n` picture pixels already times their own alpha (`premultiply`) over the target's: the same
/// as `faded` of the pixels they were at full alpha.
void premultiplied(uint32_t* to, const uint32_t* picture, int n, bool withAlpha);

/// Each of `n` ARGB8888 pixels' colour times its alpha, in place.
void premultiply(uint32_t* pixels, int n);

/// `n` opaque picture pixels copied as a blend at full alpha leaves them.
void opaque(uint32_t* to, const uint32_t* picture, int n, bool withAlpha);

}  // namespace engine::blendrows
