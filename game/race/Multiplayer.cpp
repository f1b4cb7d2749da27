/*
 * Fills a race with opponents taken from recorded results and publishes the player's own result
 * afterwards. Entering the lobby subscribes to the channel; once connected, the history is read
 * into `opponentPool`, picks go into `nowGame`, and a timer starts the race. Made-up rivals fill
 * in when results are too few. Delayed work carries the lobby number it was made for and does
 * nothing once `lobbyId_` has moved on.
 */
#include "game/race/Multiplayer.hpp"

#include "engine/Engine.hpp"
#include "game/race/ChannelMessage.hpp"
#include "game/race/RivalNames.hpp"
#include "game/run/SceneGame.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/platform/MessagingClient.hpp"
#include "game/shell/platform/Platform.hpp"

namespace game::race {

namespace {

constexpr const char* kTag = "[Multiplayer] ";

// Waits, in ms, both bounds included.
constexpr long long kJoinMin = 300, kJoinMax = 1000;
constexpr long long kStartMin = 6500, kStartMax = 9000;
constexpr long long kSecondStartMin = 6000, kSecondStartMax = 8000;
// Made-up rivals' figures.
constexpr long long kRivalCharacters = 8;
constexpr long long kRivalCountMin = 10, kRivalCountMax = 300;
constexpr long long kRivalLegMin = 5, kRivalLegMax = 45;
constexpr int kRivalLegs = 4;

template <class... Args>
std::function<void(Args...)> orLog(std::function<void(Args...)> fn, engine::Log& log, const char* line) {
  if (fn) return fn;
  return [&log, line](Args...) { log.line(line); };
}

}  // namespace

Multiplayer::Multiplayer(Registry& registry) : r_(registry), channelNumbers_(registry.engine.log(), "race channel") {
  systemListener_ = r_.engine.device().addSystemListener([this](engine::SystemEvent event) {
    if (event == engine::SystemEvent::Suspend || event == engine::SystemEvent::Exit) onSuspendOrExit();
  });
}

// The listener captures `this`, so it must be gone before the object is.
Multiplayer::~Multiplayer() { r_.engine.device().removeSystemListener(systemListener_); }

void Multiplayer::goin_in_lobby(LobbyParams params) {
  engine::Log& log = r_.engine.log();
  // Raised before anything else, so that timers and answers from the previous lobby see a
  // different number and drop out.
  ++lobbyId_;
  // An abandonment still pending belongs to a race the player has already left (a new lobby is
  // only reached through the room): it must not end this one.
  r_.engine.plain().cancel(r_.errorTimer);
  r_.errorTimer = {};
  opponentPool.clear();
  nowGame.clear();
  historyRead_ = false;
  lobbyEntered_ = true;
  lobby_.contect = std::move(params.contect);
  lobby_.callback = orLog(std::move(params.callback), log, "Please set callback! ");
  lobby_.errorback = orLog(std::move(params.errorback), log, "Please set errorback! ");
  lobby_.success = orLog(std::move(params.success), log, "successfunction is nil");
  lobby_.start = orLog(std::move(params.start), log, "start?");

  // Must come before the reset, since unsubscribing needs the old client.
  leaveChanel();
  client_.reset();
  if (!r_.platform) {
    log.line(std::string(kTag) + "no messaging service");
    return;
  }
  // A `contect` list that is too short gives empty strings instead of an out-of-range read.
  auto key = [this](size_t i) { return i < lobby_.contect.size() ? lobby_.contect[i] : std::string(); };
  client_ = r_.platform->createMessagingClient(key(0), key(1));
  // Set before subscribing because the listeners test it: a connection reported during the call
  // would otherwise be ignored.
  subscribed_ = true;
  const unsigned id = lobbyId_;
  platform::SubscribeListeners listeners;
  listeners.connected = [this, id] {
    if (id == lobbyId_ && subscribed_) readHistory();
  };
  listeners.message = [](const engine::Value&) {};  // races replay recorded results only
  listeners.mostPerAnswer = kHistoryLimit;
  listeners.connectionLost = [this, id] {
    // Leaving on purpose clears `subscribed_`, so a connection lost after that is not reported as
    // an error.
    if (id != lobbyId_ || !subscribed_) return;
    r_.engine.log().line(std::string(kTag) + "connection lost");
    lobby_.errorback();
  };
  client_->subscribe(publishChannel, std::move(listeners));
}

void Multiplayer::leaveChanel() {
  if (!client_ || !subscribed_) return;
  client_->unsubscribe(publishChannel);
  subscribed_ = false;
  r_.engine.log().line(std::string(kTag) + "left the channel");
}

bool Multiplayer::getWin(double seconds) const {
  for (const OpponentRef& o : nowGame) {
    // A tie goes to the player: 40 seconds against a rival's 40 still wins. With no opponents the
    // result is a win.
    if (o->seconds() > seconds) return false;
  }
  return true;
}

void Multiplayer::gameover(const GameoverResult& result) {
  Opponent me;
  me.name = result.name && !result.name->empty() ? *result.name : kUnnamedPlayer;
  me.id = r_.RE.deviceId;
  me.runMeters = result.runMeters;
  me.playerNum = result.playerNum;
  me.winTimes = result.winTimes;
  me.allTimes = result.allTimes;
  me.onceTimer = result.onceTimer;
  if (!client_) {
    r_.engine.log().line(std::string(kTag) + "no channel to publish the result on");
    return;
  }
  platform::PublishReply reply;
  if (result.callback) reply = result.callback;
  client_->publish(publishChannel, resultMessage(me), std::move(reply));
  r_.engine.log().line(std::string(kTag) + "result published");
  // Comes after the publish and ends only the subscription; `client_` stays until the next lobby
  // replaces it.
  leaveChanel();
}

void Multiplayer::onSuspendOrExit() {
  // Before the first lobby `errorback` is still empty, and calling an empty std::function throws.
  if (!lobbyEntered_) return;
  r_.engine.plain().cancel(r_.errorTimer);
  r_.errorTimer = {};
  lobby_.errorback();
}

void Multiplayer::readHistory() {
  // One reading per lobby: a second connected event would otherwise put the same results into the
  // pool again.
  if (historyRead_) return;
  historyRead_ = true;
  const unsigned id = lobbyId_;
  client_->history(publishChannel, kHistoryLimit, [this, id](std::optional<std::vector<engine::Value>> messages) {
    // An answer that arrives after the player has left, or for an earlier lobby, is dropped.
    if (id != lobbyId_ || !subscribed_) return;
    onHistory(std::move(messages));
  });
}

void Multiplayer::onHistory(std::optional<std::vector<engine::Value>> messages) {
  engine::Log& log = r_.engine.log();
  if (messages) {
    // Each message is judged alone: one that cannot be used costs only itself.
    size_t skipped = 0;
    for (const engine::Value& message : *messages) {
      ReadResult read = readResultMessage(message, channelNumbers_);
      if (read.opponent) {
        opponentPool.push_back(std::make_shared<Opponent>(std::move(*read.opponent)));
      } else {
        ++skipped;
      }
    }
    log.line(std::string(kTag) + "history read: " + std::to_string(opponentPool.size()) + " results, " +
             std::to_string(skipped) + " skipped");
    pickOpponents(opponentPool);
    lobby_.success();
  } else {
    log.line(std::string(kTag) + "history could not be read");
  }
  // Armed even when the history could not be read; `nowGame` is then empty and the first wait ends
  // in made-up rivals.
  armStart();
}

void Multiplayer::armStart() {
  engine::Engine& e = r_.engine;
  const unsigned id = lobbyId_;
  e.managed().delay(static_cast<double>(e.random().random(kStartMin, kStartMax)), [this, id] {
    if (id != lobbyId_) return;
    // With the seats filled the race starts after 6.5 to 9 seconds. Otherwise a second pick is
    // made and given another 6 to 8 seconds for its joins.
    if (nowGame.size() == kOpponents) {
      lobby_.start();
      return;
    }
    // Only the player's own identity: the pick falls to made-up rivals.
    auto own = std::make_shared<Opponent>();
    own->id = r_.RE.deviceId;
    pickOpponents({own});
    engine::Engine& en = r_.engine;
    en.managed().delay(static_cast<double>(en.random().random(kSecondStartMin, kSecondStartMax)), [this, id] {
      // The count is not tested again, so a pick that ended short does not hold up the start.
      if (id == lobbyId_) lobby_.start();
    });
  });
}

void Multiplayer::pickOpponents(const std::vector<OpponentRef>& list) {
  // Too short a list is not drawn from at all: addRivals extends `opponentPool` and calls back
  // here with that pool, which repeats until it is long enough.
  if (list.size() < kFewestResults) {
    addRivals();
    return;
  }
  engine::Engine& e = r_.engine;
  const unsigned id = lobbyId_;
  // Counted over the whole pick, not per seat, so a pool with too few different ids, such as one
  // holding mostly the player's own results, cannot keep the loop running.
  int rejections = 0;
  // Only the free seats are drawn for, so a second pick keeps the opponents already chosen.
  const size_t wanted = nowGame.size() < kOpponents ? kOpponents - nowGame.size() : 0;
  for (size_t draw = 0; draw < wanted && rejections < kMostRejections; ++draw) {
    OpponentRef pick;
    while (!pick && rejections < kMostRejections) {
      // The draw runs from 1 to the list's size, both included, hence the 1 taken off for the
      // index.
      const OpponentRef& candidate =
          list[static_cast<size_t>(e.random().random(1, static_cast<long long>(list.size()))) - 1];
      if (rejects(*candidate)) {
        ++rejections;
      } else {
        pick = candidate;
      }
    }
    if (!pick) break;
    // Seated at once, before the join is announced, so that rejects sees this opponent during the
    // next draw.
    nowGame.push_back(pick);
    const double position = static_cast<double>(nowGame.size());
    // The wait grows with the seat: 300 to 1000 ms for the first, 900 to 3000 ms for the third.
    // The ranges overlap, so joins may be announced out of seat order.
    const double wait = static_cast<double>(e.random().random(kJoinMin, kJoinMax)) * position;
    // Holds its own reference to the opponent, which stays valid if a new lobby clears `nowGame`
    // meanwhile.
    e.managed().delay(wait, [this, id, pick] {
      if (id == lobbyId_) lobby_.callback(pick);
    });
  }
  if (rejections >= kMostRejections) {
    e.log().line(std::string(kTag) + "pick ended after " + std::to_string(rejections) + " rejections");
  }
}

void Multiplayer::addRivals() {
  engine::Random& random = r_.engine.random();
  const std::vector<std::string>& names = rivalNames();
  for (size_t i = 0; i < kRivalsAdded; ++i) {
    auto rival = std::make_shared<Opponent>();
    rival->name = names[static_cast<size_t>(random.random(1, static_cast<long long>(names.size()))) - 1];
    // The name serves as the id, so two rivals drawn with the same name count as one in rejects
    // and cannot both be seated.
    rival->id = rival->name;
    rival->playerNum = static_cast<int>(random.random(1, kRivalCharacters));
    rival->winTimes = static_cast<int>(random.random(kRivalCountMin, kRivalCountMax));
    // Losses are drawn separately and added, which keeps races above wins: 100 wins and 50 losses
    // give 150 races.
    rival->allTimes = rival->winTimes + static_cast<int>(random.random(kRivalCountMin, kRivalCountMax));
    double seconds = 0;
    // Four legs of 5 to 45 seconds give 20 to 180 in total, and the sum falls near 100 more often
    // than one single draw over that range would.
    for (int leg = 0; leg < kRivalLegs; ++leg)
      seconds += static_cast<double>(random.random(kRivalLegMin, kRivalLegMax));
    rival->onceTimer = seconds;
    opponentPool.push_back(std::move(rival));
  }
  pickOpponents(opponentPool);
}

bool Multiplayer::rejects(const Opponent& candidate) const {
  if (candidate.id == r_.RE.deviceId) return true;
  for (const OpponentRef& chosen : nowGame) {
    // Compared by id, not by pointer, so two recorded results of one player take a single seat.
    if (chosen->id == candidate.id) return true;
  }
  return false;
}

// Copies the seated opponents, in seat order, into the form the run uses; a null `players` gives
// an empty list.
std::vector<run::RaceOpponent> runOpponents(const Multiplayer* players) {
  std::vector<run::RaceOpponent> opponents;
  if (!players) return opponents;
  for (const OpponentRef& o : players->nowGame) {
    run::RaceOpponent rival;
    rival.name = o->name;
    rival.playerNum = o->playerNum;
    rival.onceTimer = o->seconds();
    rival.isdead = o->isdead;
    opponents.push_back(std::move(rival));
  }
  return opponents;
}

}  // namespace game::race
