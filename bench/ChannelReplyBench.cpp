// A history reply far larger than was asked for: 100,000 race results where a lobby asked for
// 80. Ours reads the reply as the hosted client does, only its newest 80 messages; Raw parses
// the whole reply with nlohmann-json and takes the same 80; Unbounded reads every message into
// values, as the client did before it kept to what it asked for.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>

#include "game/shell/platform/MessagingProtocol.hpp"

namespace {

namespace protocol = game::platform::protocol;

constexpr int kResults = 100000;
constexpr size_t kAsked = 80;

const std::string& oversizedReply() {
  static const std::string body = [] {
    std::string text = "[[";
    for (int k = 1; k <= kResults; ++k) {
      if (k > 1) text += ",";
      text += R"({"action":"gameover","player":{"name":"Player)" + std::to_string(k) + R"(","id":"device-)" +
              std::to_string(k) + R"(","runMeters":612,"playerNum":4,"winTimes":2,"allTimes":3,"onceTimer":61}})";
    }
    return text + "],16000000000000000,17000000000000000]";
  }();
  return body;
}

void BM_OversizedHistory_Ours(benchmark::State& state) {
  const std::string& body = oversizedReply();
  for (auto _ : state) {
    auto read = protocol::readHistoryReply(body, kAsked);
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_OversizedHistory_Ours)->Unit(benchmark::kMillisecond);

void BM_OversizedHistory_Raw(benchmark::State& state) {
  const std::string& body = oversizedReply();
  for (auto _ : state) {
    const nlohmann::json reply = nlohmann::json::parse(body);
    const nlohmann::json& messages = reply[0];
    nlohmann::json newest(messages.end() - static_cast<std::ptrdiff_t>(kAsked), messages.end());
    benchmark::DoNotOptimize(newest);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_OversizedHistory_Raw)->Unit(benchmark::kMillisecond);

void BM_OversizedHistory_Unbounded(benchmark::State& state) {
  const std::string& body = oversizedReply();
  for (auto _ : state) {
    auto read = protocol::readHistoryReply(body, static_cast<size_t>(kResults));
    benchmark::DoNotOptimize(read);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_OversizedHistory_Unbounded)->Unit(benchmark::kMillisecond);

}  // namespace
