/*
 * Checks the way from a language file to the words on screen. Single lines are parsed first, then
 * whole files with their line ends, then the holder of the current language, which gets its files
 * through a function and reports trouble to a log. The last two tests read the real English and
 * Chinese files from the source folder: both must hold exactly the listed keys, and the desktop
 * notices must take their words from them. A key added to the shipped files therefore has to be
 * added to the list here as well.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/shell/Localization.hpp"
#include "game/shell/platform/PanelTexts.hpp"

using game::LanguageTexts;
using game::Localization;
using game::parseLanguageFile;

namespace {

// The log's sink holds a pointer to this object, so it must stay where it was made: a copy's log
// would still write into the first object's lines.
struct Captured {
  engine::Log log;
  std::vector<std::string> lines;
  Captured() {
    log.setEcho(false);
    log.addSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  bool saw(std::string_view part) const {
    for (const auto& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

// Opened in binary so that no platform turns CR LF into LF on the way in; the check for CR LF in
// the shipped files depends on it. A file that cannot be opened gives no value, which differs from
// an empty one.
std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

TEST(LanguageFile, LineGrammar) {
  struct Case {
    const char* line;
    std::optional<std::pair<std::string, std::string>> entry;
  };
  // The separator is blank, equals sign, blank, and the last one with text after it splits the
  // line. In "a = b = " the last one ends the line, so the first one counts and the text is "b =
  // ". Just one blank on each side belongs to the separator; further blanks stay in the key or the
  // text, as the spaced row shows.
  const std::vector<Case> cases = {
      {"play = Play", {{"play", "Play"}}},
      {"a = b = c", {{"a = b", "c"}}},  // the key runs up to the last separator
      {"a = b = ", {{"a", "b = "}}},    // a separator ending the line does not count
      {"play = ", std::nullopt},        // nothing after the only separator
      {"play =Play", std::nullopt},     // no separator at all
      {"no separator here", std::nullopt},
      {" = text", std::nullopt},  // nothing before the separator
      {" = a = b", {{" = a", "b"}}},
      {"two\\nlines = one\\ntwo", {{"two\\nlines", "one\ntwo"}}},  // only the text gets line breaks
      {"  spaced  =  kept ", {{"  spaced ", " kept "}}},
      {"x = \\", {{"x", "\\"}}},  // a lone backslash stays
      {"k =  = v", {{"k = ", "v"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    LanguageTexts texts = parseLanguageFile(c.line).texts;
    if (!c.entry) {
      EXPECT_TRUE(texts.empty());
      continue;
    }
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts.begin()->first, c.entry->first);
    EXPECT_EQ(texts.begin()->second, c.entry->second);
  }
}

TEST(LanguageFile, LaterLinesWinAndLineEndsAreNotText) {
  // The three leading bytes are the UTF-8 byte order mark. Left in place it would become part of
  // the first key, and the two "ok" lines would give two entries, three in all instead of two. The
  // blank line at the end gives no entry.
  auto report = parseLanguageFile("\xEF\xBB\xBFok = OK\r\nok = Fine\r\nplay = Play\r\n\r\n");
  EXPECT_TRUE(report.crlf);
  ASSERT_EQ(report.texts.size(), 2u);
  EXPECT_EQ(report.texts["ok"], "Fine");
  EXPECT_EQ(report.texts["play"], "Play");

  // The last line counts even when no line end follows it.
  auto plain = parseLanguageFile("ok = OK\nlast = no newline");
  EXPECT_FALSE(plain.crlf);
  EXPECT_EQ(plain.texts["last"], "no newline");
}

TEST(Localization, SetGetAndFailures) {
  Captured out;
  std::map<std::string, std::string> files = {
      {"languages/English.txt", "play = Play\n"},
      {"languages/Chinese.txt", "play = 开始\r\n"},
  };
  // The reader looks into the map by reference, so the test can change or remove a file later and
  // the next read sees it.
  Localization language(
      [&](const std::string& path) -> std::optional<std::string> {
        auto it = files.find(path);
        if (it == files.end()) return std::nullopt;
        return it->second;
      },
      out.log);

  // A new object already has a current name but has read no file yet; texts appear only after set
  // or read.
  EXPECT_EQ(language.get(), "Chinese");
  EXPECT_TRUE(language.value().empty());

  language.set("English");
  EXPECT_EQ(language.text("play"), "Play");
  // For a missing key, find gives a null pointer where text gives an empty string, so only find
  // can tell that the key is absent.
  EXPECT_EQ(language.find("missing"), nullptr);
  EXPECT_EQ(language.text("missing"), "");

  // A value that is not a string is refused with a log line, and both the name and the texts
  // loaded before stay.
  language.set(7);
  EXPECT_TRUE(out.saw("please try choose a language!"));
  EXPECT_EQ(language.get(), "English");
  EXPECT_EQ(language.text("play"), "Play");

  language.set("Chinese");
  EXPECT_EQ(language.text("play"), "开始");
  // CR LF is reported but does not spoil the file: the text above came out without the carriage
  // return.
  EXPECT_TRUE(out.saw("CR LF"));

  // Any other name reads the English file but stays the current name.
  language.set("Klingon");
  EXPECT_EQ(language.get(), "Klingon");
  EXPECT_EQ(language.text("play"), "Play");

  files["languages/English.txt"] = "just some words\n";
  // The current name is still Klingon, so this rereads the English file. A file without entries
  // replaces the old texts with none instead of leaving them in place.
  language.read();
  EXPECT_TRUE(language.value().empty());
  EXPECT_TRUE(out.saw("languages/English.txt holds no texts"));

  files.erase("languages/English.txt");
  // A file that cannot be read leaves no texts either; the log line is what tells it from a file
  // that was read but held nothing.
  language.set("English");
  EXPECT_TRUE(language.value().empty());
  EXPECT_TRUE(out.saw("cannot read languages/English.txt"));
}

TEST(LanguageFiles, ShippedFilesHoldARealTextForEveryKey) {
  // Each key must stand here once and be spelled as in the files. The count of keys is compared
  // with the number of entries read, so a duplicate in this list would make that check fail for
  // both languages.
  std::vector<std::string> keys = {"back",
                                   "best",
                                   "bet",
                                   "chanllenge",
                                   "character",
                                   "coin",
                                   "contract",
                                   "dialy",
                                   "fly",
                                   "go",
                                   "less_coin",
                                   "lingqu",
                                   "menu",
                                   "meter",
                                   "mission",
                                   "more_coin",
                                   "more_feature",
                                   "more_game",
                                   "multiplayer",
                                   "odd",
                                   "ok",
                                   "option",
                                   "pause_tip",
                                   "play",
                                   "playagain",
                                   "purchase",
                                   "race_all",
                                   "race_rate",
                                   "race_win",
                                   "record_set_aside",
                                   "record_set_aside_title",
                                   "restart",
                                   "resume",
                                   "save_failed",
                                   "save_failed_title",
                                   "score",
                                   "unlock",
                                   "urgent_repairs",
                                   "win",
                                   "yilingqu"};
  // The desktop's own notices, where a phone opens a service's screen.
  for (const char* key : game::platform::kPanelTextKeys) keys.push_back(key);
  // The numbered keys add 8 days, 11 missions with two texts each and 9 skills, 39 keys on top of
  // the named ones.
  for (int day = 1; day <= 8; ++day) keys.push_back("day_" + std::to_string(day));
  for (int id = 1; id <= 11; ++id) {
    keys.push_back("mission0_" + std::to_string(id));
    keys.push_back("mission_" + std::to_string(id));
  }
  for (int slot = 1; slot <= 9; ++slot) keys.push_back("skill_" + std::to_string(slot));

  std::map<std::string, LanguageTexts> byLanguage;
  for (const char* name : {"English", "Chinese"}) {
    auto content = readFile(std::string(VELMIDASH_SOURCE_DIR) + "/assets/" + game::languageFilePath(name));
    ASSERT_TRUE(content) << name;
    auto report = parseLanguageFile(*content);
    EXPECT_FALSE(report.crlf) << name;
    byLanguage[name] = report.texts;
    for (const std::string& key : keys) {
      SCOPED_TRACE(std::string(name) + " " + key);
      auto it = report.texts.find(key);
      ASSERT_NE(it, report.texts.end());
      // A text made only of blanks would pass the lookup yet show nothing, so it counts as
      // missing; the next check refuses a text that merely repeats its key.
      EXPECT_NE(it->second.find_first_not_of(' '), std::string::npos);
      EXPECT_NE(it->second, key);
    }
    // Nothing but the listed keys, so a stray note line cannot turn into an entry.
    EXPECT_EQ(report.texts.size(), keys.size()) << name;
  }
  // English mission texts are joined around the target: "Score " 3000 " points in a run".
  for (int id = 1; id <= 11; ++id) {
    // Taking the last character needs a text that is not empty. The loop above has already stopped
    // the test if one of these keys were missing.
    const std::string& before = byLanguage["English"]["mission0_" + std::to_string(id)];
    EXPECT_EQ(before.back(), ' ') << id;
  }
  EXPECT_NE(byLanguage["English"]["play"], byLanguage["Chinese"]["play"]);
}

// The stand-ins' words come from the player's language file; on their own (before the game has a
// language) they are the English file's.
TEST(LanguageFiles, TheDesktopNoticesSpeakThePlayersLanguage) {
  std::map<std::string, LanguageTexts> byLanguage;
  for (const char* name : {"English", "Chinese"}) {
    auto content = readFile(std::string(VELMIDASH_SOURCE_DIR) + "/assets/" + game::languageFilePath(name));
    ASSERT_TRUE(content) << name;
    byLanguage[name] = parseLanguageFile(*content).texts;
  }
  game::platform::PanelTexts alone, chinese;
  // The lookup hands out pointers into the map of texts, so that map must outlive the object using
  // them; a null pointer means the key is unknown.
  chinese.setLookup([&](std::string_view key) -> const std::string* {
    auto it = byLanguage["Chinese"].find(std::string(key));
    return it == byLanguage["Chinese"].end() ? nullptr : &it->second;
  });
  for (const char* key : game::platform::kPanelTextKeys) {
    SCOPED_TRACE(key);
    // With no lookup set, the built-in words are used. Comparing them with the English file keeps
    // the two from drifting apart when one of them is edited.
    EXPECT_EQ(alone(key), byLanguage["English"][key]);
    EXPECT_EQ(chinese(key), byLanguage["Chinese"][key]);
    EXPECT_NE(chinese(key), alone(key));
  }
  EXPECT_EQ(chinese("no_such_key"), "") << "no fall-back, as for every text";
}
