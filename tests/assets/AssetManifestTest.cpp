// The built resource folder holds every picture, frame table, sound and font the game names, with
// the frame orders and sizes the game relies on (assets/src/manifest.json lists them).
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const fs::path kResources = VELMIDASH_RESOURCES;
const fs::path kSource = VELMIDASH_SOURCE_DIR;

json readJson(const fs::path& p) {
  std::ifstream in(p);
  if (!in) return json();
  return json::parse(in, nullptr, false);
}

const json& manifest() {
  static const json m = readJson(kSource / "assets/src/manifest.json");
  return m;
}

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Width and height from a PNG's header; {0, 0} when the file is not a PNG.
std::pair<int, int> pngSize(const fs::path& p) {
  std::string b = readBytes(p);
  static const std::string sig = "\x89PNG\r\n\x1a\n";
  if (b.size() < 24 || b.compare(0, 8, sig) != 0 || b.compare(12, 4, "IHDR") != 0) return {0, 0};
  auto be = [&](size_t at) {
    return int((std::uint8_t(b[at]) << 24) | (std::uint8_t(b[at + 1]) << 16) | (std::uint8_t(b[at + 2]) << 8) |
               std::uint8_t(b[at + 3]));
  };
  return {be(16), be(20)};
}

std::string tableOf(const std::string& texture) { return texture.substr(0, texture.rfind('.')) + ".sheet.json"; }

struct Rect {
  int x, y, w, h;
};

}  // namespace

TEST(AssetManifest, ManifestAndFontArePresent) {
  ASSERT_TRUE(manifest().is_object()) << "assets/src/manifest.json does not read";
  fs::path font = kResources / manifest().at("font").get<std::string>();
  ASSERT_TRUE(fs::exists(font)) << font;
  EXPECT_GT(fs::file_size(font), 1000000u) << "the CJK font looks truncated";
}

// Every sheet: its table reads, its texture has the table's size, the frames named by the game are
// there in their order with their displayed sizes, and no two rectangles overlap.
TEST(AssetManifest, SheetsHoldEveryFrameInOrderWithItsSize) {
  for (const json& sheet : manifest().at("sheets")) {
    const std::string texture = sheet.at("texture");
    SCOPED_TRACE(texture);
    json table = readJson(kResources / tableOf(texture));
    ASSERT_TRUE(table.is_object()) << "missing or unreadable frame table";
    EXPECT_EQ(table.at("texture"), texture);
    auto [pw, ph] = pngSize(kResources / texture);
    ASSERT_GT(pw, 0) << "texture is not a PNG";
    EXPECT_EQ(pw, table.at("width").get<int>());
    EXPECT_EQ(ph, table.at("height").get<int>());
    if (sheet.contains("width")) {
      EXPECT_EQ(pw, sheet.at("width").get<int>());
      EXPECT_EQ(ph, sheet.at("height").get<int>());
    }

    const json& frames = table.at("frames");
    std::map<std::string, size_t> index;
    for (size_t i = 0; i < frames.size(); ++i) {
      std::string name = frames[i].at("name");
      EXPECT_TRUE(index.emplace(name, i).second) << "frame name twice: " << name;
    }

    const json& wanted = sheet.at("frames");
    if (sheet.at("ordered").get<bool>()) {
      EXPECT_EQ(frames.size(), wanted.size()) << "frame count";
    }
    for (size_t i = 0; i < wanted.size(); ++i) {
      const json& w = wanted[i];
      std::string name = w.is_string() ? w.get<std::string>() : w[0].get<std::string>();
      auto it = index.find(name);
      if (it == index.end()) {
        ADD_FAILURE() << "missing frame " << name;
        continue;
      }
      if (sheet.at("ordered").get<bool>()) {
        EXPECT_EQ(it->second, i) << name << " out of order";
      }
      const json& f = frames[it->second];
      if (w.is_array()) {
        EXPECT_EQ(f.at("sourceWidth").get<int>(), w[1].get<int>()) << name;
        EXPECT_EQ(f.at("sourceHeight").get<int>(), w[2].get<int>()) << name;
      }
    }

    std::set<std::string> emptyFrames;
    if (sheet.contains("empty"))
      for (const json& e : sheet.at("empty")) emptyFrames.insert(e.get<std::string>());
    std::map<std::string, std::string> sharedWith;
    if (sheet.contains("shared"))
      for (const json& pair : sheet.at("shared")) sharedWith[pair[1]] = pair[0];

    std::vector<std::pair<std::string, Rect>> rects;
    for (const json& f : frames) {
      std::string name = f.at("name");
      Rect r{f.at("x"), f.at("y"), f.at("width"), f.at("height")};
      int sx = f.at("sourceX"), sy = f.at("sourceY"), sw = f.at("sourceWidth"), sh = f.at("sourceHeight");
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= pw && r.y + r.h <= ph) << name << " leaves the texture";
      EXPECT_TRUE(r.w > 0 && r.h > 0 && sw > 0 && sh > 0) << name;
      if (!sheet.contains("rects")) {
        EXPECT_TRUE(sx >= 0 && sy >= 0 && sx + r.w <= sw && sy + r.h <= sh)
            << name << " lies outside its untrimmed box";
      }
      if (emptyFrames.count(name)) {
        EXPECT_TRUE(r.w == 1 && r.h == 1) << name << " should be empty";
      }
      if (auto s = sharedWith.find(name); s != sharedWith.end()) {
        const json& other = frames[index.at(s->second)];
        EXPECT_EQ(other.at("x"), f.at("x"));
        EXPECT_EQ(other.at("y"), f.at("y"));
        EXPECT_EQ(other.at("width"), f.at("width"));
        EXPECT_EQ(other.at("height"), f.at("height"));
        continue;
      }
      rects.push_back({name, r});
    }
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const Rect &a = rects[i].second, &b = rects[j].second;
        bool overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
        EXPECT_FALSE(overlap) << rects[i].first << " overlaps " << rects[j].first;
      }

    if (sheet.contains("rects"))
      for (size_t i = 0; i < frames.size(); ++i) {
        const json& r = sheet.at("rects")[i];
        EXPECT_EQ(frames[i].at("x"), r[0]);
        EXPECT_EQ(frames[i].at("y"), r[1]);
        EXPECT_EQ(frames[i].at("width"), r[2]);
        EXPECT_EQ(frames[i].at("height"), r[3]);
      }
  }
}

TEST(AssetManifest, ImagesArePngs) {
  for (const json& p : manifest().at("images")) {
    auto [w, h] = pngSize(kResources / p.get<std::string>());
    EXPECT_GT(w * h, 0) << p;
  }
}

// The heard loudness of decoded stereo PCM in dB below full scale: the mean power of its 50 ms
// stretches that lie within 20 dB of the loudest one.
double heardLoudness(const std::int16_t* pcm, size_t samples) {
  const size_t stretch = 2 * 44100 / 20;
  std::vector<double> powers;
  for (size_t at = 0; at + stretch <= samples; at += stretch) {
    double sum = 0;
    for (size_t i = at; i < at + stretch; ++i) sum += double(pcm[i]) * pcm[i];
    powers.push_back(sum / stretch / (32768.0 * 32768.0));
  }
  if (powers.empty()) return -120;
  const double loudest = *std::max_element(powers.begin(), powers.end());
  double sum = 0;
  int heard = 0;
  for (double p : powers)
    if (p > 0 && p >= loudest * 0.01) sum += p, ++heard;
  return heard ? 10 * std::log10(sum / heard) : -120;
}

// Sounds decode with SDL_mixer; clicks stay under a second; music loops for at least 30 s with a
// second part that differs from the first (not one phrase played again) and meets silence at its
// loop point. Every file peaks at -1 dBFS at most and all are heard at a similar loudness.
TEST(AssetManifest, SoundsDecodeLoopCleanlyAndShareOneLevel) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  Mix_Init(MIX_INIT_MP3);
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  const int ceiling = int(32768 * std::pow(10, -1.0 / 20));  // -1 dBFS
  std::vector<std::pair<std::string, double>> loudness;
  for (const json& s : manifest().at("sounds")) {
    std::string path = s.at("path"), kind = s.at("kind");
    SCOPED_TRACE(path);
    Mix_Chunk* chunk = Mix_LoadWAV((kResources / path).string().c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const auto* pcm = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    size_t samples = chunk->alen / sizeof(std::int16_t);
    double ms = samples / 2 / 44.1;
    int peak = 0, clipped = 0;
    for (size_t i = 0; i < samples; ++i) {
      peak = std::max(peak, std::abs(int(pcm[i])));
      clipped += std::abs(int(pcm[i])) >= 32767;
    }
    EXPECT_GT(peak, 2000) << "silent";
    EXPECT_LE(peak, ceiling) << "peaks above -1 dBFS";
    EXPECT_EQ(clipped, 0);
    loudness.push_back({path, heardLoudness(pcm, samples)});
    if (kind == "click") {
      EXPECT_LT(ms, 1000) << "a click must be short";
    }
    if (kind == "effect") {
      EXPECT_LT(ms, 4000);
    }
    if (kind == "music" || kind == "loop") {
      EXPECT_GT(ms, kind == "music" ? 30000 : 400);
      // the decoded stream, repeated, must not jump at the seam: both ends are silent
      int first = std::abs(pcm[0]) + std::abs(pcm[1]);
      int last = std::abs(pcm[samples - 2]) + std::abs(pcm[samples - 1]);
      EXPECT_LT(first, 1200);
      EXPECT_LT(last, 1200);
    }
    if (kind == "music") {
      // the second half is not the first played again
      const size_t half = samples / 2;
      double power = 0, difference = 0;
      for (size_t i = 0; i < half; ++i) {
        power += double(pcm[i]) * pcm[i];
        difference += std::pow(double(pcm[i]) - pcm[half + i], 2);
      }
      EXPECT_GT(difference, 0.3 * power) << "the track repeats one phrase";
    }
    Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  std::vector<double> levels;
  for (const auto& [path, db] : loudness) levels.push_back(db);
  std::sort(levels.begin(), levels.end());
  const double median = levels[levels.size() / 2];
  for (const auto& [path, db] : loudness) EXPECT_NEAR(db, median, 4.0) << path << " is heard at " << db << " dB";
}

// Drawing the same sources again gives the same bytes.
TEST(AssetManifest, RegeneratedArtIsByteIdentical) {
  // One folder per process: several builds of the project may run this test at once.
  fs::path out = fs::temp_directory_path() / ("velmidash-artgen-again-" + std::to_string(::getpid()));
  fs::remove_all(out);
  std::string cmd =
      std::string("\"") + VELMIDASH_ARTGEN + "\" --font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc --out \"" +
      out.string() + "\" sheet wall && \"" + VELMIDASH_ARTGEN +
      "\" --font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc --out \"" + out.string() + "\" images digits";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  for (const char* rel : {"Player/wall.png", "Player/wall.sheet.json", "text/coin_07.png", "text/target.png"})
    EXPECT_EQ(readBytes(out / rel), readBytes(kResources / rel)) << rel;
  fs::remove_all(out);
}

// Every resource file that the game's code names exists in the resource folder.
TEST(AssetManifest, FilesNamedByTheCodeExist) {
  std::regex literal(
      "\"((?:Player|text|music|dialyreward|fonts|Data|languages|Config)/[^\"]+\\.(?:png|mp3|wav|ttc|json|txt))\"");
  for (const char* dir : {"game", "app"}) {
    if (!fs::exists(kSource / dir)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / dir)) {
      if (!entry.is_regular_file()) continue;
      auto ext = entry.path().extension();
      if (ext != ".cpp" && ext != ".hpp") continue;
      std::string code = readBytes(entry.path());
      for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
        std::string rel = (*it)[1];
        EXPECT_TRUE(fs::exists(kResources / rel)) << entry.path() << " names " << rel;
      }
    }
  }
}
