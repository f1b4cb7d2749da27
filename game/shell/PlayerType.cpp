#include "game/shell/PlayerType.hpp"

namespace game::run {
namespace {

using engine::Value;

// Reads a number, noting the first field that is not one.
struct NumberReader {
  std::string* problem;

  double read(const Value& value, const std::string& what) {
    if (value.isNumber()) return value.asNumber();
    if (problem && problem->empty()) *problem = what + " is not a number; 0 is used";
    return 0;
  }
};

}  // namespace

PlayerType PlayerType::ofCharacter(const Value& fingure, int figure, std::string* problem) {
  if (problem) problem->clear();
  NumberReader numbers{problem};
  const Value& base = fingure.get("firstplayer");
  const Value& character = fingure.get("player").get(figure);
  if (!character.isTable() && problem) {
    *problem = "Fingure has no character " + std::to_string(figure);
  }
  const Value& equipment = character.get("equipment");
  const Value& skill = character.get("skill");
  const std::string name = "Fingure.player[" + std::to_string(figure) + "]";
  auto e = [&](int slot) {
    return numbers.read(equipment.get(slot), name + ".equipment[" + std::to_string(slot) + "]");
  };
  auto k = [&](int slot) { return numbers.read(skill.get(slot), name + ".skill[" + std::to_string(slot) + "]"); };
  auto f = [&](const char* field) {
    return numbers.read(base.get(field), std::string("Fingure.firstplayer.") + field);
  };

  // Each of the first six skills adds a tenth of base plus bonus per level; the revive and
  // head-start skills take 5 % off their price factor per level and the distance skill adds
  // 5 % to the metres. Evaluated as written, in double precision, with no rounding: users
  // round only where their own formula says so.
  PlayerType t;
  t.magnet = (f("magnettime") + e(1)) * (1 + 0.1 * k(1));
  t.double_ = (f("doubletime") + e(2)) * (1 + 0.1 * k(2));
  t.shield = (f("shieldtime") + e(3)) * (1 + 0.1 * k(3));
  t.showTime = (f("showTimetime") + e(4)) * (1 + 0.1 * k(4));
  t.recover_adv = (f("recover_adv") + e(5)) * (1 + 0.1 * k(5));
  t.gold = (f("gold") + e(6)) * (1 + 0.1 * k(6));
  t.revive = 1 - 0.05 * k(7);
  t.reviveequipment = e(7);
  t.fast = 1 + 0.05 * k(8);
  t.fastequipment = e(8);
  t.headstart = 1 - 0.05 * k(9);
  t.headstartequipment = e(9);
  return t;
}

PlayerType PlayerType::type(const Value& fingure, const Value& game, std::string* problem) {
  const Value& player = game.get("data").get("player");
  if (!player.isNumber()) {
    PlayerType t = ofCharacter(fingure, 1, problem);
    if (problem) *problem = "game.data.player is not a number; character 1 is used";
    return t;
  }
  return ofCharacter(fingure, static_cast<int>(player.asInt()), problem);
}

}  // namespace game::run
