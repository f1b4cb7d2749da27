#pragma once
// `Purchase/ChannelLogin`: the user accounts of the Chinese channel stores. On a Chinese build
// whose store is not "chinaEmpty" every operation is handed to the app's native side; on every
// other build login and switchUser do nothing, and exitApp and logout call back at once.
#include <functional>

#include "engine/storage/Value.hpp"

namespace game {

class Registry;

class ChannelLogin {
 public:
  explicit ChannelLogin(Registry& r) : r_(r) {}

  void login(const engine::Value& a, const engine::Value& b, const engine::Value& c);
  void exitApp(std::function<void()> callback);
  void logout(std::function<void()> callback);
  void switchUser(std::function<void()> callback);

 private:
  bool viaChannel() const;

  Registry& r_;
};

}  // namespace game
