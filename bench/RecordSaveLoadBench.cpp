// Saving and loading a 50 KB record: our path (Value, typed-key JSON, HMAC-SHA512 companion) against
// nlohmann-json holding the same data plus one HMAC call each way.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/storage/Digest.hpp"
#include "engine/storage/ValueJson.hpp"

namespace {

using engine::Value;

// Times one save and load round per pass: serialise, hash, hash again to compare, parse.
// makeRecord builds the content and toRaw turns it into the nlohmann-json document for the second
// benchmark. Both inputs are built before the timed loop and everything stays in memory, so
// neither set-up nor file access enters the figures.
const char* kKey = "5bf6711a8e3987513ee64c432c96618afc90b1a0d2a19159077691634f55025f";

/// A record shaped like the game's: nested tables, lists, numbers, texts, numeric text keys.
Value makeRecord() {
  Value record = Value::table();
  // The text size is tested before each entry is added, so growth stops once it is at least 51,200
  // bytes; the count of 100,000 caps the loop otherwise.
  for (int i = 1; record.size() < 100000 && engine::toJson(record).size() < 50 * 1024; ++i) {
    Value entry = Value::table();
    entry.set("idImage", "player" + std::to_string(i));
    entry.set("payMoney", i * 1500);
    entry.set("isPay", i % 2 == 0);
    // Whole only when i is a multiple of 8: i = 1 gives 0.125 and i = 8 gives 1, so toRaw meets
    // both of its number cases.
    entry.set("ratio", i * 0.125);
    Value levels = Value::table();
    for (int k = 1; k <= 9; ++k) levels.set(k, (i * k) % 6);
    entry.set("skill", levels);
    Value named = Value::table();
    named.set(std::to_string(i), "numeric text key");
    named.set("text", "A line of text with \"quotes\" and 中文");
    entry.set("notes", named);
    record.set("item" + std::to_string(i), entry);
  }
  return record;
}

/// The same content as nlohmann-json, with the keys the typed writer would produce.
nlohmann::json toRaw(const Value& value) {
  switch (value.type()) {
    case Value::Type::Boolean: return value.asBool();
    case Value::Type::Text: return value.asText();
    case Value::Type::Number: {
      double n = value.asNumber();
      // A whole double becomes an integer, so 1500.0 is dumped as 1500. The cast needs a value
      // within int64_t range, which the record's small numbers meet.
      if (n == static_cast<double>(static_cast<int64_t>(n))) return static_cast<int64_t>(n);
      return n;
    }
    case Value::Type::Table: {
      // A table whose length equals its entry count becomes an array, as "skill" with keys 1 to 9
      // does; key 1 lands at array index 0.
      if (value.length() == value.size()) {
        nlohmann::json out = nlohmann::json::array();
        for (size_t i = 1; i <= value.length(); ++i) out.push_back(toRaw(value.get(static_cast<int>(i))));
        return out;
      }
      nlohmann::json out = nlohmann::json::object();
      for (const auto& [key, item] : value.entries()) {
        std::string name = engine::keyText(key);
        // Without the mark, the text key "7" and the number key 7 would share one name and the
        // later would overwrite the earlier.
        if (std::holds_alternative<std::string>(key) && engine::readsAsNumber(name)) name = "#" + name;
        out[name] = toRaw(item);
      }
      return out;
    }
    default: return nullptr;
  }
}

void BM_RecordSaveLoad_Ours(benchmark::State& state) {
  Value record = makeRecord();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = engine::toJson(record, {engine::JsonKeys::Typed});
    std::string digest = engine::hmacSha512Hex(kKey, text);
    // Stands for the load side's check: the digest is computed afresh from the text, so each pass
    // pays for two HMACs.
    bool intact = engine::hmacSha512Hex(kKey, text) == digest;
    auto back = engine::fromJson(text, engine::JsonKeys::Typed);
    benchmark::DoNotOptimize(back);
    benchmark::DoNotOptimize(intact);
    bytes = text.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  // Counts the text once per pass, although it is written, hashed twice and parsed.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_RecordSaveLoad_Ours);

void BM_RecordSaveLoad_Raw(benchmark::State& state) {
  nlohmann::json record = toRaw(makeRecord());
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = record.dump();
    std::string digest = engine::hmacSha512Hex(kKey, text);
    bool intact = engine::hmacSha512Hex(kKey, text) == digest;
    auto back = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(back);
    benchmark::DoNotOptimize(intact);
    bytes = text.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_RecordSaveLoad_Raw);

}  // namespace
