#pragma once
// `Multiplayer`, the race module (`players`): the state of one race and the talk with the race
// channel. A lobby enters the channel, reads its recent results and picks three opponents from
// them (made-up rivals fill in when the channel holds too few); the run and the race result read
// the chosen ones from `nowGame`; the race result asks who won and publishes the player's own
// result for later races.
//
// Made when the race lobby is first entered and kept for the rest of the app's life. From then
// on it listens to suspend and exit: either hands the current lobby's `errorback` a fresh
// abandonment (see onSuspendOrExit).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ListenerList.hpp"
#include "engine/storage/Value.hpp"
#include "game/race/Opponent.hpp"
#include "game/shell/CheckedNumber.hpp"

namespace game {
class Registry;
namespace platform {
class MessagingClient;
}
namespace run {
struct RaceOpponent;
}
}  // namespace game

namespace game::race {

/// What a lobby hands `goin_in_lobby`. A missing callback is replaced by one that only logs.
struct LobbyParams {
  /// The service's publish key and subscribe key, in this order.
  std::vector<std::string> contect;
  /// An opponent joins (its record, which is also in `nowGame`).
  std::function<void(const OpponentRef&)> callback;
  /// The channel's history was read and the first pick made.
  std::function<void()> success;
  /// Time to start the race.
  std::function<void()> start;
  /// The connection was lost (or the app was suspended or is exiting).
  std::function<void()> errorback;
};

/// The player's own result, as the race result publishes it.
struct GameoverResult {
  /// The stored name; none publishes as "unknow".
  std::optional<std::string> name;
  double runMeters = 0;
  int playerNum = 1;
  int winTimes = 0;
  int allTimes = 0;
  std::optional<double> onceTimer;
  /// Hears the service's reply to the publication.
  std::function<void(const engine::Value& reply)> callback;
};

class Multiplayer {
 public:
  /// `publishChannel`: the one channel every race uses.
  static constexpr const char* publishChannel = "GlidewayRoom";
  /// How many of the channel's latest messages a lobby reads.
  static constexpr int kHistoryLimit = 80;
  /// Fewer results than this and made-up rivals are added, this many at a time.
  static constexpr size_t kFewestResults = 30;
  static constexpr size_t kRivalsAdded = 30;
  /// Rejected draws one pick allows before it gives up.
  static constexpr int kMostRejections = 50;
  static constexpr size_t kOpponents = 3;

  /// Registers the suspend and exit listener for the app's life.
  explicit Multiplayer(Registry& registry);
  ~Multiplayer();
  Multiplayer(const Multiplayer&) = delete;
  Multiplayer& operator=(const Multiplayer&) = delete;

  /// Enters a lobby: resets the race (an abandonment pending from the last race is dropped), keeps
  /// the callbacks, makes a new client and subscribes.
  void goin_in_lobby(LobbyParams params);
  /// `leaveChanel`: unsubscribes; nothing more of this lobby's channel talk arrives.
  void leaveChanel();
  /// The player survived `seconds`: won unless an opponent survived longer (a tie wins).
  bool getWin(double seconds) const;
  /// Publishes the player's result and leaves the channel at once (no waiting for the reply).
  void gameover(const GameoverResult& result);
  /// The suspend and exit listener: cancels a pending abandonment and calls the current lobby's
  /// `errorback`, which arms a fresh one. Before any lobby it does nothing.
  void onSuspendOrExit();

  /// `nowGame`: the chosen opponents, at most three, in the order they were chosen.
  std::vector<OpponentRef> nowGame;
  /// `opponentPool`: the channel's results in the history's order, then made-up rivals.
  std::vector<OpponentRef> opponentPool;

  /// `multiplayer`: the current lobby's client (null before the first lobby).
  platform::MessagingClient* multiplayer() const { return client_.get(); }

 private:
  void readHistory();
  void onHistory(std::optional<std::vector<engine::Value>> messages);
  void armStart();
  void pickOpponents(const std::vector<OpponentRef>& list);
  void addRivals();
  bool rejects(const Opponent& candidate) const;

  Registry& r_;
  LobbyParams lobby_;
  bool lobbyEntered_ = false;
  bool historyRead_ = false;
  /// Counts lobbies and departures, so that a late reply knows it is stale.
  unsigned lobbyId_ = 0;
  bool subscribed_ = false;
  std::unique_ptr<platform::MessagingClient> client_;
  engine::ListenerId systemListener_ = 0;
  /// Brings the channel's counts and times into range, logging the first fault of each field.
  CheckedNumbers channelNumbers_;
};

/// The chosen opponents as the run replays them (none before the first lobby).
std::vector<run::RaceOpponent> runOpponents(const Multiplayer* players);

}  // namespace game::race
