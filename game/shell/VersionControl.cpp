/*
 * Compares the app's version with the store's and leads the player to the store page when the
 * store's is newer. check() first deals with a launch notification; otherwise it sends a lookup
 * whose reply reaches answered(), which picks between a repeated alert and a notification left at
 * the next suspend. Both routes end in openStorePage(), which tests the address again. The reply,
 * the system events and the alert arrive through callbacks holding this object, so their ids are
 * kept as members, with 0 meaning none.
 */
#include "game/shell/VersionControl.hpp"

#include <algorithm>
#include <cctype>

#include "engine/Engine.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/shell/PlistScanner.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/ServiceParams.hpp"
#include "game/shell/VersionNumbers.hpp"
#include "game/shell/platform/Platform.hpp"

namespace game {

namespace {

// Empty text fails, since all_of alone would accept it. The unsigned char parameter matters
// because isdigit is undefined for negative char values.
bool allDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

VersionControl::VersionControl(Registry& r, std::string reportedVersion) : r_(r) {
  engine::Services& services = r_.engine.services();
  // The default page is set first, so there is an address to offer even when the store's answer
  // brings none.
  storePage_ = ServiceParams(services.settings()).defaultStorePage();
  if (!reportedVersion.empty()) {
    localVersion_ = std::move(reportedVersion);
  } else if (r_.RE.isIOS) {
    // A missing file, a missing key or an empty value leaves localVersion_ unset, and check() then
    // sends no lookup.
    if (auto plist = services.files().read(services.folders().resourcePath("Info.plist"))) {
      auto version = plistValue(*plist, "CFBundleVersion");
      if (version && !version->empty()) localVersion_ = *version;
    }
  }
}

// Each callback registered here captures this, so whatever is still pending must be withdrawn
// before the object goes.
VersionControl::~VersionControl() {
  engine::Engine& engine = r_.engine;
  if (lookup_) engine.services().http().cancel(lookup_);
  if (resumeListener_) engine.device().removeSystemListener(resumeListener_);
  if (suspendListener_) engine.device().removeSystemListener(suspendListener_);
  if (notificationListener_) r_.platform->notifications.removeListener(notificationListener_);
  engine.native().cancelAlert(upgradeAlert_);
}

void VersionControl::log(const std::string& text) { r_.engine.log().line("[VersionControl]: " + text); }

bool VersionControl::isStorePage(const std::string& url) const {
  const std::string scheme = "https://";
  if (url.size() <= scheme.size() || lowerCase(url.substr(0, scheme.size())) != scheme) return false;
  // Refused anywhere in the address, before the host is cut out. Some URL readers take a backslash
  // for a slash, which would end the host at another place than here.
  if (url.find_first_of(" \t\r\n\"'`\\<>") != std::string::npos) return false;
  const size_t hostEnd = url.find_first_of("/?#", scheme.size());
  const std::string authority = url.substr(scheme.size(), hostEnd - scheme.size());
  // No user info and no port: the host alone, and it must be the store's.
  if (authority.find_first_of("@:") != std::string::npos) return false;
  // The whole host must match, apart from letter case; a subdomain of the store's host does not
  // pass.
  return lowerCase(authority) == lowerCase(ServiceParams(r_.engine.services().settings()).storeHost());
}

void VersionControl::check(const std::string& appId,
                           const std::optional<platform::LocalNotification>& launchNotification) {
  if (!r_.RE.isIOS) {
    log("Just for iOS.");
    return;
  }
  // A launch from the upgrade notification goes straight to the store page and skips the lookup.
  if (launchNotification && handleNotification(*launchNotification)) return;
  // answered() dereferences localVersion_ without a test, so no lookup may start without one.
  if (localVersion_) lookUp(appId);
}

void VersionControl::lookUp(const std::string& appId) {
  if (!allDigits(appId)) {
    log("The app id must be a number; no store lookup.");
    return;
  }
  const std::string address = ServiceParams(r_.engine.services().settings()).lookupAddress();
  // An address that already has a query, such as one ending in "?a=b", gets "&id=123"; a plain one
  // gets "?id=123".
  const std::string url = address + (address.find('?') == std::string::npos ? "?" : "&") + "id=" + appId;
  lookup_ = r_.engine.services().http().send(engine::HttpRequest::post(url, ""),
                                             [this](const engine::HttpResponse& response) {
                                               // Cleared first, because the request is finished and
                                               // the destructor must not cancel it.
                                               lookup_ = 0;
                                               answered(response);
                                             });
}

// Each early return leaves the player undisturbed: no alert is shown and no notification is
// prepared.
void VersionControl::answered(const engine::HttpResponse& response) {
  if (!response.ok()) {
    log("The store lookup failed (" +
        (response.error.empty() ? "status " + std::to_string(response.status) : response.error) + ").");
    return;
  }
  std::string why;
  auto reply = engine::fromJson(response.body, engine::JsonKeys::Plain, &why);
  // A JSON array reads as a table too; only an object will do.
  const size_t first = response.body.find_first_not_of(" \t\r\n");
  if (!reply || !reply->isTable() || first == std::string::npos || response.body[first] != '{') {
    log("The store's answer is not a JSON object" + (why.empty() ? std::string(".") : " (" + why + ")."));
    return;
  }
  const engine::Value& results = (*reply)["results"];
  if (!results.isTable() || results.length() < 1) {
    log("The store's answer has no results.");
    return;
  }
  // Value tables count from 1, so this is the first result.
  const engine::Value& entry = results.get(1);
  // A missing version becomes empty text, which gives no parts and ends the check below.
  const std::string storeVersion = entry["version"].isText() ? entry["version"].asText() : "";
  const VersionNumbers local = versionNumbers(*localVersion_);
  const VersionNumbers store = versionNumbers(storeVersion);
  if (store.hadNonNumber)
    log("The store's version \"" + storeVersion + "\" has a part that is not a number; it counts as 0.");
  if (local.hadNonNumber)
    log("The app's version \"" + *localVersion_ + "\" has a part that is not a number; it counts as 0.");
  if (local.parts.empty() || store.parts.empty()) {
    if (store.parts.empty()) log("The store's answer has no version.");
    return;
  }

  const engine::Value& page = entry["trackViewUrl"];
  // Settled before the comparison, because the alert and the notification read storePage_ later.
  // An answer without an address keeps the default page silently.
  if (page.isText() && isStorePage(page.asText())) {
    storePage_ = page.asText();
  } else if (!page.isNil()) {
    log("The store's page address was refused (not an https address on the store's host): " +
        engine::redactedUrl(page.asText()) + "; the default page stands in.");
  }

  // Local 1.9.3 against store 2.0.0 differs at position 1 and forces the upgrade; 1.2.5 against
  // 1.3.0 differs at position 2 and waits for a suspend. A local version ahead of the store's is
  // only logged.
  const VersionComparison comparison = compareVersions(local.parts, store.parts);
  if (comparison.position == 0) return;
  log("[" + *localVersion_ + "][" + storeVersion + "] " + versionPositionName(comparison.position) + " " +
      (comparison.storeIsNewer ? "Upgrade!" : "Downgrade?"));
  if (!comparison.storeIsNewer) return;
  if (comparison.position == 1)
    forceUpgrade();
  else
    offerUpgradeAtSuspend();
}

// The alert shows at once and again on each resume, since the listener stays until destruction.
// The guard keeps a second call from adding another listener.
void VersionControl::forceUpgrade() {
  showUpgradeAlert();
  if (resumeListener_) return;
  resumeListener_ = r_.engine.device().addSystemListener([this](engine::SystemEvent event) {
    if (event == engine::SystemEvent::Resume) showUpgradeAlert();
  });
}

void VersionControl::showUpgradeAlert() {
  // One alert at a time: a resume while it is still up does not stack another.
  if (r_.engine.native().isOpen(upgradeAlert_)) return;
  upgradeAlert_ = r_.engine.native().showAlert("Upgrade", kMajorText, {"OK"}, [this](int) {
    // The handle is emptied before the page opens, so the next resume can show the alert again.
    upgradeAlert_ = {};
    openStorePage(storePage_);
  });
}

void VersionControl::offerUpgradeAtSuspend() {
  if (suspendListener_) return;
  suspendListener_ = r_.engine.device().addSystemListener([this](engine::SystemEvent event) {
    if (event != engine::SystemEvent::Suspend) return;
    // The offer is made once: the listener leaves at the first suspend, and its cleared id lets
    // offerUpgradeAtSuspend() register anew.
    r_.engine.device().removeSystemListener(suspendListener_);
    suspendListener_ = 0;
    platform::LocalNotifications& notifications = r_.platform->notifications;
    if (!notificationListener_) {
      notificationListener_ = notifications.addListener(
          [this](const platform::LocalNotification& notification) { return handleNotification(notification); });
    }
    // Must come before schedule(), or it would cancel the new notification too.
    notifications.cancelAll();
    platform::LocalNotification notification;
    notification.alert = kMinorText;
    notification.badge = 1;
    // handleNotification() reads the address back from this field, possibly in a later run of the
    // app.
    notification.custom.set("url", storePage_);
    notifications.schedule(1, std::move(notification));
  });
}

// Serves both the launch path in check() and the listener. False means the notification is not one
// of ours and nothing was changed.
bool VersionControl::handleNotification(const platform::LocalNotification& notification) {
  const engine::Value& url = notification.custom["url"];
  if (notification.type != "local" || !url.isText()) return false;
  platform::LocalNotifications& notifications = r_.platform->notifications;
  if (notificationListener_) {
    notifications.removeListener(notificationListener_);
    notificationListener_ = 0;
  }
  notifications.cancelAll();
  notifications.setBadge(0);
  openStorePage(url.asText());
  return true;
}

void VersionControl::openStorePage(const std::string& url) {
  // Tested here as well, because an address taken from a notification has not passed through
  // answered().
  if (!isStorePage(url)) {
    log("Not opening " + engine::redactedUrl(url) + ": not an https address on the store's host.");
    return;
  }
  r_.engine.native().openUrl(url);
}

}  // namespace game
