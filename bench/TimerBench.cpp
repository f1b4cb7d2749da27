// 10,000 live managed timers: all firing every frame against a plain loop calling the same
// callbacks; all idle (due far ahead) against a plain min-heap of due times; and arming then
// cancelling one among them against a plain vector of callbacks with a cancelled mark.
#include <benchmark/benchmark.h>

#include <functional>
#include <queue>
#include <vector>

#include "engine/core/Clock.hpp"
#include "engine/timing/TimerManager.hpp"

namespace {

// Compares TimerManager with the least standard-library code that gives the same effect, under
// three loads: every timer firing, none due, and one armed and cancelled among many. The timers
// are created before the timed loop in each case. Callbacks add to a shared sum, which is handed
// to DoNotOptimize afterwards so that their work can't be discarded.
constexpr int kItems = 10000;
constexpr double kFrameMs = 1000.0 / 60;
constexpr double kFarAheadMs = 1e9;

void BM_Timers10k_Ours(benchmark::State& state) {
  engine::Clock clock;
  engine::TimerManager timers(clock);
  long long sum = 0;
  for (int i = 0; i < kItems; ++i)
    timers.timer(
        0, [&sum, i](engine::TimerHandle, int) { sum += i; }, 0);
  for (auto _ : state) {
    // The clock moves first, so that the update sees the new frame's time.
    clock.advanceFrame(kFrameMs);
    timers.updateTimers();
  }
  benchmark::DoNotOptimize(sum);
  // One item is one callback, so 10 passes count as 100,000 items.
  state.SetItemsProcessed(state.iterations() * kItems);
}
BENCHMARK(BM_Timers10k_Ours)->Unit(benchmark::kMicrosecond);

void BM_Timers10k_Raw(benchmark::State& state) {
  long long sum = 0;
  std::vector<std::function<void(engine::TimerHandle, int)>> callbacks;
  // The same signature as the managed timers' callbacks, so the baseline also pays for an indirect
  // call with a handle and a count.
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

void BM_TimersIdle10k_Ours(benchmark::State& state) {
  engine::Clock clock;
  engine::TimerManager timers(clock);
  long long sum = 0;
  // Due times are spread 1 ms apart from 1e9 ms. At 1000/60 ms a frame the first is 60 million
  // frames away.
  for (int i = 0; i < kItems; ++i) timers.timer(kFarAheadMs + i, [&sum, i](engine::TimerHandle, int) { sum += i; });
  for (auto _ : state) {
    clock.advanceFrame(kFrameMs);
    timers.updateTimers();
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_TimersIdle10k_Ours)->Unit(benchmark::kNanosecond);

void BM_TimersIdle10k_Raw(benchmark::State& state) {
  using Due = std::pair<double, int>;
  // std::greater puts the smallest pair on top: the earliest due time, then the lower index on a
  // tie.
  std::priority_queue<Due, std::vector<Due>, std::greater<>> due;
  std::vector<std::function<void()>> callbacks;
  long long sum = 0;
  for (int i = 0; i < kItems; ++i) {
    due.push({kFarAheadMs + i, i});
    callbacks.push_back([&sum, i] { sum += i; });
  }
  double now = 0;
  for (auto _ : state) {
    now += kFrameMs;
    // Only the top needs a look: if it isn't due, nothing below it is. An idle frame therefore
    // costs one comparison, whatever the heap's size.
    while (!due.empty() && due.top().first <= now) {
      callbacks[static_cast<size_t>(due.top().second)]();
      due.pop();
    }
    benchmark::DoNotOptimize(due);
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_TimersIdle10k_Raw)->Unit(benchmark::kNanosecond);

// Arming and cancelling a short delay while 10,000 others wait: what a scene's transient timers do.
void BM_TimerCancel_Ours(benchmark::State& state) {
  engine::Clock clock;
  engine::TimerManager timers(clock);
  long long sum = 0;
  for (int i = 0; i < kItems; ++i) timers.timer(kFarAheadMs + i, [&sum, i](engine::TimerHandle, int) { sum += i; });
  for (auto _ : state) {
    // The clock never advances in this loop, so the delay can't fire before it is cancelled and
    // sum stays 0.
    auto h = timers.delay(100, [&sum] { ++sum; });
    timers.cancel(h);
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_TimerCancel_Ours)->Unit(benchmark::kNanosecond);

void BM_TimerCancel_Raw(benchmark::State& state) {
  struct Item {
    std::function<void()> fn;
    bool cancelled = false;
  };
  std::vector<Item> items;
  // Indices of cancelled slots, ready for reuse. The first pass appends slot 10,000 and returns it
  // here; later passes take that same slot, so items stays at 10,001 entries.
  std::vector<size_t> freeList;
  long long sum = 0;
  for (int i = 0; i < kItems; ++i) items.push_back({[&sum, i] { sum += i; }});
  for (auto _ : state) {
    size_t index;
    if (!freeList.empty()) {
      index = freeList.back();
      freeList.pop_back();
      // Assigning a whole new Item also sets cancelled back to false, which a reused slot needs.
      items[index] = {[&sum] { ++sum; }};
    } else {
      index = items.size();
      items.push_back({[&sum] { ++sum; }});
    }
    items[index].cancelled = true;
    // Drops the callback and its captures at once; otherwise they would live until the slot is
    // reused.
    items[index].fn = {};
    freeList.push_back(index);
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_TimerCancel_Raw)->Unit(benchmark::kNanosecond);

}  // namespace
