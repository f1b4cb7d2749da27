/*
 * Keeps a side table from display nodes to their game fields, keyed by the node's owner id.
 * Lookups test that the node is alive first, and the table is swept only when a record is being
 * added.
 */
#include "game/run/WorldObjects.hpp"

#include <algorithm>

namespace game::run {

void WorldObjects::sweepIfLarge() {
  if (records_.size() < sweepAt_) return;
  std::erase_if(records_, [](const auto& entry) { return !entry.second.node.alive(); });
  // Sweep again once the live part has doubled, so the cost stays proportional to the growth.
  sweepAt_ = std::max<size_t>(1024, records_.size() * 2);
}

WorldObject& WorldObjects::tag(const engine::Handle<engine::Node>& node, std::string id) {
  if (!node.alive()) {
    // The scratch record is shared: the next call for a gone node resets it, so a caller must not
    // hold on to it.
    scratch_ = WorldObject{};
    scratch_.id = std::move(id);
    return scratch_;
  }
  // Sweeping comes before the insertion. With 1500 survivors the next sweep waits for 3000
  // records, with 200 for 1024.
  sweepIfLarge();
  WorldObject& record = records_[node.owner().id];
  record.node = node;
  record.id = std::move(id);
  return record;
}

WorldObject* WorldObjects::find(const engine::Handle<engine::Node>& node) {
  if (!node.alive()) return nullptr;
  auto it = records_.find(node.owner().id);
  return it == records_.end() ? nullptr : &it->second;
}

const WorldObject* WorldObjects::find(const engine::Handle<engine::Node>& node) const {
  if (!node.alive()) return nullptr;
  auto it = records_.find(node.owner().id);
  return it == records_.end() ? nullptr : &it->second;
}

const std::string& WorldObjects::idOf(const engine::Handle<engine::Node>& node) const {
  static const std::string none;
  const WorldObject* record = find(node);
  return record ? record->id : none;
}

void WorldObjects::forget(const engine::Handle<engine::Node>& node) { records_.erase(node.owner().id); }

}  // namespace game::run
