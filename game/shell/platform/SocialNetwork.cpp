/*
 * Plays the network's answers to logins and requests. The outcome is decided and logged at the
 * call, from the two switches, and only its delivery waits for a later frame. Flipping a switch in
 * between therefore doesn't alter an answer under way.
 */
#include "game/shell/platform/SocialNetwork.hpp"

#include "engine/Engine.hpp"

namespace game::platform {

namespace {
constexpr const char* kTag = "[Facebook] ";
}

SocialNetwork::SocialNetwork(engine::Engine& engine) : log_(engine.log()), later_(engine) {}

void SocialNetwork::login(const std::string& appId, const std::vector<std::string>& permissions,
                          PlatformListener listener) {
  std::string asked;
  // The separator goes before every permission but the first: "a" and "b" give "a, b".
  for (const auto& permission : permissions) asked += (asked.empty() ? "" : ", ") + permission;
  PlatformEvent event;
  event.name = "fbconnect";
  event.type = "session";
  // An empty app id fails like a refused login, and the listener still hears of it.
  if (refuseLogin_ || appId.empty()) {
    event.phase = "loginFailed";
    event.isError = true;
    event.errorMessage = "login refused";
    log_.line(std::string(kTag) + "login refused (" + asked + ")");
  } else {
    event.phase = "login";
    event.data.set("token", "local-session-token");
    log_.line(std::string(kTag) + "login (" + asked + ")");
  }
  later_.call([listener = std::move(listener), event] {
    if (listener) listener(event);
  });
}

void SocialNetwork::request(const std::string& path, const std::string& method, const engine::Value& params,
                            PlatformListener listener) {
  PlatformEvent event;
  event.name = "fbconnect";
  event.type = "request";
  // A failed request leaves the phase empty, so listeners must look at isError.
  if (failRequests_) {
    event.isError = true;
    event.errorMessage = "request failed";
    log_.line(std::string(kTag) + method + " " + path + " failed");
  } else {
    event.phase = "completed";
    // Counted at the call, before the listener hears of it.
    if (method == "POST") ++posts_;
    log_.line(std::string(kTag) + method + " " + path + " \"" + params["name"].asText() + "\"");
  }
  later_.call([listener = std::move(listener), event] {
    if (listener) listener(event);
  });
}

}  // namespace game::platform
