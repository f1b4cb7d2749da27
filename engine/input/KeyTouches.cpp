/*
 * Turns key events into touches sent through the touch dispatcher. Each binding owns one touch id
 * and remembers where its touch began; its down flag is set just before Began is sent and cleared
 * by release(), which sends the matching Ended.
 */
#include "engine/input/KeyTouches.hpp"

#include "engine/display/Node.hpp"

namespace engine {

void KeyTouches::bind(const std::string& keyName, Handle<Node> target) {
  auto it = bindings_.find(keyName);
  if (it != bindings_.end()) {
    // A key bound again keeps its touch id, so the old touch has to end before the id serves the
    // new object.
    release(it->second);
    it->second.target = std::move(target);
    return;
  }
  Binding binding;
  binding.target = std::move(target);
  binding.touchId = nextId_++;
  bindings_.emplace(keyName, std::move(binding));
}

void KeyTouches::unbind(const std::string& keyName) {
  auto it = bindings_.find(keyName);
  if (it == bindings_.end()) return;
  release(it->second);
  bindings_.erase(it);
}

bool KeyTouches::held(const std::string& keyName) const {
  auto it = bindings_.find(keyName);
  return it != bindings_.end() && it->second.down;
}

void KeyTouches::release(Binding& binding) {
  if (!binding.down) return;
  // Cleared before the dispatch, because listeners run inside it: if one leads back here, the
  // early return keeps Ended from being sent twice.
  binding.down = false;
  // Ends at the point stored on key down, even if the object has moved since.
  touch_.dispatch(TouchPhase::Ended, binding.at.x, binding.at.y, binding.touchId);
}

bool KeyTouches::handle(const KeyEvent& event) {
  auto it = bindings_.find(event.keyName);
  if (it == bindings_.end()) return false;
  Binding& binding = it->second;
  if (event.phase == KeyPhase::Up) {
    release(binding);
    return true;
  }
  if (binding.down) return true;  // a key held down repeats nothing
  Node* node = binding.target.get();
  if (!node || !node->visibleOnStage() || !touch_.reaches(*node)) return true;
  const Box box = node->contentBounds();
  binding.at = {box.centerX(), box.centerY()};
  binding.down = true;
  // The object alone gets this touch, as a finger resting on it would give it.
  touch_.setFocus(binding.target, binding.touchId);
  // With the focus already set, the dispatcher delivers this to the object without searching for
  // nodes under the point.
  touch_.dispatch(TouchPhase::Began, binding.at.x, binding.at.y, binding.touchId);
  return true;
}

}  // namespace engine
