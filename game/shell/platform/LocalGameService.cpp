/*
 * Answers sign-in, score and achievement requests locally and keeps the results in a JSON file.
 * The constructor loads that file, and each accepted score or achievement writes it out whole
 * again through save(). init() sets signedIn_, which request() asks for before it stores a score
 * or achievement, whereas submitScore() goes straight to keepScore(). Listeners are told through
 * answer(), which defers them with later_; show() fills the panel from the two maps at the moment
 * it is called.
 */
#include "game/shell/platform/LocalGameService.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "engine/storage/FileSystem.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/shell/platform/CutSaveLeftover.hpp"

namespace game::platform {

namespace {
constexpr const char* kTag = "[game service] ";
}

LocalGameService::LocalGameService(engine::Engine& engine, engine::FileSystem& files, std::string documentsFolder,
                                   const PanelTexts& texts)
    : engine_(engine),
      files_(files),
      path_(engine::joinPath(documentsFolder, kFileName)),
      later_(engine),
      panel_(engine, texts) {
  // Needs path_ and files_, which the initializers have set by now.
  load();
}

void LocalGameService::init(const std::string& provider, PlatformListener listener) {
  PlatformEvent event;
  event.name = "init";
  event.type = provider;
  // A refusal leaves signedIn_ as it was, so a player signed in earlier still counts as such for
  // scores and achievements; "login" asks refuseSignIn_ as well.
  if (refuseSignIn_) {
    event.isError = true;
    event.errorMessage = "sign-in refused";
    engine_.log().line(std::string(kTag) + "sign-in refused (" + provider + ")");
  } else {
    signedIn_ = true;
    event.phase = "signedIn";
    event.data.set("playerID", "local-player");
    event.data.set("alias", "Pilot");
    engine_.log().line(std::string(kTag) + "signed in (" + provider + ")");
  }
  answer(std::move(listener), std::move(event));
}

void LocalGameService::request(const std::string& kind, const engine::Value& params, PlatformListener listener) {
  PlatformEvent event;
  event.name = "request";
  event.type = kind;
  // Ends the request with an error. It moves listener and event away, so a branch that calls it
  // has to return at once and must not reach the answer at the end.
  auto fail = [&](const std::string& why) {
    event.isError = true;
    event.errorMessage = why;
    engine_.log().line(std::string(kTag) + kind + " refused: " + why);
    answer(std::move(listener), std::move(event));
  };
  if (kind == "login") {
    if (refuseSignIn_ || !signedIn_) return fail("not signed in");
    event.phase = "loggedIn";
    engine_.log().line(std::string(kTag) + "login");
  } else if (kind == "setHighScore") {
    // Recorded before the checks, so refused requests are remembered too.
    lastRequest_ = params;
    const engine::Value& score = params["localPlayerScore"];
    const std::string& board = score["category"].asText();
    if (!signedIn_) return fail("not signed in");
    if (board.empty() || !score["value"].isNumber()) return fail("no leaderboard or no score");
    keepScore(board, score["value"].asNumber());
    event.phase = "submitted";
  } else if (kind == "unlockAchievement") {
    lastRequest_ = params;
    const engine::Value& achievement = params["achievement"];
    const std::string& id = achievement["identifier"].asText();
    if (!signedIn_) return fail("not signed in");
    if (id.empty()) return fail("no achievement");
    // A missing percentage counts as 100; one outside 0 to 100 is brought to the nearer end.
    const double percent = std::clamp(achievement["percentComplete"].asNumber(100), 0.0, 100.0);
    // Progress does not fall: a new entry starts at 0, and after 60 a report of 40 leaves 60.
    double& kept = achievements_[id];
    kept = std::max(kept, percent);
    engine_.log().line(std::string(kTag) + "achievement " + id + " at " + engine::formatNumber(kept) + "%");
    save();
    event.phase = "unlocked";
  } else {
    return fail("unknown request");
  }
  answer(std::move(listener), std::move(event));
}

void LocalGameService::submitScore(const std::string& leaderboard, double value) {
  if (leaderboard.empty()) return;
  keepScore(leaderboard, value);
}

void LocalGameService::keepScore(const std::string& leaderboard, double value) {
  auto it = scores_.find(leaderboard);
  // A first score is kept whatever its value, even a negative one; after that only a higher one
  // replaces it. After 500, a 300 is logged and the file rewritten, but 500 stays.
  if (it == scores_.end() || value > it->second) scores_[leaderboard] = value;
  engine_.log().line(std::string(kTag) + "score " + engine::formatNumber(value) + " for " + leaderboard);
  save();
}

void LocalGameService::show(const std::string& kind) {
  std::vector<ServicePanel::Row> rows;
  if (kind == "leaderboards") {
    for (const auto& [board, best] : scores_) rows.emplace_back(board, engine::formatNumber(best));
    panel_.open("service_leaderboards", rows, "service_no_scores");
  } else if (kind == "achievements") {
    for (const auto& [id, percent] : achievements_) rows.emplace_back(id, engine::formatNumber(percent) + "%");
    panel_.open("service_achievements", rows, "service_no_achievements");
  } else if (kind == "friendRequest") {
    panel_.open("service_friends", rows, "service_no_friends");
  } else {
    engine_.log().line(std::string(kTag) + "no screen " + kind);
    return;
  }
  engine_.log().line(std::string(kTag) + "showing " + kind);
}

std::optional<double> LocalGameService::bestScore(const std::string& leaderboard) const {
  auto it = scores_.find(leaderboard);
  if (it == scores_.end()) return std::nullopt;
  return it->second;
}

std::optional<double> LocalGameService::achievementPercent(const std::string& achievement) const {
  auto it = achievements_.find(achievement);
  if (it == achievements_.end()) return std::nullopt;
  return it->second;
}

void LocalGameService::answer(PlatformListener listener, PlatformEvent event) {
  if (!listener) return;
  later_.call([listener = std::move(listener), event = std::move(event)] { listener(event); });
}

void LocalGameService::load() {
  removeCutSaveLeftover(files_, engine_.log(), kTag, path_);
  if (!files_.exists(path_)) return;
  std::string why;
  auto text = files_.read(path_, &why);
  std::optional<engine::Value> root;
  if (text) root = engine::fromJson(*text, engine::JsonKeys::Typed, &why);
  // Reached when the read failed, the text did not parse, or it parsed to something other than a
  // table. The last may leave why empty, hence the fallback wording below. Only a successful read
  // gives text to copy aside.
  if (!root || !root->isTable()) {
    // Keep the unreadable file beside the new one so nothing is lost.
    if (text) files_.replaceAtomically(path_ + ".corrupt", *text);
    engine_.log().line(std::string(kTag) + kFileName + " unreadable (" + (why.empty() ? "not an object" : why) +
                       "), starting empty");
    return;
  }
  for (const auto& [key, value] : (*root)["scores"].entries()) {
    // Entries that are not numbers are passed over, and the next successful save() leaves them out
    // of the file.
    if (value.isNumber()) scores_[engine::keyText(key)] = value.asNumber();
  }
  for (const auto& [key, value] : (*root)["achievements"].entries()) {
    if (value.isNumber()) achievements_[engine::keyText(key)] = value.asNumber();
  }
}

void LocalGameService::save() {
  engine::Value root = engine::Value::table();
  engine::Value& scores = root.at("scores");
  scores = engine::Value::table();
  for (const auto& [board, best] : scores_) scores.set(board, best);
  // The scores are filled in before at() adds this second key, so the first reference is not used
  // once the root has grown.
  engine::Value& achievements = root.at("achievements");
  achievements = engine::Value::table();
  for (const auto& [id, percent] : achievements_) achievements.set(id, percent);
  std::string why;
  // JsonKeys::Typed matches the mode load() reads with. A failed write is only logged; the maps
  // keep their values, and the next save() writes them all again.
  if (!files_.replaceAtomically(path_, engine::toJson(root, {engine::JsonKeys::Typed, 2}), &why)) {
    engine_.log().line(std::string(kTag) + "cannot save " + kFileName + ": " + why);
  }
}

}  // namespace game::platform
