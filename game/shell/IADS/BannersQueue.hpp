#pragma once
// `iAds.BannersQueue` and `iAds.slideshow`: a rotation of the wrappers' banners. The queue keeps
// the banners (by tag) whose wrapper is initialised and active and prepares a repeating timer,
// paused; the slideshow shows one banner at a time, the next at each tick.
#include <optional>
#include <vector>

#include "engine/timing/TimerManager.hpp"
#include "game/shell/IADS/AdContext.hpp"

namespace game {

class BannerAds;
class TapForTapAds;

/// `iAds.Tags`: the banners a queue can rotate.
enum class BannerTag { BannerAds, TapForTap };

/// `iAds.Location`: nine anchor points of the screen.
enum class AdLocation {
  Center,
  TopLeft,
  TopCenter,
  TopRight,
  CenterRight,
  BottomRight,
  BottomCenter,
  BottomLeft,
  CenterLeft
};

struct AdPoint {
  double x = 0;
  double y = 0;
};
/// The anchor point on a content area of the given size.
AdPoint adLocationPoint(AdLocation location, double width, double height);

class BannersQueue {
 public:
  BannersQueue(AdContext& ads, BannerAds& banner, TapForTapAds& tapForTap)
      : ads_(ads), banner_(banner), tapForTap_(tapForTap) {}
  ~BannersQueue();
  BannersQueue(const BannersQueue&) = delete;
  BannersQueue& operator=(const BannersQueue&) = delete;

  /// Sets the rotation up: a period in seconds (10 when none is given or it is below 1) and the
  /// banners to rotate. Replaces an earlier queue.
  void start(std::optional<double> periodSeconds, const std::vector<BannerTag>& tags);
  /// On: starts or resumes the rotation (the very first start shows the first banner at once).
  /// Off: hides the banners and pauses it.
  void slideshow(bool on);
  const std::vector<BannerTag>& banners() const { return banners_; }

 private:
  bool usable(BannerTag tag) const;
  void showOnly(size_t index);
  void tick();

  AdContext& ads_;
  BannerAds& banner_;
  TapForTapAds& tapForTap_;
  bool initialized_ = false;
  bool started_ = false;
  std::vector<BannerTag> banners_;
  size_t next_ = 0;
  engine::TimerHandle timer_;
};

}  // namespace game
