#pragma once
// A local stand-in for the social network's client (Facebook): a login with permissions and
// requests to its graph ("me/feed"). It can be told to refuse logins or to fail requests, so
// the game's handling of both can be seen. Answers arrive on a later frame; the app id is never
// logged.
#include <string>
#include <vector>

#include "game/shell/platform/PlatformEvent.hpp"

namespace game::platform {

class SocialNetwork {
 public:
  explicit SocialNetwork(engine::Engine& engine);

  void setRefuseLogin(bool refuse) { refuseLogin_ = refuse; }
  void setFailRequests(bool fail) { failRequests_ = fail; }

  /// Answers with type "session" and phase "login", or phase "loginFailed" with an error.
  void login(const std::string& appId, const std::vector<std::string>& permissions, PlatformListener listener);
  /// Answers with type "request" and phase "completed", or an error.
  void request(const std::string& path, const std::string& method, const engine::Value& params,
               PlatformListener listener);
  /// Posts that went through (for tests).
  int posts() const { return posts_; }

 private:
  engine::Log& log_;
  Later later_;
  bool refuseLogin_ = false;
  bool failRequests_ = false;
  int posts_ = 0;
};

}  // namespace game::platform
