/*
 * Computes easing curves by formula and looks up a curve by its text name; neither function keeps
 * state between calls.
 */
#include "engine/timing/Easing.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

double ease(Easing easing, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (easing) {
    case Easing::Linear: return t;
    case Easing::InQuad: return t * t;
    case Easing::OutQuad: return t * (2 - t);
    case Easing::InOutQuad: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    // The exponential curves meet their ends exactly.
    case Easing::InExpo: return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
    // Without the test, t = 1 would give 1 - 2^-10, about 0.999, just short of the end.
    case Easing::OutExpo: return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
    case Easing::InOutExpo:
      if (t == 0 || t == 1) return t;
      // The halves join at t = 0.5, where the second gives 1 - 0.5 * 2^0 = 0.5.
      return t < 0.5 ? 0.5 * std::pow(2, 20 * t - 10) : 1 - 0.5 * std::pow(2, -20 * t + 10);
  }
  return t;
}

bool parseEasing(const std::string& name, Easing* out) {
  static const struct {
    const char* name;
    Easing easing;
  } table[] = {
      {"linear", Easing::Linear},       {"inQuad", Easing::InQuad}, {"outQuad", Easing::OutQuad},
      {"inOutQuad", Easing::InOutQuad}, {"inExpo", Easing::InExpo}, {"outExpo", Easing::OutExpo},
      {"inOutExpo", Easing::InOutExpo},
  };
  for (auto& row : table) {
    if (name == row.name) {
      *out = row.easing;
      return true;
    }
  }
  // No exact, case-sensitive match: *out keeps the caller's value.
  return false;
}

}  // namespace engine
