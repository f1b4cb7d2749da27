/*
 * Checks the settings file that ships with the application, the local copy used by tests, and how
 * Settings reports trouble. Values are found by dotted paths that step through tables and numbered
 * lists. Load and parse failures come back as an error text, while a failed typed lookup throws a
 * SettingsError. Both kinds of message name the source and the place but leave out the value,
 * since a value may be a key.
 */
#include <gtest/gtest.h>

#include <regex>

#include "engine/device/Settings.hpp"
#include "engine/storage/LocalFileSystem.hpp"
#include "engine/storage/MemoryFileSystem.hpp"

namespace {

using engine::Settings;
using Kind = engine::Settings::Kind;

// A failed load is recorded as a test failure and replaced by empty settings, so callers get an
// object to work with and do not dereference an empty result.
Settings shipped() {
  engine::LocalFileSystem files;
  std::string error;
  auto settings =
      Settings::load(files, std::string(VELMIDASH_SOURCE_DIR) + "/assets/" + Settings::kResourcePath, &error);
  EXPECT_TRUE(settings) << error;
  return settings ? *settings : Settings();
}

TEST(Settings, ShippedFileHoldsEveryServiceIdInItsForm) {
  Settings settings = shipped();
  struct Form {
    const char* path;
    const char* pattern;
  };
  // The patterns describe the form of each identifier and not its value, so keys can be replaced
  // without touching the test. A number at the end of a path picks an entry of a list counted from
  // 1: "Leaderboard001.1" is the first of that board's three identifiers.
  const Form forms[] = {
      {"Appodeal.API_KEY_IOS", "[0-9a-f]{48}"},
      {"Appodeal.API_KEY_ANDROID", "[0-9a-f]{48}"},
      {"Chartboost.AppId_IOS", "[0-9a-f]{24}"},
      {"Chartboost.AppSignature_IOS", "[0-9a-f]{40}"},
      {"Chartboost.AppId_GOOGLE", "[0-9a-f]{24}"},
      {"Chartboost.AppSignature_GOOGLE", "[0-9a-f]{40}"},
      {"Chartboost.AppId_AMAZON", "[0-9a-f]{24}"},
      {"Chartboost.AppSignature_AMAZON", "[0-9a-f]{40}"},
      {"Chartboost.AppBundle_AMAZON", "[a-z]+(\\.[a-z]+)+"},
      {"Amazon.API_KEY", "[0-9a-f]{32}"},
      {"Admob.AppId_IOS", "ca-app-pub-[0-9]{16}/[0-9]{10}"},
      {"Admob.AppId_ANDROID", "ca-app-pub-[0-9]{16}/[0-9]{10}"},
      {"PubNub.publishKey", "pub-c-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"},
      {"PubNub.subscribeKey", "sub-c-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"},
      {"PubNub.origin", ""},  // the embedded local channel
      {"VersionControl.lookup", "https://.+"},
      {"VersionControl.defaultPage", "https://.+"},
      {"GameService.leaderboards.Leaderboard001.1", "Velmidash\\.Leaderboard001"},
      {"GameService.leaderboards.Leaderboard002.3", "Velmidash_Leaderboard002"},
      {"GameService.achievements.023.1", "Velmidash\\.Achievement\\.023"},
      {"GameService.achievements.031.3", "Velmidash_Achievement_031"},
  };
  for (const auto& form : forms) {
    const engine::Value* value = settings.find(form.path);
    // The assertion comes before the dereference and prints only the path, which keeps the value
    // out of the test log.
    ASSERT_TRUE(value) << form.path;
    EXPECT_TRUE(std::regex_match(value->asText(), std::regex(form.pattern))) << form.path;
  }
  EXPECT_EQ(settings.number("Appodeal.INTERSTITIAL_COUNT"), 1);
  EXPECT_FALSE(settings.boolean("Admob.IOS"));
  EXPECT_FALSE(settings.has("Flurry")) << "analytics stays off";

  // One integrity key per record, each its own.
  std::set<std::string> keys;
  // A set drops duplicates, so its size reaches four only if no two records share a key.
  for (const char* id : {"Game", "Mission", "Fingure", "GPGS"})
    keys.insert(settings.text(std::string("Integrity.") + id));
  EXPECT_EQ(keys.size(), 4u);

  auto sources = settings.textList("NetTime.sources");
  ASSERT_EQ(sources.size(), 2u);
  for (const auto& source : sources) EXPECT_EQ(source.rfind("https://", 0), 0u) << source;

  // Google's identifiers: 18 characters sharing their first 12.
  const engine::Value& boards = settings.table("GameService.leaderboards");
  // The prefix is taken from one achievement and then required of every identifier in both tables,
  // so the test need not spell it out.
  std::string prefix = settings.text("GameService.achievements.001.2").substr(0, 12);
  std::set<std::string> google;
  // Pointers are used because a braced list cannot hold references; both tables belong to
  // settings, which outlives the loop.
  for (const auto* group : {&boards, &settings.table("GameService.achievements")}) {
    for (const auto& [name, ids] : group->entries()) {
      EXPECT_EQ(ids.length(), 3u) << engine::keyText(name);
      // The second of the three identifiers in a list is the Google one. All of them go into one
      // set, so an identifier used twice, even across the two tables, would bring the total below
      // 33.
      const std::string& id = ids.get(2).asText();
      EXPECT_EQ(id.size(), 18u);
      EXPECT_EQ(id.substr(0, 12), prefix);
      google.insert(id);
    }
  }
  EXPECT_EQ(google.size(), 33u) << "2 leaderboards and 31 achievements, all different";
}

TEST(Settings, LocalTestCopyHasTheShippedShape) {
  engine::LocalFileSystem files;
  std::string error;
  auto local = Settings::load(files, std::string(VELMIDASH_TEST_DATA) + "/services/ServiceParams.local.json", &error);
  ASSERT_TRUE(local) << error;
  // The check returns a list of faults, and an empty list means the copy still matches the shipped
  // file. A field added to one file alone is the kind of drift this is here to catch.
  EXPECT_EQ(local->checkAgainst(shipped()), std::vector<std::string>{});
  for (const auto& source : local->textList("NetTime.sources")) EXPECT_EQ(source.rfind("http://127.0.0.1", 0), 0u);
}

TEST(Settings, BrokenFilesAreRefusedNamingFileAndFault) {
  engine::MemoryFileSystem files;
  files.files()["truncated.json"] = "{\"Integrity\": {\"Game\": \"secret-k";
  files.files()["lines.json"] = "{\n  \"a\": 1,\n  \"b\": secret-k\n}";
  files.files()["array.json"] = "[{\"Integrity\": {}}]";
  files.files()["empty.json"] = "";
  // The three leading bytes are the UTF-8 byte order mark; it and the space after it must be
  // skipped for the empty object to load.
  files.files()["ok.json"] = "\xEF\xBB\xBF {}";
  struct Case {
    const char* path;
    const char* fault;
  };
  const Case cases[] = {
      {"missing.json", "settings missing.json: cannot be read (cannot open missing.json: No such file or directory)"},
      // The place of a syntax error, never the text read there (it may be a key).
      {"truncated.json", "settings truncated.json: malformed JSON at line 1, column 33"},
      {"lines.json", "settings lines.json: malformed JSON at line 3, column 8"},
      {"array.json", "settings array.json: must be a JSON object"},
      {"empty.json", "settings empty.json: malformed JSON at line 1, column 1"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Settings::load(files, c.path, &error)) << c.path;
    EXPECT_EQ(error.rfind(c.fault, 0), 0u) << error;
    // Two of the files contain this word right where parsing fails, so a message quoting the text
    // near the fault would be caught here.
    EXPECT_EQ(error.find("secret"), std::string::npos) << error;
  }
  EXPECT_TRUE(Settings::load(files, "ok.json"));
}

TEST(Settings, LookupsNameTheFieldAndNeverTheValue) {
  // The second argument is only the name that error messages give as the source; nothing is read
  // from disk.
  auto settings = Settings::parse(
      R"({"Integrity": {"Game": 12345, "Mission": "secret-value"}, "NetTime": {"sources": ["a", 2]},
          "Admob": {"IOS": "false"}})",
      "params.json");
  ASSERT_TRUE(settings);
  struct Case {
    std::function<void()> lookup;
    const char* message;
  };
  // No value is converted to suit the caller: the text "false" is not a boolean, and one number
  // spoils a whole list of texts. Stepping below a text, as in "Integrity.Mission.x", counts as
  // missing and not as a wrong type.
  const Case cases[] = {
      {[&] { settings->text("Integrity.Game"); }, "settings params.json: field Integrity.Game must be text"},
      {[&] { settings->text("Integrity.GPGS"); }, "settings params.json: field Integrity.GPGS is missing"},
      {[&] { settings->text("Integrity.Mission.x"); }, "settings params.json: field Integrity.Mission.x is missing"},
      {[&] { settings->number("Integrity.Mission"); },
       "settings params.json: field Integrity.Mission must be a number"},
      {[&] { settings->boolean("Admob.IOS"); }, "settings params.json: field Admob.IOS must be true or false"},
      {[&] { settings->textList("NetTime.sources"); },
       "settings params.json: field NetTime.sources must be a list of texts"},
      {[&] { settings->table("Appodeal"); }, "settings params.json: field Appodeal is missing"},
  };
  for (const auto& c : cases) {
    try {
      c.lookup();
      // Reached only when the lookup returns normally; without it a lookup that stopped throwing
      // would pass unnoticed.
      ADD_FAILURE() << "no error for: " << c.message;
    } catch (const engine::SettingsError& e) {
      EXPECT_STREQ(e.what(), c.message);
      EXPECT_EQ(std::string(e.what()).find("secret-value"), std::string::npos);
    }
  }
  EXPECT_EQ(settings->text("Integrity.Mission"), "secret-value");
  // Unlike the lookups, check does not stop at the first fault. Game has the wrong type, Mission
  // passes and PubNub is missing, which gives two faults in the order asked.
  auto faults =
      settings->check({{"Integrity.Game", Kind::Text}, {"Integrity.Mission", Kind::Text}, {"PubNub", Kind::Table}});
  ASSERT_EQ(faults.size(), 2u);
  EXPECT_EQ(faults[1], "settings params.json: field PubNub is missing");
}

}  // namespace
