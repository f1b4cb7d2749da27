/*
 * Settles the missions for a finished run on the stored records alone. For each slot the run's
 * figure is looked up by mission id, added to the stored progress or used as it is, and tested
 * against the target. A completed mission hands its slot to a drawn one, pays, and is rewritten
 * with a new target and reward, so the outcome returned for the slot is what tells a screen what
 * happened. Slots are settled in order and each sees the changes of those before it.
 */
#include "game/menus/Missions.hpp"

#include <cmath>
#include <set>

#include "game/shell/Wallet.hpp"

namespace game::missions {
namespace {

// These ids must stay the ones for which runFigure returns the coin count, the only figure with a
// decimal.
bool isCoinMission(int id) { return id == 2 || id == 5; }

// Coin counts keep their tenths: adding them as decimal fractions would drift (0.1 + 0.2), so
// the sum is made in whole tenths.
double addFigure(int id, double stored, double figure) {
  if (!isCoinMission(id)) return stored + figure;
  // For 0.1 and 0.2 this adds 1 and 2 tenths and returns 3 / 10, so a target of 0.3 is met
  // exactly.
  return static_cast<double>(std::llround(stored * 10) + std::llround(figure * 10)) / 10;
}

// Without a numeric target there is nothing to complete, so such a record counts as no mission.
// The pointer leads into the record passed in.
const engine::Value* usableMission(const engine::Value& miss, int id) {
  const engine::Value& mission = miss.get("mission").get(id);
  if (!mission.isTable() || !mission.get("lastNum").isNumber()) return nullptr;
  return &mission;
}

std::string slotText(int slot) { return "slot " + std::to_string(slot); }

}  // namespace

std::optional<double> runFigure(int missionId, const run::GameInformation& run) {
  switch (missionId) {
    case 1:
    case 4: return static_cast<double>(2 * run.runAll + run.textTenths);
    case 2:
    case 5: return run.textNum();
    case 3:
    case 6: return run.killed;
    case 7: return run.headstartNum;
    case 8:
    case 9: return run.prp;
    case 10:
    case 11: return static_cast<double>(run.runAll);
    default: return std::nullopt;
  }
}

double roundRenewal(double value) {
  // The unit comes from the value before rounding: 99 still uses 10 and becomes 100, 250 uses 100
  // and becomes 300, and 14 uses 10 and becomes 10.
  const double unit = value > 99 ? 100 : value > 9 ? 10 : 1;
  return std::floor(value / unit + 0.5) * unit;
}

Renewal renewalFor(const engine::Value& coefficients, double n) {
  auto c = [&](int i) { return coefficients.get(i).asNumber(); };
  Renewal renewal;
  // With c1 = 50, c2 = 20, c3 = 0 and c4 = 5 the cosine is 1, the raw target 35, and the rounded
  // one 40. The lower limit is applied after the rounding, which can itself give 0.
  renewal.target = std::max(1.0, roundRenewal(c(1) - c(2) * std::cos(c(3) * n) + c(4)));
  renewal.reward = std::max(0.0, roundRenewal(c(5) - c(6) * std::cos(c(7) * n) + c(8)));
  return renewal;
}

std::optional<int> slotMission(const engine::Value& miss, int slot) {
  const engine::Value& id = miss.get("missionNum").get(slot).get("chooseid");
  if (!id.isNumber()) return std::nullopt;
  const double n = id.asNumber();
  // Tested before the cast, which would otherwise turn 2.5 into mission 2.
  if (n != std::floor(n) || n < 1 || n > kMissionCount) return std::nullopt;
  return static_cast<int>(n);
}

std::optional<engine::Value> milestoneFor(const engine::Value& milestones, double renewalNumber) {
  const engine::Value& nums = milestones.get("num");
  const engine::Value& ids = milestones.get("id");
  std::optional<engine::Value> found;
  for (size_t i = 1; i <= nums.length(); ++i) {
    const engine::Value& num = nums.get(static_cast<int>(i));
    // Entry i of one list belongs to entry i of the other. The loop runs on after a match so that
    // a later one replaces it, but a match without an identifier table replaces nothing.
    if (num.isNumber() && num.asNumber() == renewalNumber && ids.get(static_cast<int>(i)).isTable()) {
      found = ids.get(static_cast<int>(i));
    }
  }
  return found;
}

std::vector<int> repairSlots(engine::Value& miss, const Draw& draw) {
  std::set<int> held;
  std::vector<int> broken;
  // All slots are examined before any is refilled, so a draw for an early slot cannot take the
  // mission of a sound later one. Slots holding 5, 5 and 3 leave only slot 2 broken, with 5 and 3
  // held.
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const std::optional<int> id = slotMission(miss, slot);
    if (id && usableMission(miss, *id) && held.insert(*id).second) continue;
    broken.push_back(slot);
  }
  std::vector<int> repaired;
  for (int slot : broken) {
    bool anyLeft = false;
    for (int id = 1; id <= kMissionCount && !anyLeft; ++id) anyLeft = !held.count(id) && usableMission(miss, id);
    // The loop below draws until it hits a free usable mission, so it could not end if there were
    // none.
    if (!anyLeft) break;
    long long next = draw(kMissionCount);
    while (next < 1 || next > kMissionCount || held.count(static_cast<int>(next)) ||
           !usableMission(miss, static_cast<int>(next))) {
      next = draw(kMissionCount);
    }
    miss.at("missionNum").at(slot).set("chooseid", static_cast<double>(next));
    held.insert(static_cast<int>(next));
    repaired.push_back(slot);
  }
  return repaired;
}

std::vector<SlotOutcome> advanceMissions(engine::Value& miss, engine::Value& gameData, const run::GameInformation& run,
                                         const Draw& draw, std::vector<std::string>* problems) {
  auto problem = [&](std::string text) {
    if (problems) problems->push_back(std::move(text));
  };
  std::vector<SlotOutcome> outcomes;
  std::set<int> seen;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const std::optional<int> id = slotMission(miss, slot);
    if (!id) {
      problem(slotText(slot) + " holds no known mission (" +
              miss.get("missionNum").get(slot).get("chooseid").toString() + ")");
      continue;
    }
    // A mission in two slots would otherwise gain the same run's figure twice.
    if (!seen.insert(*id).second) {
      problem(slotText(slot) + " repeats mission " + std::to_string(*id));
      continue;
    }
    const engine::Value* stored = usableMission(miss, *id);
    if (!stored) {
      problem("mission " + std::to_string(*id) + " has no target");
      continue;
    }
    SlotOutcome out;
    out.slot = slot;
    out.missionId = *id;
    // Has to be taken before the progress and renewal are written to the mission.
    out.before = *stored;
    engine::Value& mission = miss.at("mission").at(*id);
    const double target = mission.get("lastNum").asNumber();
    const double figure = runFigure(*id, run).value_or(0);

    double value = figure;
    if (mission.get("isAccumulate").truthy()) {
      // With a target of 500, 450 stored and 120 from the run, the progress stops at 500 and the
      // mission is complete. The 70 left over are not carried into the renewed mission, which
      // starts at 0.
      value = std::min(target, addFigure(*id, mission.get("nowValue").asNumber(), figure));
      mission.set("nowValue", value);
      out.progress = value;
    }
    if (target > value) {
      outcomes.push_back(std::move(out));
      continue;
    }

    // Complete: a mission not in any slot now takes this one, which pays and is renewed.
    std::set<int> held;
    // The finished mission is still in its slot here, so it cannot be drawn to follow itself. The
    // set is made anew for each completion: a mission finished in slot 1 has left its slot by then
    // and may be drawn for slot 2 or 3 in the same run.
    for (int s = 1; s <= kSlotCount; ++s) {
      if (std::optional<int> h = slotMission(miss, s)) held.insert(*h);
    }
    long long next = draw(kMissionCount);
    while (held.count(static_cast<int>(next)) > 0 || next < 1 || next > kMissionCount) next = draw(kMissionCount);
    miss.at("missionNum").at(slot).set("chooseid", static_cast<double>(next));
    out.nextMissionId = static_cast<int>(next);

    // Read before the renewal below overwrites it, so the player gets the old reward.
    out.reward = mission.get("coin").asNumber();
    Wallet(gameData).credit(out.reward);
    const double totalComplete = gameData.get("totalComplete").asNumber() + 1;
    gameData.set("totalComplete", totalComplete);

    // One more than the completions over all missions, not over this one: the fourth completion of
    // any kind gives 5. The mission's own field of the same name stores this number, while the
    // game record keeps the 4.
    out.renewalNumber = totalComplete + 1;
    const Renewal renewal = renewalFor(miss.get("updateCoin").get(*id), out.renewalNumber);
    mission.set("nowValue", 0);
    mission.set("lastNum", renewal.target);
    mission.set("totalComplete", out.renewalNumber);
    mission.set("coin", renewal.reward);
    out.achievement = milestoneFor(miss.get("gemeCeneter").get(*id), out.renewalNumber);
    out.completed = true;
    outcomes.push_back(std::move(out));
  }
  return outcomes;
}

}  // namespace game::missions
