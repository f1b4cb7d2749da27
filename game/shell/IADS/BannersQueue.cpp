/*
 * Rotates banners by showing one and hiding the others at each tick. start filters the tags, makes
 * a paused timer and resets the position; slideshow then runs or pauses that timer. Banners must
 * be initialised and active before start, because usable is asked only there.
 */
#include "game/shell/IADS/BannersQueue.hpp"

#include "engine/Engine.hpp"
#include "game/shell/IADS/BannerAds.hpp"
#include "game/shell/IADS/TapForTap.hpp"

namespace game {

AdPoint adLocationPoint(AdLocation location, double width, double height) {
  switch (location) {
    case AdLocation::Center: return {width / 2, height / 2};
    case AdLocation::TopLeft: return {0, 0};
    case AdLocation::TopCenter: return {width / 2, 0};
    case AdLocation::TopRight: return {width, 0};
    case AdLocation::CenterRight: return {width, height / 2};
    case AdLocation::BottomRight: return {width, height};
    case AdLocation::BottomCenter: return {width / 2, height};
    case AdLocation::BottomLeft: return {0, height};
    case AdLocation::CenterLeft: return {0, height / 2};
  }
  return {width / 2, height / 2};
}

// The timer's callback captures this, so it must not outlive the queue.
BannersQueue::~BannersQueue() { ads_.engine.plain().cancel(timer_); }

bool BannersQueue::usable(BannerTag tag) const {
  if (tag == BannerTag::BannerAds) return banner_.isInited() && banner_.active();
  return tapForTap_.isInited() && tapForTap_.active() && tapForTap_.AdView.active();
}

void BannersQueue::start(std::optional<double> periodSeconds, const std::vector<BannerTag>& tags) {
  // A missing period or one under a second becomes 10 seconds, so 0.5 gives 10, not 1.
  const double period = periodSeconds && *periodSeconds >= 1 ? *periodSeconds : 10;
  banners_.clear();
  for (BannerTag tag : tags) {
    if (usable(tag)) banners_.push_back(tag);
  }
  // A repeated start replaces the timer; otherwise the old one could keep ticking beside it.
  ads_.engine.plain().cancel(timer_);
  timer_ = ads_.engine.plain().timer(
      period * 1000, [this](engine::TimerHandle, int) { tick(); }, 0);
  // Nothing is shown until slideshow(true) resumes the timer.
  ads_.engine.plain().pause(timer_);
  initialized_ = true;
  started_ = false;
  next_ = 0;
}

void BannersQueue::slideshow(bool on) {
  if (!initialized_) {
    ads_.line(AdLevel::Error, "BannersQueue", "BannersQueue is not initialized yet!");
    return;
  }
  if (!on) {
    // Every queued banner is hidden, not just the current one; next_ stays, so the rotation later
    // goes on from there.
    for (BannerTag tag : banners_) {
      if (tag == BannerTag::BannerAds)
        banner_.hide();
      else
        tapForTap_.AdView.hide();
    }
    ads_.engine.plain().pause(timer_);
    return;
  }
  // Only the first switch-on after start shows a banner at once; after a pause the next one waits
  // for the timer.
  if (!started_) {
    started_ = true;
    tick();
  }
  ads_.engine.plain().resume(timer_);
}

void BannersQueue::tick() {
  // An empty queue has to stop here, as the remainder by a size of 0 is undefined.
  if (banners_.empty()) return;
  showOnly(next_ % banners_.size());
  // With two banners next_ runs 0, 1, 0.
  next_ = (next_ + 1) % banners_.size();
}

void BannersQueue::showOnly(size_t index) {
  for (size_t i = 0; i < banners_.size(); ++i) {
    const bool show = i == index;
    if (banners_[i] == BannerTag::BannerAds) {
      show ? banner_.show() : banner_.hide();
    } else {
      show ? tapForTap_.AdView.show() : tapForTap_.AdView.hide();
    }
  }
}

}  // namespace game
