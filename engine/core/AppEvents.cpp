/*
 * Keeps one ListenerList per name and hands out ids of its own, because each list numbers its
 * listeners from 1 and two names can hold the same inner id. The index maps an outer id to its
 * name and inner id, so removal by id alone finds the right list.
 */
#include "engine/core/AppEvents.hpp"

namespace engine {

ListenerId AppEvents::add(const std::string& name, Listener listener, Owner owner) {
  ListenerId inner = lists_[name].add(std::move(listener), owner);
  ListenerId id = ++lastId_;
  index_[id] = {name, inner};
  return id;
}

void AppEvents::remove(const std::string& name, ListenerId id) {
  auto it = index_.find(id);
  if (it == index_.end() || it->second.first != name) return;
  remove(id);
}

void AppEvents::remove(ListenerId id) {
  auto it = index_.find(id);
  if (it == index_.end()) return;
  auto list = lists_.find(it->second.first);
  if (list != lists_.end()) list->second.remove(it->second.second);
  index_.erase(it);
}

void AppEvents::removeOwnedBy(Owner owner) {
  if (!owner) return;
  for (auto& [name, list] : lists_) list.removeOwnedBy(owner);
}

// A listener may attach to a new name while this runs: inserting into a std::map leaves `it`
// valid.
void AppEvents::dispatch(const std::string& name) {
  auto it = lists_.find(name);
  if (it == lists_.end()) return;
  it->second.dispatch([](Listener& fn) {
    fn();
    return false;
  });
}

size_t AppEvents::count(const std::string& name) const {
  auto it = lists_.find(name);
  return it == lists_.end() ? 0 : it->second.size();
}

}  // namespace engine
