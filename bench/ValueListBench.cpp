// The list operations of a Value table (length, push, walking the items, reading by position)
// at 1k, 16k and 1M items, beside the same work on a std::vector of the same values.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/storage/Value.hpp"

namespace {

using engine::Value;

Value listOf(int64_t n) {
  Value list = Value::table();
  for (int64_t i = 0; i < n; ++i) list.push(static_cast<double>(i));
  return list;
}

std::vector<Value> vectorOf(int64_t n) {
  std::vector<Value> items;
  items.reserve(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) items.emplace_back(static_cast<double>(i));
  return items;
}

void sizes(benchmark::internal::Benchmark* b) { b->Arg(1000)->Arg(16000)->Arg(1000000); }

// A loop that asks for the length at every turn, as list readers do.
void BM_ValueListLength_Ours(benchmark::State& state) {
  const Value list = listOf(state.range(0));
  for (auto _ : state) {
    for (size_t i = 1; i <= list.length(); ++i) benchmark::DoNotOptimize(i);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ValueListLength_Ours)->Apply(sizes);

void BM_ValueListLength_Raw(benchmark::State& state) {
  const std::vector<Value> items = vectorOf(state.range(0));
  for (auto _ : state) {
    for (size_t i = 0; i < items.size(); ++i) benchmark::DoNotOptimize(i);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ValueListLength_Raw)->Apply(sizes);

// Building a list from nothing, one append at a time.
void BM_ValueListPush_Ours(benchmark::State& state) {
  for (auto _ : state) {
    Value list = Value::table();
    for (int64_t i = 0; i < state.range(0); ++i) list.push(Value(static_cast<double>(i)));
    benchmark::DoNotOptimize(list);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ValueListPush_Ours)->Apply(sizes);

// GCC 12 warns, wrongly, that a moved std::variant holding a text may be read uninitialised
// when the vector grows.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
void BM_ValueListPush_Raw(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<Value> items;
    for (int64_t i = 0; i < state.range(0); ++i) items.push_back(Value(static_cast<double>(i)));
    benchmark::DoNotOptimize(items);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
#pragma GCC diagnostic pop
BENCHMARK(BM_ValueListPush_Raw)->Apply(sizes);

// Walking the items in order.
void BM_ValueListIterate_Ours(benchmark::State& state) {
  const Value list = listOf(state.range(0));
  for (auto _ : state) {
    double sum = 0;
    for (const Value& item : list.items()) sum += item.asNumber();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ValueListIterate_Ours)->Apply(sizes);

void BM_ValueListIterate_Raw(benchmark::State& state) {
  const std::vector<Value> items = vectorOf(state.range(0));
  for (auto _ : state) {
    double sum = 0;
    for (const Value& item : items) sum += item.asNumber();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ValueListIterate_Raw)->Apply(sizes);

// Reading by position, 1 to length, with the length asked at every turn.
void BM_ValueListIndex_Ours(benchmark::State& state) {
  const Value list = listOf(state.range(0));
  for (auto _ : state) {
    double sum = 0;
    for (size_t i = 1; i <= list.length(); ++i) sum += list.get(static_cast<int>(i)).asNumber();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ValueListIndex_Ours)->Apply(sizes);

void BM_ValueListIndex_Raw(benchmark::State& state) {
  const std::vector<Value> items = vectorOf(state.range(0));
  for (auto _ : state) {
    double sum = 0;
    for (size_t i = 0; i < items.size(); ++i) sum += items[i].asNumber();
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ValueListIndex_Raw)->Apply(sizes);

}  // namespace
