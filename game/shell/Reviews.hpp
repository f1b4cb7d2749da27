#pragma once
// `Reviews`, the rating prompt: counts the result screens that credit a run and, from time to
// time, asks the player to rate the game in the store. Its state lives in "reviews.db" (table
// `reviews`, one row "review" with `flag`, `time` and `count`) so that counting and answers last
// across launches.
//
// `flag`: 0 counting, 1 the player agreed (never ask again), -1 "Remind me later." at `time`.
#include <functional>
#include <memory>
#include <string>

#include "engine/storage/Database.hpp"
#include "engine/storage/Value.hpp"

namespace game {

class Registry;

class Reviews {
 public:
  static constexpr const char* kDatabase = "reviews.db";

  /// Opens the database (creating its table and row on first use). A file that is not a
  /// database is kept aside as "reviews.db.corrupt" and a new one is started; one that cannot
  /// be used now (a full disk) is left as it is, and each counted screen tries it again.
  explicit Reviews(Registry& r);
  ~Reviews();

  /// first, interval and remindDays: a positive whole number is taken, anything else becomes 1.
  /// The ids become text ("nil" when missing). True when the prompt can show on this build.
  bool init(const engine::Value& first, const engine::Value& interval, const engine::Value& remindDays,
            const engine::Value& appleId, const engine::Value& nookEan = {});
  /// Counts one result screen and asks when the prompt is due; the callback runs when nothing is
  /// asked, or once the player has answered.
  void run(std::function<void()> callback = {});

  /// The row as stored (while the store cannot be used, what was counted and answered meanwhile).
  struct State {
    double flag = 0;
    double time = 0;
    double count = 0;
  };
  State state() const;

 private:
  bool available(const char* place) const;
  bool open(bool quietly);
  void tryStoreAgain();
  void store(const char* column, const engine::Value& value);
  void ask();
  void answered(int button);

  Registry& r_;
  std::unique_ptr<engine::Database> db_;
  int first_ = 1;
  int interval_ = 1;
  int remindDays_ = 1;
  std::string appleId_ = "nil";
  std::string nookEan_ = "nil";
  std::function<void()> callback_;
  /// The state while the store cannot be used: what was counted and answered meanwhile.
  State meanwhile_;
  bool answeredMeanwhile_ = false;
};

}  // namespace game
