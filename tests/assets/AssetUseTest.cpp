// The built frame tables serve what the engine and the shipped data ask of them: the engine's
// sheet loader reads every table, and every frame name that the records and level tables use is
// on the sheet they take it from.
#include "engine/display/SpriteSheet.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kResources = VELMIDASH_RESOURCES;

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::optional<engine::SpriteSheet> loadSheet(const std::string& texture) {
  std::string error;
  auto sheet = engine::SpriteSheet::fromJson(readText(kResources / engine::SpriteSheet::tablePathFor(texture)), &error);
  EXPECT_TRUE(sheet.has_value()) << texture << ": " << error;
  return sheet;
}

// Every string value found under the given key anywhere in a JSON document.
void collect(const json& j, const std::string& key, std::vector<std::string>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == key && it->is_string()) out.push_back(it->get<std::string>());
      collect(*it, key, out);
    }
  } else if (j.is_array()) {
    for (const json& e : j) collect(e, key, out);
  }
}

}  // namespace

TEST(AssetUse, EngineLoaderReadsEveryTable) {
  const json manifest = json::parse(readText(fs::path(VELMIDASH_SOURCE_DIR) / "assets/src/manifest.json"));
  for (const json& sheet : manifest.at("sheets")) {
    auto loaded = loadSheet(sheet.at("texture"));
    if (!loaded) continue;
    EXPECT_GE(loaded->frameCount(), int(sheet.at("frames").size())) << sheet.at("texture");
    EXPECT_EQ(loaded->texture(), sheet.at("texture").get<std::string>());
  }
}

TEST(AssetUse, FrameNumbersTheGameCountsOn) {
  auto wall = loadSheet("Player/wall.png");
  auto other = loadSheet("Player/other.png");
  ASSERT_TRUE(wall && other);
  EXPECT_EQ(wall->frameIndex("loading01_50%"), 21);
  EXPECT_EQ(wall->frameIndex("youWin"), 40);
  EXPECT_EQ(other->frameIndex("back"), 1);
  const engine::SheetFrame* a = other->frame(other->frameIndex("btn_pausemenu"));
  const engine::SheetFrame* b = other->frame(other->frameIndex("btn_restart"));
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
  // a trimmed frame keeps the box it is shown in
  auto special = loadSheet("Player/player_special.png");
  ASSERT_TRUE(special);
  const engine::SheetFrame* first = special->frame(special->frameIndex("AOE01"));
  ASSERT_TRUE(first);
  EXPECT_LT(first->width, 184);
  EXPECT_EQ(first->sourceWidth, 184);
}

TEST(AssetUse, ShippedRecordsNameFramesOfTheUiImageSheet) {
  auto ui = loadSheet("Player/ui_image.png");
  ASSERT_TRUE(ui);
  std::vector<std::string> names = {"player9", "player10"};  // the late characters, added at start-up
  for (const char* file : {"Data/Fingure.json", "Data/Mission.json"}) {
    json j = json::parse(readText(kResources / file), nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << file;
    for (const char* key : {"idImage", "imageTop", "image"}) collect(j, key, names);
  }
  EXPECT_GE(names.size(), 30u);
  for (const std::string& n : names) EXPECT_GT(ui->frameIndex(n), 0) << n;
}

TEST(AssetUse, LevelTablesNameFramesOfTheWallSheet) {
  auto wall = loadSheet("Player/wall.png");
  ASSERT_TRUE(wall);
  json d = json::parse(readText(kResources / "Data/Date.json"), nullptr, false);
  ASSERT_FALSE(d.is_discarded());
  int checked = 0;
  for (const char* map : {"bg1", "bg2", "bg3", "prospect"}) {
    ASSERT_TRUE(d.contains(map)) << map;
    for (const auto& [key, frame] : d.at(map).items()) {
      EXPECT_GT(wall->frameIndex(frame.get<std::string>()), 0) << map << " " << key;
      ++checked;
    }
  }
  EXPECT_GT(checked, 10);
}
