#pragma once
// Easing curves for tweens: progress t in [0, 1] to eased progress.
#include <string>

namespace engine {

enum class Easing { Linear, InQuad, OutQuad, InOutQuad, InExpo, OutExpo, InOutExpo };

double ease(Easing easing, double t);
/// "linear", "inQuad", "outQuad", "inOutQuad", "inExpo", "outExpo", "inOutExpo".
bool parseEasing(const std::string& name, Easing* out);

}  // namespace engine
