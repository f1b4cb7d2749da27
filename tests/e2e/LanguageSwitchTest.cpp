// The language chooser through the real executable, headless: after a switch every text of the
// welcome menu, the missions panel's rows included, reads in the new language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/DumpQuery.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

// Han characters and CJK punctuation, by their UTF-8 lead bytes (U+3000 to U+9FFF, U+FF00 on).
bool hasChinese(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0xE3 && c <= 0xE9) return true;
    if (c == 0xEF && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0xBC) return true;
  }
  return false;
}

bool hasLatinLetters(const std::string& text) {
  for (char c : text) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
  }
  return false;
}

std::vector<std::string> texts(const nlohmann::json& dump) {
  std::vector<std::string> out;
  for (const auto& o : dump["objects"]) {
    if (o["text"].is_string()) out.push_back(o["text"]);
  }
  return out;
}

}  // namespace

TEST(LanguageSwitch, EveryTextOfTheWelcomeMenuReadsInTheNewLanguage) {
  struct Case {
    const char* uiLanguage;
    const char* choice;
    bool (*oldLanguage)(const std::string&);
  };
  const Case cases[] = {{"zh-Hans", "English", hasChinese}, {"en", "Chinese", hasLatinLetters}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    testsupport::TempFolder dir;
    const std::string before = dir / "before.json", after = dir / "after.json";
    // The missions panel slides open first, so its rows are on screen.
    const auto run =
        testsupport::runGame(dir / "docs",
                             "wait 2500\ntap btn_mission\nwait 1500\ndump " + before +
                                 "\ntap language\nwait 200\ntap " + c.choice + "\nwait 500\ndump " + after + "\nquit\n",
                             std::string("--device ui-language=") + c.uiLanguage);
    ASSERT_EQ(run.status, 0) << run.out;
    const nlohmann::json old = testsupport::readDump(before), now = testsupport::readDump(after);
    int oldTexts = 0;
    for (const std::string& t : texts(old)) oldTexts += c.oldLanguage(t);
    ASSERT_GE(oldTexts, 8) << "the menu and the three mission rows before the switch";
    EXPECT_TRUE(now["overlay"].is_null());
    for (const std::string& t : texts(now)) EXPECT_FALSE(c.oldLanguage(t)) << t;
  }
}
