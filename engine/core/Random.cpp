/*
 * Expands one 64-bit seed into four state words and draws every number from next(), so each call
 * to any of the draws moves the same sequence on.
 */
#include "engine/core/Random.hpp"

#include <utility>

namespace engine {
namespace {

uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::seed_(uint64_t seed) {
  seed_value_ = seed;
  uint64_t x = seed;
  // Each call advances `x`, so the four words differ and cannot all be zero, a state xoshiro would
  // never leave.
  for (auto& s : state_) s = splitmix(x);
}

uint64_t Random::next() {
  // xoshiro256**
  const uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

// The top 53 bits fill a double exactly; the largest result is 1 - 2^-53, so 1 is never returned.
double Random::random() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

long long Random::random(long long m) { return random(1, m < 1 ? 1 : m); }

long long Random::random(long long m, long long n) {
  if (m > n) std::swap(m, n);
  const uint64_t span = static_cast<uint64_t>(n - m) + 1;
  if (span == 0) return static_cast<long long>(next());  // the whole 64-bit range
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do {
    r = next();
  } while (r >= limit);
  return m + static_cast<long long>(r % span);
}

}  // namespace engine
