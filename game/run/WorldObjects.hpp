#pragma once
// The game fields that world objects carry beside their display object (`id`, `istrue`,
// `timer`...). Display nodes know nothing of the game, so the run keeps these records in a table
// keyed by node. Records of gone nodes are never found again (the key holds the node's
// generation) and are swept out as the table grows.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/display/Display.hpp"
#include "engine/timing/TimerManager.hpp"

namespace game::run {

/// The fields of one world object. Kinds add what they need here.
struct WorldObject {
  engine::Handle<engine::Node> node;
  /// The kind ("bullet", "coin", "mine", "line"...); the collision rules act on it.
  std::string id;
  /// Spent: later contacts with it are ignored.
  bool istrue = false;
  /// A destroyed blade or barrier.
  bool isdelete = false;
  /// A blade has hurt the aircraft.
  bool isboom = false;
  /// The object's repeating timer or its current path tween (cancelled when it is recycled).
  engine::TimingHandle timer;
  /// A coin's sensor: "small" or "big".
  std::string coin;
  /// Made by the coin maker (the magnet refreshes its sensor).
  bool add = false;
  /// A coin's value in tenths of a coin (1 silver, 10 gold).
  int64_t numTenths = 0;
  /// A delay mine's turning ring and its fuse sprite.
  engine::Handle<engine::Node> front, imgmine;
  /// The turning glow of an item or a tutorial target.
  engine::Handle<engine::Node> bg;
};

class WorldObjects {
 public:
  WorldObjects() = default;

  /// The record of a node, made with the given id when the node has none yet (the id is then
  /// replaced). A gone node gets a throw-away record that nothing will find.
  WorldObject& tag(const engine::Handle<engine::Node>& node, std::string id);
  /// The record of a live node, or nullptr.
  WorldObject* find(const engine::Handle<engine::Node>& node);
  const WorldObject* find(const engine::Handle<engine::Node>& node) const;
  /// The id of a live node, or "" when it has no record.
  const std::string& idOf(const engine::Handle<engine::Node>& node) const;
  void forget(const engine::Handle<engine::Node>& node);
  /// Forgets every record (the end of a run).
  void clear() { records_.clear(); }
  size_t size() const { return records_.size(); }

 private:
  void sweepIfLarge();
  std::unordered_map<uint64_t, WorldObject> records_;
  WorldObject scratch_;
  size_t sweepAt_ = 1024;
};

}  // namespace game::run
