#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.hpp"

using namespace engine;

TEST(TouchListenerFirst, SeesTouchesThatTheNodesOwnListenerConsumes) {
  Engine engine{Config{}};
  engine.log().setEcho(false);
  auto rect = engine.display().newRect(engine.display().layer(Layer::Scene), 50, 50, 100, 100);
  std::vector<std::string> calls;
  rect->addTouchListener([&](const TouchEvent&) {
    calls.push_back("own");
    return true;
  });
  rect->addTouchListenerFirst([&](const TouchEvent&) {
    calls.push_back("observer");
    return false;
  });
  engine.touchEvent(TouchPhase::Began, 50, 50);
  EXPECT_EQ(calls, (std::vector<std::string>{"observer", "own"}));
}

TEST(ListenerList, FirstListenersAddedDuringADispatchWaitForTheNextOne) {
  ListenerList<std::function<bool()>> list;
  std::vector<std::string> calls;
  ListenerId late = 0;
  list.add([&] {
    calls.push_back("a");
    if (!late)
      late = list.addFirst([&] {
        calls.push_back("first");
        return false;
      });
    return false;
  });
  list.add([&] {
    calls.push_back("b");
    return false;
  });
  auto run = [](std::function<bool()>& fn) { return fn(); };
  list.dispatch(run);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  calls.clear();
  list.dispatch(run);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "a", "b"}));
  EXPECT_EQ(list.size(), 3u);
  list.remove(late);
  EXPECT_EQ(list.size(), 2u);
}
