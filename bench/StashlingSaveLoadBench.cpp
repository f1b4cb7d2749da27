// A whole record save and read through Stashling (key marks, companion, the four file steps, the
// cut-save check, the integrity test) against the same file work done with raw nlohmann-json.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/storage/Digest.hpp"
#include "engine/storage/MemoryFileSystem.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/shell/Stashling.hpp"

namespace {

// Measures a signed record's trip to a file system held in memory and back, so the cost is text,
// hashing and file bookkeeping, not a disk. Both benchmarks start from the same three shipped
// texts, loaded before timing. One leaves the steps to a Stashling record; the other spells them
// out by hand, in the order write, rename, check, read and verify.
const char* kKey = "d5081278c1e42e5302c655d225daa5bae865db6cbc24f0e599be3034942dc951";

// A file that can't be opened gives an empty string, not an error.
std::string shippedText(const char* name) {
  std::ifstream in(std::string(VELMIDASH_RESOURCES) + "/Data/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

/// The three shipped records side by side: about the size of the game's largest saves.
engine::Value shippedRecords() {
  engine::Value all = engine::Value::table();
  for (const char* name : {"Game.json", "Mission.json", "Fingure.json"}) {
    auto value = engine::fromJson(shippedText(name), engine::JsonKeys::Typed);
    // Text that doesn't parse is replaced by an empty table, so the benchmark still runs, with a
    // smaller record.
    all.set(name, value ? *value : engine::Value::table());
  }
  return all;
}

void BM_StashlingSaveLoad_Ours(benchmark::State& state) {
  engine::MemoryFileSystem files;
  engine::Log log;
  log.setEcho(false);
  game::StashlingHost host(files, "/docs", "/res", log);
  host.integrityKey = [](const std::string&) { return std::optional<std::string>(kKey); };
  // files and log are declared earlier, so they are destroyed after the Stashling built over them.
  game::Stashling stashling(std::move(host));
  game::Record& record = stashling.create("Fingure").record.encrypt();
  // Replaces the record's own fields with all three records, each under its file name, so a single
  // save carries them together.
  record.fields() = shippedRecords();
  for (auto _ : state) {
    record.save();
    game::ReadResult result = record.load();
    benchmark::DoNotOptimize(result);
  }
  state.counters["bytes"] = static_cast<double>(files.files()["/docs/Fingure.json"].size());
}
BENCHMARK(BM_StashlingSaveLoad_Ours);

void BM_StashlingSaveLoad_Raw(benchmark::State& state) {
  engine::MemoryFileSystem files;
  nlohmann::json document = nlohmann::json::object();
  // Unlike shippedRecords, this throws on text that doesn't parse, an empty one included.
  for (const char* name : {"Game.json", "Mission.json", "Fingure.json"})
    document[name] = nlohmann::json::parse(shippedText(name));
  for (auto _ : state) {
    std::string text = document.dump();
    nlohmann::json companion = {{"encrypt", engine::hmacSha512Hex(kKey, "true")},
                                {"value", engine::hmacSha512Hex(kKey, text)}};
    // Both new files are complete before either rename, so the final names only ever receive
    // finished content.
    files.replaceAtomically("/docs/Fingure_new.hash", companion.dump());
    files.replaceAtomically("/docs/Fingure_new.json", text);
    files.rename("/docs/Fingure_new.json", "/docs/Fingure.json");
    files.rename("/docs/Fingure_new.hash", "/docs/Fingure.hash");

    // Looks for a leftover "_new" file, the trace of a save that stopped before its renames. Here
    // both are gone, so both lookups run.
    benchmark::DoNotOptimize(files.exists("/docs/Fingure_new.json") || files.exists("/docs/Fingure_new.hash"));
    std::string read = *files.read("/docs/Fingure.json");
    nlohmann::json stored = nlohmann::json::parse(*files.read("/docs/Fingure.hash"));
    // The second HMAC is computed only if the first matches. With intact files a pass makes four:
    // two on saving, two here.
    bool intact = stored["encrypt"] == engine::hmacSha512Hex(kKey, "true") &&
                  stored["value"] == engine::hmacSha512Hex(kKey, read);
    nlohmann::json back = nlohmann::json::parse(read);
    benchmark::DoNotOptimize(intact);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_StashlingSaveLoad_Raw);

}  // namespace
