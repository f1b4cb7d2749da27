#pragma once
// A local stand-in for the device's local notifications and the app icon's badge. A scheduled
// notification is delivered when its time has come (app time); the desktop has no notification
// centre, so "opening" one is a call (open) that hands it to the app's listeners, as a tap on it
// would. A launch from a notification is given before the start-up (launchedFrom).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ListenerList.hpp"
#include "engine/storage/Value.hpp"
#include "game/shell/platform/PlatformEvent.hpp"

namespace game::platform {

struct LocalNotification {
  /// "local" for the app's own notifications.
  std::string type = "local";
  std::string alert;
  int badge = 0;
  /// The app's own data (a table).
  engine::Value custom = engine::Value::table();
};

class LocalNotifications {
 public:
  /// Returns true when it handled the notification.
  using Listener = std::function<bool(const LocalNotification&)>;

  explicit LocalNotifications(engine::Engine& engine);

  void schedule(double seconds, LocalNotification notification);
  /// Cancels every notification that has not been delivered yet.
  void cancelAll();
  size_t scheduled() const { return scheduled_; }
  /// Delivered and not yet opened, oldest first.
  const std::vector<LocalNotification>& delivered() const { return delivered_; }

  int badge() const { return badge_; }
  void setBadge(int badge);

  engine::ListenerId addListener(Listener listener) { return listeners_.add(std::move(listener)); }
  void removeListener(engine::ListenerId id) { listeners_.remove(id); }
  /// The player opens the oldest delivered notification; false when none is waiting.
  bool open();

  /// The notification the app was launched from, if any.
  const std::optional<LocalNotification>& launchedFrom() const { return launchedFrom_; }
  void setLaunchedFrom(LocalNotification notification) { launchedFrom_ = std::move(notification); }

 private:
  engine::Log& log_;
  Later later_;
  size_t scheduled_ = 0;
  std::vector<LocalNotification> delivered_;
  int badge_ = 0;
  engine::ListenerList<Listener> listeners_;
  std::optional<LocalNotification> launchedFrom_;
};

}  // namespace game::platform
