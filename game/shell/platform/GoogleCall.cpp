/*
 * Turns each call into a log line and, for some of them, a local reaction. line() writes the entry
 * first, with values rendered by argumentText(); callbacks and the listener given to phInit() are
 * then answered through later_, outside the call that asked for them. phInit() has to come before
 * phContentRequest(), which otherwise only logs.
 */
#include "game/shell/platform/GoogleCall.hpp"

#include "engine/Engine.hpp"
#include "engine/storage/ValueJson.hpp"

namespace game::platform {

// Text goes through toJson(), so it is quoted and escaped in the log, and the text "nil" stays
// distinct from a nil value, which is written bare.
std::string argumentText(const engine::Value& value) {
  switch (value.type()) {
    case engine::Value::Type::Nil: return "nil";
    case engine::Value::Type::Text:
    case engine::Value::Type::Table: return engine::toJson(value);
    default: return value.toString();
  }
}

GoogleCall::GoogleCall(engine::Engine& engine, const PanelTexts& texts)
    : log_(engine.log()), later_(engine), notice_(engine, texts) {}

void GoogleCall::line(const std::string& call, const std::string& arguments) {
  log_.line("googleCall." + call + "(" + arguments + ")");
}

void GoogleCall::answerLater(std::function<void()> callback) {
  // An empty callback is dropped here, since calling an empty std::function later would throw.
  if (callback) later_.call(std::move(callback));
}

void GoogleCall::adsInit(int interstitialCount) { line("adsInit", std::to_string(interstitialCount)); }

void GoogleCall::ads(const std::string& kind, std::optional<bool> on) {
  // An absent flag adds nothing: "banner" with true logs ads("banner", true), "video" without one
  // logs ads("video").
  line("ads", "\"" + kind + "\"" + (on ? (*on ? ", true" : ", false") : ""));
  if (kind == "moreapps") notice_.moreGames();
}

void GoogleCall::channelLogin(const engine::Value& a, const engine::Value& b, const engine::Value& c) {
  line("channelLogin", argumentText(a) + ", " + argumentText(b) + ", " + argumentText(c));
}

void GoogleCall::channelExitApp(std::function<void()> callback) {
  line("channelExitApp", "callback");
  answerLater(std::move(callback));
}

void GoogleCall::channelLogout(std::function<void()> callback) {
  line("channelLogout", "callback");
  answerLater(std::move(callback));
}

void GoogleCall::switchUser(std::function<void()> callback) {
  line("switchUser", "callback");
  answerLater(std::move(callback));
}

void GoogleCall::showTJOfferWall(const engine::Value& x) { line("showTJOfferWall", argumentText(x)); }

void GoogleCall::ShowTJVideo(const engine::Value& x) { line("ShowTJVideo", argumentText(x)); }

void GoogleCall::phInit(PlatformListener listener, const std::string& token, const std::string& secret) {
  // Replaces an earlier listener; an empty one turns the content answers off.
  playhavenListener_ = std::move(listener);
  line("phInit", std::string("listener, ") + (token.empty() || secret.empty() ? "no token" : "token and secret"));
}

void GoogleCall::phContentRequest(const std::string& placement, bool show) {
  line("phContentRequest", "\"" + placement + "\", " + (show ? "true" : "false"));
  if (!playhavenListener_) return;
  PlatformEvent event;
  event.name = "playhaven";
  event.type = "contentRequest";
  event.phase = "dismissed";
  // The event is copied into the callback because the local is gone when it runs. The listener is
  // looked at again then, so a phInit() in between decides who is told, or that nobody is.
  later_.call([this, event] {
    if (playhavenListener_) playhavenListener_(event);
  });
}

void GoogleCall::trackData(const std::string& event, const engine::Value& params) {
  line("trackData", "\"" + event + "\"" + (params.isNil() ? "" : ", " + argumentText(params)));
}

void GoogleCall::trackUserInfo(const std::string& json) { line("trackUserInfo", argumentText(json)); }

void GoogleCall::uploadUserInfo(const std::string& json) { line("uploadUserInfo", argumentText(json)); }

void GoogleCall::buoControl(const engine::Value& value) { line("buoControl", argumentText(value)); }

void GoogleCall::trackReward(const engine::Value& a, const engine::Value& b) {
  line("trackReward", argumentText(a) + ", " + argumentText(b));
}

void GoogleCall::trackMission(const engine::Value& mission, int state, const engine::Value& reason) {
  // A nil reason is left out together with its comma, so the entry ends after the state.
  line("trackMission",
       argumentText(mission) + ", " + std::to_string(state) + (reason.isNil() ? "" : ", " + argumentText(reason)));
}

void GoogleCall::shareCode(const engine::Value& code) { line("shareCode", argumentText(code)); }

}  // namespace game::platform
