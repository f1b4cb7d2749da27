#pragma once
// The missions: three of the eleven are active at a time, one per slot of the mission record
// `Miss`. Every credited normal run advances them: accumulating missions add the run's figure to
// their stored progress, single-run missions compare the run's figure with their target. A
// mission that reaches its target pays its reward, leaves its slot to another drawn at random,
// and is renewed with a new target and reward for the next time it is drawn.
//
// Everything here works on the records' fields alone, so the results screen can settle a run's
// missions the moment it credits the run and only animate them afterwards.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/Value.hpp"
#include "game/shell/GameInformation.hpp"

namespace game::missions {

/// Mission ids run from 1 to this.
constexpr int kMissionCount = 11;
/// Slots run from 1 to this.
constexpr int kSlotCount = 3;

/// The run's figure that a mission measures: the score (1, 4), the coin count with its tenths
/// (2, 5), obstacles destroyed (3, 6), head-start dashes bought (7), power-ups taken (8, 9) or
/// metres (10, 11). Nothing for an id outside 1 to 11.
std::optional<double> runFigure(int missionId, const run::GameInformation& run);

/// A renewed target or reward made whole by its unrounded size: above 99 to the nearest 100,
/// above 9 to the nearest 10, else to the nearest whole number; halves go up.
double roundRenewal(double value);

struct Renewal {
  double target = 0;
  double reward = 0;
};

/// The renewal formula with the mission's eight coefficients c1..c8 (missing ones count 0):
/// target c1 - c2 cos(c3 n) + c4 and reward c5 - c6 cos(c7 n) + c8, each rounded. A target
/// below 1 would be a mission complete before any run, so it becomes 1; a reward below 0 would
/// take coins away, so it becomes 0.
Renewal renewalFor(const engine::Value& coefficients, double n);

/// The mission id held by a slot, when it names one of the eleven missions.
std::optional<int> slotMission(const engine::Value& miss, int slot);

/// The achievement that a renewal number unlocks: the identifier table at the position of the
/// last entry of the milestone list `num` equal to it.
std::optional<engine::Value> milestoneFor(const engine::Value& milestones, double renewalNumber);

/// What one slot's mission did on a credited run.
struct SlotOutcome {
  int slot = 0;
  int missionId = 0;
  /// The mission record before this run, as the row first shows it.
  engine::Value before;
  /// Accumulating missions: the progress after this run (capped at the target).
  std::optional<double> progress;
  bool completed = false;
  /// Completed: the mission drawn for the slot and the reward paid.
  int nextMissionId = 0;
  double reward = 0;
  /// Completed: the renewal number stored on the mission and the achievement it reaches.
  double renewalNumber = 0;
  std::optional<engine::Value> achievement;
};

/// Draws a whole number from 1 to m, uniformly.
using Draw = std::function<long long(long long m)>;

/// Mends the slots of a damaged record, as a completion would refill them: a slot that repeats
/// an earlier slot's mission or holds no usable mission takes one drawn at random among the
/// usable missions in no slot. Returns the slots refilled (none when the record was sound, or
/// when no mission is left to draw).
std::vector<int> repairSlots(engine::Value& miss, const Draw& draw);

/// Advances the three slots for one credited run and settles every completion at once, slots 1
/// to 3 in order: progress, the completion test, the reward into `gameData.coin`, the count
/// `gameData.totalComplete`, the slot's new mission (never one in a slot at the moment of the
/// draw), the renewal and the milestone. A slot without a usable mission is skipped and named
/// in `problems`.
std::vector<SlotOutcome> advanceMissions(engine::Value& miss, engine::Value& gameData, const run::GameInformation& run,
                                         const Draw& draw, std::vector<std::string>* problems = nullptr);

}  // namespace game::missions
