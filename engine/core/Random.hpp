#pragma once
// The seeded random generator. Same seed, same sequence, on every machine (no std:: engines
// whose distributions differ between libraries).
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0) { seed_(seed); }

  /// Restarts the sequence from a seed.
  void seed(uint64_t seed) { seed_(seed); }
  uint64_t seedValue() const { return seed_value_; }

  /// A number in [0, 1).
  double random();
  /// A whole number in 1..m (m below 1 gives 1).
  long long random(long long m);
  /// A whole number in m..n, both included (the bounds may come in either order).
  long long random(long long m, long long n);
  /// The raw 64-bit output.
  uint64_t next();

 private:
  void seed_(uint64_t seed);
  uint64_t state_[4] = {};
  uint64_t seed_value_ = 0;
};

}  // namespace engine
