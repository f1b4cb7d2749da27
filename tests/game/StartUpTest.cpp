// The start-up's decisions: the language of the launch and the content area of each device model.
#include <gtest/gtest.h>

#include "game/StartUp.hpp"
#include "game/shell/ContentConfig.hpp"

namespace {

TEST(StartUp, LanguageOfTheLaunch) {
  struct Case {
    bool isChina;
    engine::Value stored;
    const char* uiLanguage;
    engine::Value expected;
  };
  const Case cases[] = {
      {false, {}, "zh-Hans", "Chinese"},
      {false, {}, "中文", "Chinese"},
      {false, {}, "zh-Hant", "English"},
      {false, {}, "zh", "English"},
      {false, {}, "en", "English"},
      {false, {}, "", "English"},
      {false, "English", "zh-Hans", "English"},  // a later launch keeps the choice
      {false, "Chinese", "en", "Chinese"},
      {true, "English", "en", "Chinese"},  // a Chinese build, every launch
      {true, {}, "en", "Chinese"},
      {false, 7, "zh-Hans", "Chinese"},  // a stored language that is not a text counts as none
      {false, true, "en", "English"},
      {false, engine::Value::array({"English"}), "en", "English"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::decideLanguage(c.isChina, c.stored, c.uiLanguage), c.expected)
        << c.isChina << " " << c.stored.toString() << " " << c.uiLanguage;
  }
}

TEST(StartUp, ContentAreaPerDeviceModel) {
  struct Case {
    const char* model;
    engine::ScreenSize screen;
    int width, height;
    bool antialias;
    std::vector<std::string> variants;
  };
  const Case cases[] = {
      {"iPad", {2048, 1536}, 1024, 768, false, {"@2x"}},
      {"iPad Simulator", {1024, 768}, 1024, 768, false, {"@2x"}},
      {"iPhone", {640, 1136}, 1136, 640, true, {}},
      {"iPod touch", {1136, 640}, 1136, 640, true, {}},  // the screen's long side counts, either way up
      {"iPhone Simulator", {640, 961}, 1136, 640, true, {}},
      {"iPhone", {640, 960}, 960, 640, true, {"@0.5x"}},
      {"iPhone", {320, 480}, 960, 640, true, {"@0.5x"}},
      {"KFTT", {1280, 800}, 960, 640, true, {"@0.5x", "@2x"}},
      {"Desktop", {960, 640}, 960, 640, true, {"@0.5x", "@2x"}},
  };
  for (const Case& c : cases) {
    game::ContentConfig config = game::contentConfigFor(c.model, c.screen);
    EXPECT_EQ(config.width, c.width) << c.model;
    EXPECT_EQ(config.height, c.height) << c.model;
    EXPECT_EQ(config.antialias, c.antialias) << c.model;
    std::vector<std::string> suffixes;
    for (const auto& v : config.imageVariants) suffixes.push_back(v.suffix);
    EXPECT_EQ(suffixes, c.variants) << c.model;
  }
}

}  // namespace
