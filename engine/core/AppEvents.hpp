#pragma once
// Named application events without data ("coinselect", "hitTime"...): any module dispatches a
// name, every listener of that name runs.
#include <functional>
#include <map>
#include <string>

#include "engine/core/ListenerList.hpp"

namespace engine {

class AppEvents {
 public:
  using Listener = std::function<void()>;

  /// Listens to one name; the id removes it again.
  ListenerId add(const std::string& name, Listener listener, Owner owner = {});
  void remove(const std::string& name, ListenerId id);
  /// Removes a listener by id from whichever name holds it.
  void remove(ListenerId id);
  void removeOwnedBy(Owner owner);
  /// Calls the listeners of the name in attach order.
  void dispatch(const std::string& name);
  size_t count(const std::string& name) const;

 private:
  std::map<std::string, ListenerList<Listener>> lists_;
  ListenerId lastId_ = 0;
  std::map<ListenerId, std::pair<std::string, ListenerId>> index_;
};

}  // namespace engine
