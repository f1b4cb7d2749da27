// The shipped default records: complete, consistent with the frame names of the art, and giving
// playable numbers wherever the game computes with them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/storage/ValueJson.hpp"
#include "game/shell/Db.hpp"
#include "game/shell/PlayerType.hpp"

using engine::Value;

namespace {

Value shippedRecord(const std::string& name) {
  std::ifstream in(std::string(VELMIDASH_SOURCE_DIR) + "/assets/Data/" + name + ".json", std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  std::string error;
  auto value = engine::fromJson(out.str(), engine::JsonKeys::Typed, &error);
  EXPECT_TRUE(value) << name << ": " << error;
  return value ? *value : Value::table();
}

bool wholeNumberIn(const Value& v, double low, double high) {
  return v.isNumber() && v.asNumber() == std::floor(v.asNumber()) && v.asNumber() >= low && v.asNumber() <= high;
}

// The renewal of a completed mission: a formula value brought to a round figure by its size.
double roundFigure(double v) {
  double step = v > 99 ? 100 : (v > 9 ? 10 : 1);
  return std::floor(v / step + 0.5) * step;
}

}  // namespace

TEST(ShippedRecords, Game) {
  Value game = shippedRecord("Game");
  EXPECT_FALSE(game.has("tag"));
  EXPECT_FALSE(game.has("language"));  // decided at the first launch
  const Value& data = game["data"];
  for (const char* field : {"coin", "silver", "onceHightMeter", "totalMeter", "totalComplete", "ads", "allTimes",
                            "winTimes", "shareTimer"}) {
    EXPECT_TRUE(wholeNumberIn(data[field], 0, 1e9)) << field;
  }
  EXPECT_TRUE(wholeNumberIn(data["silver"], 0, 9));
  EXPECT_EQ(data["player"], Value(1));
  EXPECT_EQ(data["multiple"], Value(2));
  EXPECT_TRUE(data["isHelp"] == Value(0));      // a new player sees the tutorial
  EXPECT_TRUE(data["isAcceleOn"] == Value(1));  // touch steering: the desktop has no tilt
  EXPECT_TRUE(data["sensitivity"].isNumber() && std::fmod(data["sensitivity"].asNumber(), 20) == 0);
  EXPECT_FALSE(data.has("name"));

  const Value& tuning = game["game"];
  for (const char* field : {"speed", "maxspeed", "propeller", "fishspeed", "bigfishspeed", "delaymine",
                            "depthbombSpeed", "squareside", "triangleside", "warning"}) {
    EXPECT_GT(tuning[field].asNumber(), 0) << field;
  }
  EXPECT_LT(tuning["speed"].asNumber(), tuning["maxspeed"].asNumber());
  // The mine paths stay inside the 640-unit play band.
  EXPECT_LT(tuning["triangleside"].asNumber() * std::sin(M_PI / 3), 320);
  EXPECT_LT(tuning["squareside"].asNumber(), 320);
}

TEST(ShippedRecords, Missions) {
  Value miss = shippedRecord("Mission");
  const Value& missions = miss["mission"];
  ASSERT_EQ(missions.length(), 11u);
  for (int id = 1; id <= 11; ++id) {
    SCOPED_TRACE(id);
    const Value& m = missions[id];
    EXPECT_EQ(m["image"], Value("mission" + std::to_string(id)));
    EXPECT_TRUE(wholeNumberIn(m["lastNum"], 1, 1e7));
    EXPECT_TRUE(wholeNumberIn(m["coin"], 1, 1e5));
    EXPECT_EQ(m["nowValue"], Value(0));
    EXPECT_EQ(m["totalComplete"], Value(0));
    EXPECT_TRUE(m["isAccumulate"].isBool());

    // Every renewal, at any completion count, gives a positive target and reward.
    const Value& c = miss["updateCoin"][id];
    ASSERT_EQ(c.length(), 8u);
    for (int n = 1; n <= 2000; ++n) {
      double target = c[1].asNumber() - c[2].asNumber() * std::cos(c[3].asNumber() * n) + c[4].asNumber();
      double reward = c[5].asNumber() - c[6].asNumber() * std::cos(c[7].asNumber() * n) + c[8].asNumber();
      ASSERT_GE(roundFigure(target), 1) << "n " << n;
      ASSERT_GE(roundFigure(reward), 1) << "n " << n;
    }

    const Value& milestones = miss["gemeCeneter"][id];
    ASSERT_GT(milestones["num"].length(), 0u);
    ASSERT_EQ(milestones["num"].length(), milestones["id"].length());
    for (size_t k = 1; k <= milestones["id"].length(); ++k) {
      const Value& ids = milestones["id"][static_cast<int>(k)];
      const std::string number = ids[1].asText().substr(ids[1].asText().size() - 3);
      EXPECT_EQ(ids[1], Value("Velmidash.Achievement." + number));
      EXPECT_EQ(ids[2].asText().size(), 18u);
      EXPECT_EQ(ids[3], Value("Velmidash_Achievement_" + number));
      EXPECT_LT(std::stoi(number), 23);  // 23 and up belong to the characters
    }
  }
  // Both kinds of mission exist, and the three starting slots hold three different missions.
  std::set<bool> kinds;
  for (int id = 1; id <= 11; ++id) kinds.insert(missions[id]["isAccumulate"].asBool());
  EXPECT_EQ(kinds.size(), 2u);
  ASSERT_EQ(miss["missionNum"].length(), 3u);
  std::set<double> slots;
  for (int s = 1; s <= 3; ++s) {
    EXPECT_TRUE(wholeNumberIn(miss["missionNum"][s]["chooseid"], 1, 11));
    slots.insert(miss["missionNum"][s]["chooseid"].asNumber());
  }
  EXPECT_EQ(slots.size(), 3u);
}

TEST(ShippedRecords, CharactersAndSkills) {
  Value fingure = shippedRecord("Fingure");
  const Value& players = fingure["player"];
  ASSERT_EQ(players.length(), 8u);  // 9 and 10 are added by the set-up
  Value all = fingure;
  all.at("player").set(9, game::lateCharacter(9));
  all.at("player").set(10, game::lateCharacter(10));
  double lastPrice = -1;
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    const Value& p = all["player"][k];
    EXPECT_EQ(p["idImage"], Value("player" + std::to_string(k)));
    EXPECT_EQ(p["isPay"], Value(k == 1));
    EXPECT_GT(p["payMoney"].asNumber(), lastPrice);
    lastPrice = p["payMoney"].asNumber();
    ASSERT_EQ(p["equipment"].length(), 9u);
    ASSERT_EQ(p["skill"].length(), 9u);
    for (int slot = 1; slot <= 9; ++slot) EXPECT_TRUE(wholeNumberIn(p["skill"][slot], 0, 10));

    std::string problem;
    game::run::PlayerType type = game::run::PlayerType::ofCharacter(all, k, &problem);
    EXPECT_EQ(problem, "");
    EXPECT_GT(type.magnet, 0);
    EXPECT_GT(type.shield, 0);
    EXPECT_GE(type.recover_adv, 1);
    EXPECT_GT(type.gold, 0);
    EXPECT_LT(type.gold, 100);
    // A head-start dash never becomes free or a gain.
    EXPECT_GE(std::floor((300 + type.headstartequipment) * type.headstart), 1);
  }
  EXPECT_EQ(all["player"][1]["payMoney"], Value(0));
  EXPECT_LT(players[8]["payMoney"].asNumber(), 240000);

  ASSERT_EQ(fingure["skill"].length(), 9u);
  for (int slot = 1; slot <= 9; ++slot) {
    SCOPED_TRACE(slot);
    const Value& skill = fingure["skill"][slot];
    EXPECT_EQ(skill["imageTop"], Value("skill" + std::to_string(slot)));
    EXPECT_TRUE(skill["equipment"].isText());
    EXPECT_TRUE(skill["equipment1"].isText());
    const Value& prices = skill["skill_money"];
    ASSERT_EQ(prices.length(), 10u);
    for (int level = 1; level <= 10; ++level) {
      EXPECT_TRUE(wholeNumberIn(prices[level], 1, 1e6));
      if (level > 1) {
        EXPECT_GT(prices[level].asNumber(), prices[level - 1].asNumber());
      }
    }
  }
  const Value& base = fingure["firstplayer"];
  for (const char* field : {"life", "magnettime", "doubletime", "shieldtime", "showTimetime", "recover_adv", "gold"}) {
    EXPECT_GT(base[field].asNumber(), 0) << field;
  }
  // Hits cost two points: an even life lets a revive heal back to full.
  EXPECT_EQ(std::fmod(base["life"].asNumber(), 2), 0);
}
