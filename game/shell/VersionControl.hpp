#pragma once
// `VersionControl`, the version check (iOS only): compares the app's version with the newest one
// the store lists and, when the store's is newer, insists on the upgrade (a newer major version)
// or leaves a local notification that leads to the store page (a newer minor version or
// revision). It also handles a launch of the app from that notification.
//
// The store page is opened only when it is an https address on the store's own host (the
// settings' `Store.host`); any other address from the store's answer is logged and replaced by
// the default page.
#include <optional>
#include <string>

#include "engine/core/ListenerList.hpp"
#include "engine/native/Native.hpp"
#include "engine/net/HttpClient.hpp"
#include "game/shell/platform/LocalNotifications.hpp"

namespace game {

class Registry;

class VersionControl {
 public:
  static constexpr const char* kMajorText = "There's a major upgrade, you must upgrade now!";
  static constexpr const char* kMinorText = "There's a minor upgrade, you can upgrade now!";

  /// The local version is fixed here: `reportedVersion` when it is not empty, else on iOS the
  /// "CFBundleVersion" of "Info.plist" in the resource folder, else none.
  VersionControl(Registry& r, std::string reportedVersion);
  ~VersionControl();
  VersionControl(const VersionControl&) = delete;
  VersionControl& operator=(const VersionControl&) = delete;

  /// appId: the app's numeric store id; launchNotification: the notification the app was
  /// launched from, if any.
  void check(const std::string& appId, const std::optional<platform::LocalNotification>& launchNotification);

  const std::optional<std::string>& localVersion() const { return localVersion_; }
  const std::string& storePage() const { return storePage_; }
  /// The address is one the check may open: https, on the store's host.
  bool isStorePage(const std::string& url) const;

 private:
  void lookUp(const std::string& appId);
  void answered(const engine::HttpResponse& response);
  void forceUpgrade();
  void showUpgradeAlert();
  void offerUpgradeAtSuspend();
  bool handleNotification(const platform::LocalNotification& notification);
  void openStorePage(const std::string& url);
  void log(const std::string& text);

  Registry& r_;
  std::optional<std::string> localVersion_;
  std::string storePage_;
  engine::HttpRequestId lookup_ = 0;
  engine::ListenerId resumeListener_ = 0;
  engine::ListenerId suspendListener_ = 0;
  engine::ListenerId notificationListener_ = 0;
  engine::AlertHandle upgradeAlert_;
};

}  // namespace game
