// Taking a group's nodes away, and taking away nodes that own timers, at 100 to 30,000 nodes. The
// counter `per_node` is the removal's cost per node; it should stay flat as the count grows.
// Raw does the same bookkeeping on plain vectors: nodes popped from the top and freed, and for
// the timer owners each owner's timer slot marked cancelled.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Engine.hpp"

namespace {

using Clock = std::chrono::steady_clock;

void perNode(benchmark::State& state) {
  state.counters["per_node"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

/// Fills a group with n rectangles; each owns a waiting managed timer and tween when asked.
engine::Group& fill(engine::Engine& engine, int n, bool ownTimers) {
  engine::Display& display = engine.display();
  auto group = display.newGroup(display.layer(engine::Layer::Scene));
  for (int i = 0; i < n; ++i) {
    auto rect = display.newRect(*group, i % 960, i % 640, 10, 10);
    if (!ownTimers) continue;
    engine.managed().delay(
        1e9, [] {}, rect->owner());
    engine::TweenSpec spec = engine::tweenSpec(rect, {.x = 100}, 1e9);
    spec.owner = rect->owner();
    engine.managed().tween(std::move(spec));
  }
  return *group;
}

void removeAll(benchmark::State& state, bool ownTimers) {
  engine::Engine engine{engine::Config{}};
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    engine::Group& group = fill(engine, n, ownTimers);
    const auto start = Clock::now();
    group.removeChildren();
    engine.display().flushFrees();
    state.SetIterationTime(secondsSince(start));
    group.removeSelf();
    engine.display().flushFrees();
    engine.managed().dropFinished();
  }
  perNode(state);
}

struct PlainNode {
  double x = 0, y = 0, width = 10, height = 10;
  std::vector<std::unique_ptr<PlainNode>> children;
};

struct PlainTimer {
  std::function<void()> callback;
  bool cancelled = false;
};

void removeAllRaw(benchmark::State& state, bool ownTimers) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    PlainNode group;
    std::vector<PlainTimer> timers, tweens;
    std::vector<size_t> ownedTimer, ownedTween;
    for (int i = 0; i < n; ++i) {
      group.children.push_back(std::make_unique<PlainNode>());
      if (!ownTimers) continue;
      ownedTimer.push_back(timers.size());
      timers.push_back({[] {}});
      ownedTween.push_back(tweens.size());
      tweens.push_back({[] {}});
    }
    const auto start = Clock::now();
    std::vector<std::unique_ptr<PlainNode>> graveyard;
    while (!group.children.empty()) {
      const size_t i = group.children.size() - 1;
      if (ownTimers) {
        timers[ownedTimer[i]].cancelled = true;
        tweens[ownedTween[i]].cancelled = true;
      }
      graveyard.push_back(std::move(group.children.back()));
      group.children.pop_back();
    }
    graveyard.clear();
    state.SetIterationTime(secondsSince(start));
    benchmark::DoNotOptimize(timers.data());
  }
  perNode(state);
}

void BM_RemoveChildren_Ours(benchmark::State& state) { removeAll(state, false); }
void BM_RemoveChildren_Raw(benchmark::State& state) { removeAllRaw(state, false); }
void BM_RemoveTimerOwners_Ours(benchmark::State& state) { removeAll(state, true); }
void BM_RemoveTimerOwners_Raw(benchmark::State& state) { removeAllRaw(state, true); }

void sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(10000)->Arg(30000)->UseManualTime()->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_RemoveChildren_Ours)->Apply(sizes);
BENCHMARK(BM_RemoveChildren_Raw)->Apply(sizes);
BENCHMARK(BM_RemoveTimerOwners_Ours)->Apply(sizes);
BENCHMARK(BM_RemoveTimerOwners_Raw)->Apply(sizes);

}  // namespace
