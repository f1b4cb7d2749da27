// 10,000 live managed timers firing every frame against a plain loop calling the same
// 10,000 callbacks.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/timing/TimerManager.hpp"

namespace {

constexpr int kItems = 10000;

void BM_Timers10k_Ours(benchmark::State& state) {
  engine::Clock clock;
  engine::TimerManager timers(clock);
  long long sum = 0;
  for (int i = 0; i < kItems; ++i) timers.timer(0, [&sum, i](engine::TimerHandle, int) { sum += i; }, 0);
  for (auto _ : state) {
    clock.advanceFrame(1000.0 / 60);
    timers.updateTimers();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_Timers10k_Ours)->Unit(benchmark::kMicrosecond);

void BM_Timers10k_Raw(benchmark::State& state) {
  long long sum = 0;
  std::vector<std::function<void(engine::TimerHandle, int)>> callbacks;
  for (int i = 0; i < kItems; ++i) callbacks.push_back([&sum, i](engine::TimerHandle, int) { sum += i; });
  int count = 0;
  for (auto _ : state) {
    ++count;
    for (auto& fn : callbacks) fn(engine::TimerHandle{}, count);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_Timers10k_Raw)->Unit(benchmark::kMicrosecond);

}  // namespace
