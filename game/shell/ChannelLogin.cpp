/*
 * Hands account operations to the native side when viaChannel() holds, the one test that decides
 * every call. Otherwise exitApp and logout run their callback at once, so the caller's next step
 * still happens.
 */
#include "game/shell/ChannelLogin.hpp"

#include "engine/Engine.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/platform/Platform.hpp"

namespace game {

bool ChannelLogin::viaChannel() const {
  // An unset store reads as "", which differs from "chinaEmpty", so a Chinese Android build with
  // no store set still goes to the channel.
  return r_.RE.isChina && r_.RE.isAndroid && r_.RE.targetAppStore.value_or("") != "chinaEmpty";
}

void ChannelLogin::login(const engine::Value& a, const engine::Value& b, const engine::Value& c) {
  if (viaChannel()) r_.platform->googleCall.channelLogin(a, b, c);
}

void ChannelLogin::exitApp(std::function<void()> callback) {
  if (!viaChannel()) {
    if (callback) callback();
    return;
  }
  r_.engine.log().line("[ChannelLogin]: exitApp");
  r_.platform->googleCall.channelExitApp(std::move(callback));
}

void ChannelLogin::logout(std::function<void()> callback) {
  if (!viaChannel()) {
    if (callback) callback();
    return;
  }
  r_.engine.log().line("[ChannelLogin]: logout");
  r_.platform->googleCall.channelLogout(std::move(callback));
}

void ChannelLogin::switchUser(std::function<void()> callback) {
  // Without a channel the callback is dropped, not run, so no caller may wait on it.
  if (!viaChannel()) return;
  r_.engine.log().line("[ChannelLogin]: switchUser");
  r_.platform->googleCall.switchUser(std::move(callback));
}

}  // namespace game
