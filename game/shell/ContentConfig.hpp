#pragma once
// The content configuration per device model, read before the start-up runs: the content area
// (the game runs in landscape, so it is the portrait pair turned on its side), antialiasing and
// the image variants that may stand in for a file. The content is always stretched to fill the
// whole screen, without borders.
#include <string>
#include <vector>

#include "engine/device/DeviceProfile.hpp"

namespace game {

struct ImageVariant {
  /// The file-name suffix ("@2x", "@0.5x").
  std::string suffix;
  double scale = 1;
};

struct ContentConfig {
  /// The content area in landscape, content units.
  int width = 960;
  int height = 640;
  bool antialias = true;
  std::vector<ImageVariant> imageVariants;
};

/// The configuration of a device model; `screen` is the device's screen in pixels (either way up).
ContentConfig contentConfigFor(const std::string& model, engine::ScreenSize screen);

}  // namespace game
