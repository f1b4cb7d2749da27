/*
 * Keeps notifications in memory and logs each change. A scheduled notification waits in a delayed
 * call; when that runs, the notification may change the badge and joins the delivered list, from
 * which open takes the oldest and hands it to the listeners.
 */
#include "game/shell/platform/LocalNotifications.hpp"

#include "engine/Engine.hpp"

namespace game::platform {

namespace {
constexpr const char* kTag = "[notifications] ";
}

LocalNotifications::LocalNotifications(engine::Engine& engine) : log_(engine.log()), later_(engine) {}

void LocalNotifications::schedule(double seconds, LocalNotification notification) {
  ++scheduled_;
  log_.line(std::string(kTag) + "scheduled in " + engine::formatNumber(seconds) + " s: " + notification.alert);
  later_.call(
      [this, notification = std::move(notification)] {
        --scheduled_;
        log_.line(std::string(kTag) + "delivered: " + notification.alert);
        // A badge of 0 leaves the current badge as it is; only a direct setBadge(0) clears it.
        if (notification.badge > 0) setBadge(notification.badge);
        delivered_.push_back(notification);
      },
      seconds * 1000);
}

void LocalNotifications::cancelAll() {
  later_.cancelAll();
  if (scheduled_ > 0) log_.line(std::string(kTag) + "cancelled " + std::to_string(scheduled_));
  // Cancelled calls never run their own decrement, so the count is reset here.
  scheduled_ = 0;
}

void LocalNotifications::setBadge(int badge) {
  if (badge == badge_) return;
  badge_ = badge;
  log_.line(std::string(kTag) + "badge " + std::to_string(badge));
}

bool LocalNotifications::open() {
  if (delivered_.empty()) return false;
  // Copied and erased before the dispatch, so a listener that calls open again gets the next one.
  LocalNotification notification = delivered_.front();
  delivered_.erase(delivered_.begin());
  log_.line(std::string(kTag) + "opened: " + notification.alert);
  listeners_.dispatch([&](Listener& listener) { return listener(notification); });
  return true;
}

}  // namespace game::platform
