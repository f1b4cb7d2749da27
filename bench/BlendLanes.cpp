// VELMIDASH_BENCH_LANES=avx2 (or sse2, plain) blends with at most those instructions, so the
// figures of a laptop without AVX-512 can be measured on a machine that has it. Only the
// benchmarks read it: the game always takes the widest the processor has.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/render/BlendRows.hpp"

namespace {

[[maybe_unused]] const bool lanesChosen = [] {
  using engine::blendrows::Lanes;
  const char* asked = std::getenv("VELMIDASH_BENCH_LANES");
  if (!asked) return false;
  const std::string_view name(asked);
  const Lanes lanes = name == "plain"  ? Lanes::Plain
                      : name == "sse2" ? Lanes::Sse2
                      : name == "avx2" ? Lanes::Avx2
                                       : Lanes::Avx512;
  engine::blendrows::useAtMost(lanes);
  static const char* const names[] = {"plain", "sse2", "avx2", "avx512"};
  std::fprintf(stderr, "blending with at most %s (widest now %s)\n", asked,
               names[static_cast<int>(engine::blendrows::widest())]);
  return true;
}();

}  // namespace
