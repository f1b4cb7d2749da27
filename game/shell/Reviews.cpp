/*
 * Counts result screens in a small database and decides from that count when to ask the player for
 * a rating. After init has set the schedule and ids, each run retries a store that is not open,
 * reads the state, decides, writes the new count, and then either asks or calls the callback. The
 * answer arrives later in answered, which rewrites flag and time and so steers the next run. While
 * db_ is null, state and store work on meanwhile_ instead.
 */
#include "game/shell/Reviews.hpp"

#include <cmath>

#include "engine/Engine.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/ServiceParams.hpp"
#include "game/shell/StoreFile.hpp"
#include "game/shell/platform/Platform.hpp"

namespace game {

namespace {

constexpr const char* kTag = "[Reviews]";

// Falls back to 1 because run divides by these values, so zero must not get through; the upper
// bound keeps the cast within int. Thus 7 stays 7, while 0 and 2.5 become 1.
int positiveWhole(const engine::Value& value) {
  if (!value.isNumber()) return 1;
  const double n = value.asNumber();
  return n > 0 && std::floor(n) == n && n <= 1e9 ? static_cast<int>(n) : 1;
}

std::string idText(const engine::Value& id) { return id.isNil() ? "nil" : id.toString(); }

}  // namespace

Reviews::Reviews(Registry& r) : r_(r) { open(false); }

Reviews::~Reviews() = default;

bool Reviews::open(bool quietly) {
  std::string why;
  db_ = openStore(r_.engine, kTag, kDatabase, {"reviews", {"name", "flag", "time", "count"}}, &why);
  if (!db_) {
    // Retries from run stay silent, or a lasting failure would add this line at each counted
    // screen.
    if (!quietly) {
      r_.engine.log().line(std::string(kTag) + " cannot use " + kDatabase + " now (" + why +
                           "); it is left as it is, and the prompt counts in memory until it can be used");
    }
    return false;
  }
  // On every launch after the first both fail: the table and the row are there already.
  db_->run("CREATE TABLE reviews (name text PRIMARY KEY, flag, time, count);");
  // The primary key rejects a second 'review' row, which keeps the saved count and answer from
  // being reset to zero.
  db_->run("INSERT INTO reviews VALUES ('review', 0, 0, 0);");
  return true;
}

// A store that could not be opened (a full disk, a folder made read-only) is tried again at each
// counted screen. Once it opens, it takes what happened meanwhile: the screens counted, and an
// answer given.
void Reviews::tryStoreAgain() {
  if (db_ || !open(true)) return;
  // With db_ set, this reads the saved row and the store calls below write to it. A saved count of
  // 12 and 3 screens counted meanwhile give 15.
  const State stored = state();
  if (meanwhile_.count > 0) store("count", stored.count + meanwhile_.count);
  if (answeredMeanwhile_) {
    store("flag", meanwhile_.flag);
    store("time", meanwhile_.time);
  }
  meanwhile_ = {};
  answeredMeanwhile_ = false;
  r_.engine.log().line(std::string(kTag) + " " + kDatabase + " can be used again");
}

Reviews::State Reviews::state() const {
  State state;
  if (!db_) return meanwhile_;
  engine::QueryResult row = db_->run("SELECT flag, time, count FROM reviews WHERE name = 'review'");
  if (!row || row.rows.empty()) return state;
  state.flag = row.rows[0][0].asNumber();
  state.time = row.rows[0][1].asNumber();
  state.count = row.rows[0][2].asNumber();
  return state;
}

void Reviews::store(const char* column, const engine::Value& value) {
  if (!db_) {
    const std::string name = column;
    double& kept = name == "flag" ? meanwhile_.flag : name == "time" ? meanwhile_.time : meanwhile_.count;
    kept = value.asNumber();
    // Only an answer writes flag or time, so either one marks that there is an answer to carry
    // over; a count alone leaves the saved flag untouched.
    answeredMeanwhile_ = answeredMeanwhile_ || name != "count";
    return;
  }
  // One fixed statement per column: the column is never spliced in from outside.
  const std::string sql = std::string("UPDATE reviews SET ") + column + " = ? WHERE name = 'review'";
  engine::QueryResult result = db_->run(sql, {value});
  if (!result) r_.engine.log().line(std::string(kTag) + " cannot store " + column + ": " + result.error);
}

bool Reviews::init(const engine::Value& first, const engine::Value& interval, const engine::Value& remindDays,
                   const engine::Value& appleId, const engine::Value& nookEan) {
  first_ = positiveWhole(first);
  interval_ = positiveWhole(interval);
  remindDays_ = positiveWhole(remindDays);
  appleId_ = idText(appleId);
  nookEan_ = idText(nookEan);
  return available("init");
}

bool Reviews::available(const char* place) const {
  const std::string prefix = std::string(kTag) + "[" + place + "] Disabled. ";
  const char* reason = nullptr;
  bool unavailable = false;
  if (r_.RE.isIOS) {
    if (appleId_ == "nil" || appleId_.empty()) reason = "Apple";
  } else {
    if (r_.RE.isNook && (nookEan_ == "nil" || nookEan_.empty())) reason = "Nook";
    if (!r_.platform->storeRating.canShowPopup()) {
      r_.engine.log().line(prefix + "Can not show popup for rateApp!");
      unavailable = true;
    }
    if (r_.RE.isChina) unavailable = true;
  }
  if (reason) r_.engine.log().line(prefix + "Invalid " + reason + " ID!");
  return !reason && !unavailable;
}

void Reviews::run(std::function<void()> callback) {
  callback_ = std::move(callback);
  tryStoreAgain();
  const State now = state();
  bool due = false;
  if (now.flag == -1) {
    const double elapsed = static_cast<double>(r_.engine.services().clock().epochSeconds()) - now.time;
    due = elapsed / (remindDays_ * 86400.0) >= 1;
  } else if (now.flag == 0) {
    // k is this screen's distance from the first prompt. With first_ 3 and interval_ 5, a stored
    // count of 2 gives 0 and asks on the third screen, and 7 gives 5 and asks on the eighth; a
    // negative k is never due.
    const double k = now.count + 1 - first_;
    due = k == 0 || (k > 0 && std::fmod(k, interval_) == 0);
  }
  // The availability check writes log lines, so it runs only when a prompt is due.
  const bool asking = due && available("show");
  store("count", now.count + 1);
  if (asking) {
    ask();
  } else if (callback_) {
    callback_();
  }
}

void Reviews::ask() {
  r_.engine.native().showAlert("", "Do you want to rate this game now?", {"Yes", "Skip this time", "Remind me later."},
                               [this](int button) { answered(button); });
}

void Reviews::answered(int button) {
  // The copy lets the thank-you alert's handler call this callback even if another run has
  // replaced callback_ by then.
  std::function<void()> callback = callback_;
  if (button == 1) {
    store("flag", 1);
    store("time", 0);
    if (r_.RE.isIOS) {
      const std::optional<std::string> page = ServiceParams(r_.engine.services().settings()).reviewPage(appleId_);
      if (page)
        r_.engine.native().openUrl(*page);
      else
        r_.engine.log().line(std::string(kTag) + " no review page for this app id");
    } else {
      r_.platform->storeRating.rateApp(appleId_, nookEan_, r_.RE.targetAppStore.value_or(""));
    }
    r_.engine.native().showAlert("", "Thanks for your rating!", {"OK"}, [callback](int) {
      if (callback) callback();
    });
    return;
  }
  if (button == 2) {
    store("flag", 0);
    store("time", 0);
  } else {
    store("flag", -1);
    store("time", static_cast<double>(r_.engine.services().clock().epochSeconds()));
  }
  if (callback) callback();
}

}  // namespace game
