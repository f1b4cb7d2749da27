#pragma once
// The fixed scale between screen pixels and the metres the solver works in, and the fixed step.
// 30 pixels make a metre: the game's objects (10 to 300 pixels) then fall in the solver's
// comfortable 0.3 to 10 metre range, and its speed limit (2 metres a step) is 3600 px/s.

namespace engine::physics {

inline constexpr double kPixelsPerMetre = 30.0;
inline constexpr double kStepSeconds = 1.0 / 60.0;
inline constexpr double kStepMs = 1000.0 / 60.0;

inline constexpr double toMetres(double pixels) { return pixels / kPixelsPerMetre; }
inline constexpr double toPixels(double metres) { return metres * kPixelsPerMetre; }

}  // namespace engine::physics
