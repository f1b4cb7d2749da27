/*
 * Sells a character for coins. Each refusal is decided before anything is marked, and the spend
 * itself is the last test, so the ownership flag and the current character are written only once
 * the price is paid. The price reader doubles as the check that a price can be charged at all.
 */
#include "game/menus/CharacterUnlock.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "game/shell/Wallet.hpp"

namespace game {

namespace {

constexpr int kFirstAchievementCharacter = 2;
constexpr int kLastCharacter = 10;
// Character k has achievement k + 21, after the missions' ones.
constexpr int kAchievementOffset = 21;

}  // namespace

double unlockPrice(const engine::Value& fingure, int k) {
  const engine::Value& price = fingure.get("player").get(k).get("payMoney");
  // The finite test also stops NaN, which would slip past the test for below 0. A price of 0
  // passes.
  if (!price.isNumber() || !std::isfinite(price.asNumber()) || price.asNumber() < 0) return -1;
  return price.asNumber();
}

UnlockRefusal unlockCharacter(engine::Value& game, engine::Value& fingure, int k) {
  if (k < 1 || !fingure.get("player").get(k).isTable()) return UnlockRefusal::NoSuchCharacter;
  engine::Value& character = fingure.at("player").at(k);
  if (character.get("isPay").truthy()) return UnlockRefusal::AlreadyOwned;
  const double price = unlockPrice(fingure, k);
  if (price < 0) return UnlockRefusal::BadPrice;
  engine::Value& data = game.at("data");
  if (!Wallet(data).spend(price)) return UnlockRefusal::TooFewCoins;
  character.set("isPay", true);
  data.set("player", k);
  return UnlockRefusal::None;
}

std::string characterAchievementName(int k) {
  if (k < kFirstAchievementCharacter || k > kLastCharacter) return {};
  // Room for three digits and the terminator; the range test above keeps the number between 23 and
  // 31.
  char number[4];
  std::snprintf(number, sizeof number, "%03d", k + kAchievementOffset);
  return number;
}

}  // namespace game
