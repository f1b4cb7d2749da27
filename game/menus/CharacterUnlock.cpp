#include "game/menus/CharacterUnlock.hpp"

#include <cmath>
#include <cstdio>
#include <string>

namespace game {

namespace {

constexpr int kFirstAchievementCharacter = 2;
constexpr int kLastCharacter = 10;
// Character k has achievement k + 21; Google Play's identifiers follow the missions' ones.
constexpr int kAchievementOffset = 21;
constexpr const char* kGoogleIds[] = {"CgkIui4bSoP_EAIQB7", "CgkIui4bSoP_EAIQB8", "CgkIui4bSoP_EAIQB9",
                                      "CgkIui4bSoP_EAIQCA", "CgkIui4bSoP_EAIQCB", "CgkIui4bSoP_EAIQCC",
                                      "CgkIui4bSoP_EAIQCD", "CgkIui4bSoP_EAIQCE", "CgkIui4bSoP_EAIQCF"};

}  // namespace

double unlockPrice(const engine::Value& fingure, int k) {
  const engine::Value& price = fingure.get("player").get(k).get("payMoney");
  if (!price.isNumber() || !std::isfinite(price.asNumber()) || price.asNumber() < 0) return -1;
  return price.asNumber();
}

UnlockRefusal unlockCharacter(engine::Value& game, engine::Value& fingure, int k) {
  if (k < 1 || !fingure.get("player").get(k).isTable()) return UnlockRefusal::NoSuchCharacter;
  engine::Value& character = fingure.at("player").at(k);
  if (character.get("isPay").truthy()) return UnlockRefusal::AlreadyOwned;
  const double price = unlockPrice(fingure, k);
  if (price < 0) return UnlockRefusal::BadPrice;
  const double coins = game.get("data").get("coin").asNumber();
  if (!(coins >= price)) return UnlockRefusal::TooFewCoins;
  engine::Value& data = game.at("data");
  data.set("coin", coins - price);
  character.set("isPay", true);
  data.set("player", k);
  return UnlockRefusal::None;
}

engine::Value characterAchievement(int k) {
  if (k < kFirstAchievementCharacter || k > kLastCharacter) return engine::Value::table();
  char number[4];
  std::snprintf(number, sizeof number, "%03d", k + kAchievementOffset);
  return engine::Value::array({std::string("Velmidash.Achievement.") + number, kGoogleIds[k - kFirstAchievementCharacter],
                               std::string("Velmidash_Achievement_") + number});
}

}  // namespace game
