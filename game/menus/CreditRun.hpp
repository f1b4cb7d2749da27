#pragma once
// `creditRun`, the one procedure that credits a finished run to the game record: the run
// results, the challenge result and the race result all apply it. It counts the finished run,
// adds the run's silver (ten make a coin) and whole coins, keeps the best score and the sum of
// all scores, and submits both leaderboards when the player is signed in.
//
// It does not save: a result screen saves the records once everything it credits is in.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/storage/Value.hpp"
#include "game/shell/GameInformation.hpp"

namespace game {

class Registry;

/// The figures a result screen shows for a run, all computed from `textNum` and `runAll`.
struct RunFigures {
  /// Metres flown.
  int64_t metres = 0;
  /// Whole coins W: the whole part of the coin count.
  int64_t wholeCoins = 0;
  /// Silver pieces S: the first decimal of the coin count, 0 to 9.
  int silverPieces = 0;
  /// Two points a metre and one per tenth of the coin count.
  int64_t score = 0;
};

RunFigures runFigures(const run::GameInformation& run);

/// What crediting a run did.
struct RunCredit {
  RunFigures figures;
  /// The silver reached ten and one coin was carried.
  bool carried = false;
  /// The score beat the stored best (an equal score does not).
  bool newBest = false;
  /// `onceHightMeter` and `totalMeter` after the credit.
  double best = 0;
  double totalMeter = 0;
};

/// The two leaderboards by their names in the service settings (`GameService.leaderboards`),
/// which hold each one's identifier table: the best single-run score and the sum of all scores.
inline constexpr const char* kLeaderboardBestScore = "Leaderboard001";
inline constexpr const char* kLeaderboardTotalScore = "Leaderboard002";

/// Hands a score to the game service for a leaderboard named in the service settings.
using SubmitScore = std::function<void(const std::string& leaderboard, double value)>;

/// Puts a stored `silver` that is not a whole number from 0 to 9 right: every ten pieces become
/// a coin, a fraction of a piece and a count below 0 are dropped, and anything that is not a
/// number counts 0. True when it changed the record.
bool normaliseSilver(engine::Value& data);

/// Credits the run to the game record's `data`: `ads` + 1, `silver` + S with its carry, `coin`
/// + W (+ 1 carried), a new `onceHightMeter` when beaten, `totalMeter` + score; when signed in,
/// the sum of all scores and then the run's score go to their leaderboards.
RunCredit creditRun(engine::Value& data, const run::GameInformation& run, bool signedIn, const SubmitScore& submit);

/// The same on the registry's game record and run record, submitting through the game service.
RunCredit creditRun(Registry& r);

}  // namespace game
