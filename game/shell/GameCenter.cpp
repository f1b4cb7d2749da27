/*
 * Signs the player in to the platform's game service, sends it scores and achievements, and opens
 * its screens. On iOS and Google, init() must run first, because it sets the flags that request()
 * and show() test. The sign-in callbacks set r_.isLoggedToGC; request() drops its work while that
 * is false, and show() starts a sign-in instead. Google sign-in runs in steps: consent question,
 * connection, login. Amazon skips the flags and the consent, and works without init().
 */
#include "game/shell/GameCenter.hpp"

#include "engine/Engine.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/platform/Platform.hpp"

namespace game {

namespace {
constexpr const char* kTag = "[gameCenter]: ";

const char* kindTitle(std::string_view kind) {
  if (kind == "achievements") return "service_achievements";
  if (kind == "friendRequest") return "service_friends";
  return "service_leaderboards";
}
}  // namespace

// r.Stashling must exist before this is built. The "GPGS" record keeps two marks: "isInited", that
// the first start has been handled, and "GGC", that the player said yes. The login itself is not
// kept, so the flag starts false.
GameCenter::GameCenter(Registry& r) : r_(r), consent_(r.Stashling->create("GPGS").record) { r_.isLoggedToGC = false; }

// The question's callback holds `this`, so an alert still open must go before the object does.
GameCenter::~GameCenter() { r_.engine.native().cancelAlert(question_); }

// `ids` lists one identifier per service, counted from 1: iOS, Google, Amazon. With {"a", "b",
// "c"} a Google build gets "b". Another platform, or an entry that is empty or not text, gives
// nothing.
std::optional<std::string> GameCenter::identifierFor(const RE& re, const engine::Value& ids) {
  int position = 0;
  if (re.isIOS)
    position = 1;
  else if (re.isGoogle)
    position = 2;
  else if (re.isAmazon)
    position = 3;
  if (position == 0) return std::nullopt;
  const engine::Value& id = ids.get(position);
  if (!id.isText() || id.asText().empty()) return std::nullopt;
  return id.asText();
}

void GameCenter::init(const engine::Value& gc, const engine::Value& google) {
  gameCenterEnabled_ = gc == engine::Value(true);
  googleEnabled_ = google == engine::Value(true);
  if (r_.RE.isIOS) {
    if (gameCenterEnabled_) signInToGameCenter();
  } else if (r_.RE.isGoogle && googleEnabled_) {
    // The mark is saved before the question appears, so start-up asks only once, whatever the
    // answer. Later starts sign in only when "GGC" is set; otherwise the question waits for
    // show().
    if (!consent_.get("isInited").truthy()) {
      consent_.set("isInited", true);
      consent_.save();
      signInToGoogle();
    } else if (consent_.get("GGC").truthy()) {
      signInToGoogle();
    }
  }
}

bool GameCenter::serviceEnabled() const {
  return (r_.RE.isIOS && gameCenterEnabled_) || (r_.RE.isGoogle && googleEnabled_);
}

void GameCenter::failed(const char* message) { r_.engine.native().showAlert("Error", message, {"OK"}); }

void GameCenter::signInToGameCenter() {
  r_.platform->gameService.init("gamecenter", [this](const platform::PlatformEvent& event) {
    // The absence of an error is not enough: the login counts only when the event carries a player
    // id as text.
    if (!event.isError && event.data["playerID"].isText()) {
      r_.isLoggedToGC = true;
      r_.engine.log().line(std::string(kTag) + "signed in to Game Center");
    } else {
      failed("Fail to login to Game Center.");
    }
  });
}

void GameCenter::signInToGoogle() {
  if (consent_.get("GGC").truthy()) {
    connectToGoogle();
    return;
  }
  // Asking to show a screen again while the question is open must not stack a second alert.
  if (r_.engine.native().isOpen(question_)) return;
  question_ = r_.engine.native().showAlert(
      "", "Do you want to login to the Google Play Game Services for leaderboards and achievements?", {"Yes", "No"},
      [this](int button) {
        // The alert has been answered, so its handle is dropped before anything else; the
        // destructor then has no old one to cancel.
        question_ = {};
        // Button 1 is "Yes". Any other answer stores nothing, so the next show() asks again.
        if (button != 1) return;
        consent_.set("GGC", true);
        consent_.save();
        connectToGoogle();
      });
}

void GameCenter::connectToGoogle() {
  platform::LocalGameService& service = r_.platform->gameService;
  // The login is requested inside the init callback because it needs a connection that succeeded.
  service.init("google", [this, &service](const platform::PlatformEvent& event) {
    if (event.isError) {
      failed("Fail to login to Google Play game services.");
      return;
    }
    r_.engine.log().line(std::string(kTag) + "connected to Google Play game services");
    engine::Value params = engine::Value::table();
    params.set("userInitiated", true);
    service.request("login", params, [this](const platform::PlatformEvent& answer) {
      // Only the answer's type and phase are logged: its other fields may carry the player's tokens.
      r_.engine.log().line("requestCallback(event)");
      if (!answer.type.empty()) r_.engine.log().line(".type [" + answer.type + "]");
      if (!answer.phase.empty()) r_.engine.log().line(".phase [" + answer.phase + "]");
      // Signed in only once the service has accepted the login.
      if (answer.isError) {
        failed("Fail to login to Google Play game services.");
      } else {
        r_.isLoggedToGC = true;
      }
    });
  });
}

void GameCenter::request(std::string_view kind, const engine::Value& ids, const engine::Value& value,
                         platform::PlatformListener listener) {
  const std::optional<std::string> id = identifierFor(r_.RE, ids);
  if (!id) return;
  // Amazon comes before the enabled and login checks, which do not apply to it. The listener is
  // not called on this path.
  if (r_.RE.isAmazon) {
    r_.platform->amazonCall.submitScore(*id, value.asNumber());
    return;
  }
  // A request made before the login is dropped, not queued, and its listener hears nothing.
  if (!serviceEnabled() || !r_.isLoggedToGC) return;
  engine::Value params = engine::Value::table();
  if (kind == "setHighScore") {
    engine::Value& score = params.at("localPlayerScore");
    score.set("category", *id);
    score.set("value", value);
  } else if (kind == "unlockAchievement") {
    engine::Value& achievement = params.at("achievement");
    achievement.set("identifier", *id);
    // Only iOS gets a percentage and the banner; on Google the identifier alone is sent.
    if (r_.RE.isIOS) {
      if (!value.isNil()) achievement.set("percentComplete", value);
      achievement.set("showsCompletionBanner", true);
    }
  } else {
    return;
  }
  r_.platform->gameService.request(std::string(kind), params, std::move(listener));
}

void GameCenter::show(std::string_view kind) {
  if (kind != "leaderboards" && kind != "achievements" && kind != "friendRequest") {
    r_.engine.log().line("error, unknown game center request.");
    return;
  }
  if (r_.RE.isAmazon) {
    // The leaderboards page opens for each accepted kind here, and the call's result becomes the
    // login flag.
    r_.isLoggedToGC = r_.platform->amazonCall.showGameCircle("leaderboards");
    if (!r_.isLoggedToGC) failed("Fail to login to Amazon Game Circle.");
    return;
  }
  if (!serviceEnabled()) {
    // No game service on this build: the desktop says so rather than leave the button dead.
    r_.platform->notice.notice(kindTitle(kind), "service_none");
    return;
  }
  // This call only starts the sign-in. The screen does not open once it succeeds, so the player
  // has to ask again.
  if (!r_.isLoggedToGC) {
    if (r_.RE.isIOS && gameCenterEnabled_)
      signInToGameCenter();
    else if (r_.RE.isGoogle && googleEnabled_)
      signInToGoogle();
    return;
  }
  r_.platform->gameService.show(std::string(kind));
}

}  // namespace game
