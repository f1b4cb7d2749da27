/*
 * Logs in to the social service and posts a store link to the player's feed. Both public
 * operations go through logIn(), which notes a successful login before passing the event on. For a
 * share, the daily gate is then checked, share() posts, and the gate is marked only from the
 * post's answer. The callbacks hold `this`, so the object must outlive any answer still due.
 */
#include "game/shell/FacebookLogin.hpp"

#include "engine/Engine.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/shell/IADS/AdsApi.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/ServiceParams.hpp"
#include "game/shell/platform/Platform.hpp"

namespace game {

namespace {
constexpr const char* kTag = "[FacebookLogin]: ";
}

std::string FacebookLogin::storePage() const {
  const ServiceParams params(r_.engine.services().settings());
  // Amazon is tested before Android, so a build with both flags set links to the Amazon page.
  if (r_.RE.isAmazon) return params.storePage(StorePage::Amazon);
  return params.storePage(r_.RE.isAndroid ? StorePage::Google : StorePage::Apple);
}

void FacebookLogin::logIn(std::function<void(const platform::PlatformEvent&)> then) {
  const std::string appId = ServiceParams(r_.engine.services().settings()).facebookAppId();
  r_.platform->social.login(appId, {"publish_stream"},
                            [this, then = std::move(then)](const platform::PlatformEvent& event) {
                              r_.engine.log().line(std::string(kTag) + "login answer " + platform::typeAndPhase(event));
                              // Set before `then` runs, so the continuation already sees it. A
                              // later failed answer does not clear it.
                              if (event.type == "session" && event.phase == "login" && !event.isError)
                                isloginfacebook_ = true;
                              then(event);
                            });
}

void FacebookLogin::sharefacebook(std::function<void()> onShared) {
  // A share logs in each time, even when isloginfacebook_ is already set.
  logIn([this, onShared = std::move(onShared)](const platform::PlatformEvent& event) {
    // A failed login ends here without an alert, and onShared does not run.
    if (event.type != "session" || event.phase != "login" || event.isError) return;
    // This comes before the gate check, so the ad is requested even when the day's share is used
    // up.
    if (r_.iAds) r_.iAds->InterstitialAds().show("click_share_on_facebook");
    if (!gate_.gettime()) {
      r_.engine.native().showAlert("", "Maximum 1 time a day", {"OK"});
      return;
    }
    share(onShared);
  });
}

void FacebookLogin::share(std::function<void()> onShared) {
  const std::string link = storePage();
  engine::Value action = engine::Value::table();
  action.set("name", "Brumwing");
  action.set("link", link);
  engine::Value message = engine::Value::table();
  message.set("name", "Brumwing");
  message.set("filename", "Icon.png");
  message.set("link", link);
  // The action travels as JSON text inside the message, not as a nested table.
  message.set("actions", engine::toJson(action));
  r_.platform->social.request("me/feed", "POST", message,
                              [this, onShared = std::move(onShared)](const platform::PlatformEvent& answer) {
                                if (answer.isError) {
                                  // Nothing was posted: no thanks, and the day's share stays open.
                                  r_.engine.log().line(std::string(kTag) + "the post failed; nothing shared");
                                  return;
                                }
                                if (onShared) onShared();
                                gate_.settime();
                                r_.engine.native().showAlert("", "Thank you for sharing!", {"OK"});
                              });
}

void FacebookLogin::loginfacebook(std::function<void()> onDone) {
  if (isloginfacebook_) {
    if (onDone) onDone();
    return;
  }
  // onDone runs on a failed answer too, so a caller that needs the login must check
  // isloginfacebook().
  logIn([onDone = std::move(onDone)](const platform::PlatformEvent&) {
    if (onDone) onDone();
  });
}

}  // namespace game
