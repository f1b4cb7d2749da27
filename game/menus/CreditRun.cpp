/*
 * Turns a finished run into figures and writes them to the game record. The stored silver is put
 * in order first, because the later carry relies on it being below ten; coins, best score and
 * total follow, and the leaderboards get the values just computed. The registry overload only
 * supplies the records and the submitting function.
 */
#include "game/menus/CreditRun.hpp"

#include <cmath>

#include "engine/Engine.hpp"
#include "game/shell/MenuServices.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/ServiceParams.hpp"
#include "game/shell/Stashling.hpp"
#include "game/shell/Wallet.hpp"

namespace game {
namespace {

constexpr int kSilverPerCoin = 10;

}  // namespace

// A run of 120 metres with 3.4 coins gives 3 whole coins, 4 silver pieces and a score of 240 + 34
// = 274.
RunFigures runFigures(const run::GameInformation& run) {
  RunFigures f;
  f.metres = run.runAll;
  f.wholeCoins = run.wholeCoins();
  f.silverPieces = run.silverPieces();
  // floor(10 x textNum) is the count of tenths itself, which the run record keeps exactly.
  f.score = 2 * run.runAll + run.textTenths;
  return f;
}

bool normaliseSilver(engine::Value& data) {
  const engine::Value& stored = data.get("silver");
  double silver = stored.isNumber() && std::isfinite(stored.asNumber()) ? stored.asNumber() : 0;
  // A stored 27.5 becomes 27 here, then carries 2 coins and leaves 7 pieces.
  silver = silver < 0 ? 0 : std::floor(silver);
  const double carried = std::floor(silver / kSilverPerCoin);
  silver -= carried * kSilverPerCoin;
  // An unchanged count means nothing was carried either, so there is nothing to write. A missing
  // field is no number and goes on to be stored as 0.
  if (stored.isNumber() && stored.asNumber() == silver) return false;
  data.set("silver", silver);
  Wallet(data).credit(carried);
  return true;
}

RunCredit creditRun(engine::Value& data, const run::GameInformation& run, bool signedIn, const SubmitScore& submit) {
  RunCredit credit;
  credit.figures = runFigures(run);
  const RunFigures& f = credit.figures;
  normaliseSilver(data);

  data.set("ads", data.get("ads").asNumber() + 1);
  double silver = data.get("silver").asNumber() + f.silverPieces;
  // One carry is enough: at most 9 stored and 9 new pieces make 18. With 8 stored and 5 new, 13
  // becomes 3 pieces and a coin.
  if (silver >= kSilverPerCoin) {
    silver -= kSilverPerCoin;
    credit.carried = true;
  }
  data.set("silver", silver);
  Wallet(data).credit(static_cast<double>(f.wholeCoins) + (credit.carried ? 1 : 0));

  const double score = static_cast<double>(f.score);
  // Compared before the record is overwritten; the best read back below is then the new one if
  // this run beat it.
  credit.newBest = score > data.get("onceHightMeter").asNumber();
  if (credit.newBest) data.set("onceHightMeter", score);
  credit.best = data.get("onceHightMeter").asNumber();
  credit.totalMeter = data.get("totalMeter").asNumber() + score;
  data.set("totalMeter", credit.totalMeter);

  if (signedIn && submit) {
    submit(kLeaderboardTotalScore, credit.totalMeter);
    submit(kLeaderboardBestScore, score);
  }
  return credit;
}

RunCredit creditRun(Registry& r) {
  // Without a game record nothing is credited: the figures are filled in and the rest keeps its
  // defaults.
  if (!r.game) return RunCredit{runFigures(r.gameInformation)};
  return creditRun(
      (*r.game)["data"], r.gameInformation, r.isLoggedToGC, [&r](const std::string& leaderboard, double value) {
        const engine::Value ids = ServiceParams(r.engine.services().settings()).leaderboardIds(leaderboard);
        submitHighScore(r, ids, value);
      });
}

}  // namespace game
