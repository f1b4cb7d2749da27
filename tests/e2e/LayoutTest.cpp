// Every screen, at 960 x 640, 1136 x 640 and 1024 x 768, in English and Chinese, through the real
// executable: the dumped boxes must show nothing cut by the screen's edges, no two controls on
// top of each other, no label running out of its button, no panel over the contract card, no
// overlay control over the run's ammunition row, nothing laid on a panel over its rim, the race
// heads clear of a five-digit coin count, the pause tip on its own lines, the strip above a
// taller screen's play band covered, the mission texts on one line clear of their icons, and the
// daily reward's tiles clear of its claim button. The few overlaps that are meant are listed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/FileText.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/LocalHttpServer.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TimeSourceSettings.hpp"

namespace {

struct Box {
  double left, top, right, bottom;
  static Box of(const nlohmann::json& o) {
    const double x = o["x"], y = o["y"], w = o["width"], h = o["height"];
    return {x - w / 2, y - h / 2, x + w / 2, y + h / 2};
  }
  bool overlaps(const Box& b, double slack = 2) const {
    return left + slack < b.right && b.left + slack < right && top + slack < b.bottom && b.top + slack < bottom;
  }
  bool inside(const Box& b, double slack = 2) const {
    return left >= b.left - slack && right <= b.right + slack && top >= b.top - slack && bottom <= b.bottom + slack;
  }
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  Box shrunk(double dx, double dy) const { return {left + dx, top + dy, right - dx, bottom - dy}; }
  bool same(const Box& b) const {
    return std::abs(left - b.left) < 1 && std::abs(top - b.top) < 1 && std::abs(right - b.right) < 1 &&
           std::abs(bottom - b.bottom) < 1;
  }
};

std::string name(const nlohmann::json& o) {
  if (o["text"].is_string()) return "\"" + o["text"].get<std::string>() + "\"";
  return o["name"].is_string() ? o["name"].get<std::string>() : std::string("?");
}

bool touchable(const nlohmann::json& o) { return o["touchable"] == true; }
bool isText(const nlohmann::json& o) { return o["type"] == "text"; }

// Overlaps that are meant: a pair of names (either order).
const std::set<std::pair<std::string, std::string>> kMeantOverlaps = {
    // the language chooser's tick stands on the current language's button
    {"right", "English"},
    {"right", "Chinese"},
    // the top bar's back label lies on its button, drawn as a separate text
    {"back", "\"Back\""},
    // the name field's native editor lies over the box that opened it
    {"input_name", "nativeTextField"},
};
// Objects that may reach beyond the screen: the character cards slide out of view by design.
const std::set<std::string> kMayLeaveTheScreen = {"player_bg"};
// Panels that must never cover the contract card, and the run's ammunition row that overlays
// must keep clear of.
const std::set<std::string> kStepPanels = {"coinsbg", "metersbg"};

bool meant(const std::string& a, const std::string& b) {
  return kMeantOverlaps.count({a, b}) || kMeantOverlaps.count({b, a});
}

// Pictures of the run's HUD that must stay whole on screen (the stick base is meant to reach 2
// units beyond the left edge, which the edge check's slack allows).
const std::set<std::string> kHudWhole = {"contral_01", "contral_03", "head_bg",     "head_front",
                                         "name_bg",    "game_coin",  "game_silver", "game_meter",
                                         "btn_pause",  "raceOut1",   "raceOut2",    "raceOut3"};
// Panels with a rim, and how far in from the picture's edge the rim's inner line lies: whatever
// lies on the panel keeps inside it.
struct Rim {
  const char* panel;
  double dx, dy;
};
const Rim kRims[] = {
    {"Player/content_bg.png", 16, 16}, {"challagebg", 16, 20}, {"Player/scrores_result_M.png", 16, 16}};
// The challenge result's stamp is pressed onto the card askew, across whatever lies there.
const std::set<std::string> kStamps = {"challageok", "challagefail"};
// The pieces of a race head, its out mark and the opponent's aircraft (a flight frame) included.
bool racePiece(const std::string& n) {
  return n == "head_bg" || n == "head_front" || n == "name_bg" || n.rfind("raceOut", 0) == 0 ||
         n.rfind("player", 0) == 0;
}
// The mission rows: a text on one of them keeps to one line (a second one would run into the
// progress bar under it) and clear of the row's icon.
bool missionRow(const std::string& n) { return n.rfind("mission_bg", 0) == 0 || n == "mission_facebook"; }
bool missionIcon(const std::string& n) { return (n.rfind("mission", 0) == 0 && !missionRow(n)) || n == "imgFace"; }
constexpr double kMissionLine = 40;
constexpr double kDigitSpacing = 25;
constexpr double kCoinDigits = 5;
// The pause tip is 35 units high; each of its lines takes about 1.2 times that.
constexpr double kPauseTipLine = 42;

// Faults of the run's HUD, the race heads and panels with rims, for any visible object.
void lookFaults(const nlohmann::json& dump, double width, double height, std::vector<std::string>& faults) {
  const Box screen{0, 0, width, height};
  const nlohmann::json* coinIcon = nullptr;
  const nlohmann::json* unitsDigit = nullptr;
  std::vector<const nlohmann::json*> heads, shown;
  for (const auto& o : dump["objects"]) {
    if (o["alpha"].is_number() && o["alpha"].get<double>() < 0.05) continue;
    shown.push_back(&o);
    const std::string n = name(o);
    if (dump["scene"] == "SceneGame" && kHudWhole.count(n) && !Box::of(o).inside(screen)) {
      faults.push_back(n + " is cut by the screen's edge");
    }
    if (n == "game_coin") coinIcon = &o;
    if (racePiece(n) && o["y"].get<double>() < 120) heads.push_back(&o);
  }
  if (dump["scene"] == "SceneGame") {
    // the coin board's units digit is the coin picture nearest left of the coin icon
    for (const auto* o : shown) {
      if (!coinIcon || name(*o).rfind("text/coin_", 0) != 0) continue;
      const double x = (*o)["x"];
      if (x < (*coinIcon)["x"].get<double>() && (!unitsDigit || x > (*unitsDigit)["x"].get<double>())) unitsDigit = o;
    }
    if (unitsDigit) {
      // a run may gather tens of thousands of coins: the board grows leftwards to five digits
      Box room = Box::of(*unitsDigit);
      room.left -= (kCoinDigits - 1) * kDigitSpacing;
      for (const auto* piece : heads) {
        if (Box::of(*piece).overlaps(room)) faults.push_back(name(*piece) + " covers room of a five-digit coin count");
      }
    }
    if (height > 640) {
      // the filler covers the whole strip above the play band, and only that
      bool covered = false;
      for (const auto* o : shown) {
        const Box b = Box::of(*o);
        covered = covered || (name(*o) == "ipad" && b.left <= 0 && b.right >= width && b.top <= 0 &&
                              std::abs(b.bottom - (height - 640)) <= 1);
      }
      if (!covered) faults.push_back("the strip above the play band is not covered by the filler");
    }
  }
  if (dump["overlay"] == "ScenePause") {
    for (const auto* o : shown) {
      if (!isText(*o)) continue;
      const std::string text = (*o)["text"];
      const double lines = 1 + static_cast<double>(std::count(text.begin(), text.end(), '\n'));
      if (lines > 1 && (*o)["height"].get<double>() > lines * kPauseTipLine + 2) {
        faults.push_back("the pause tip wraps beyond its " + std::to_string(static_cast<int>(lines)) + " lines");
      }
    }
  }
  for (const auto* row : shown) {
    if (!missionRow(name(*row))) continue;
    const Box plate = Box::of(*row);
    std::vector<Box> icons;
    for (const auto* o : shown) {
      if (missionIcon(name(*o)) && Box::of(*o).inside(plate)) icons.push_back(Box::of(*o));
    }
    for (const auto* o : shown) {
      const double x = (*o)["x"], y = (*o)["y"];
      if (!isText(*o) || x < plate.left || x > plate.right || y < plate.top || y > plate.bottom) continue;
      const Box b = Box::of(*o);
      if (b.height() > kMissionLine) faults.push_back("the mission text " + name(*o) + " wraps onto a second line");
      for (const Box& icon : icons) {
        if (b.overlaps(icon, 0)) faults.push_back("the mission text " + name(*o) + " runs into its icon");
      }
    }
  }
  for (const Rim& rim : kRims) {
    for (const auto* panel : shown) {
      if (name(*panel) != rim.panel) continue;
      const Box outer = Box::of(*panel), inner = outer.shrunk(rim.dx, rim.dy);
      for (const auto* o : shown) {
        const Box b = Box::of(*o);
        // what lies on the panel: smaller than it, in its layer, with its centre on it
        const double x = (*o)["x"], y = (*o)["y"];
        const bool onIt = o != panel && (*o)["layer"] == (*panel)["layer"] &&
                          b.width() * b.height() < outer.width() * outer.height() && outer.left < x &&
                          x < outer.right && outer.top < y && y < outer.bottom;
        if (onIt && !kStamps.count(name(*o)) && !b.inside(inner))
          faults.push_back(name(*o) + " runs over the rim of " + rim.panel);
      }
    }
  }
}

std::vector<std::string> faultsIn(const nlohmann::json& dump, double width, double height) {
  std::vector<std::string> faults;
  const Box screen{0, 0, width, height};
  std::vector<const nlohmann::json*> controls, faces, labels;
  const nlohmann::json* card = nullptr;
  std::vector<const nlohmann::json*> panels, ammunition, overlayControls;
  for (const auto& o : dump["objects"]) {
    if (o["alpha"].is_number() && o["alpha"].get<double>() < 0.05) continue;
    const std::string n = name(o);
    if (touchable(o)) {
      controls.push_back(&o);
      (isText(o) ? labels : faces).push_back(&o);
      if (o["layer"] == "overlay") overlayControls.push_back(&o);
    }
    if (n == "challagebg") card = &o;
    if (kStepPanels.count(n)) panels.push_back(&o);
    if (n == "game_bullet") ammunition.push_back(&o);
    if (touchable(o) && !Box::of(o).inside(screen, 1) && !kMayLeaveTheScreen.count(n)) {
      faults.push_back(n + " is cut by the screen's edge");
    }
  }
  // Two faces belong to one control when one holds the other, or a third holds both (a card's
  // portrait and its lock); a two-state picture shows its states at the same place.
  auto oneControl = [&](const Box& a, const Box& b) {
    if (a.same(b) || a.inside(b) || b.inside(a)) return true;
    for (const auto* face : faces) {
      const Box c = Box::of(*face);
      if (!c.same(a) && !c.same(b) && a.inside(c) && b.inside(c)) return true;
    }
    return false;
  };
  for (size_t i = 0; i < faces.size(); ++i) {
    for (size_t j = i + 1; j < faces.size(); ++j) {
      // what lies under another layer is covered by it (modal) or meant to be reached through it
      if ((*faces[i])["layer"] != (*faces[j])["layer"]) continue;
      const Box a = Box::of(*faces[i]), b = Box::of(*faces[j]);
      if (!a.overlaps(b) || meant(name(*faces[i]), name(*faces[j])) || oneControl(a, b)) continue;
      faults.push_back(name(*faces[i]) + " overlaps " + name(*faces[j]));
    }
  }
  for (const auto* label : labels) {
    bool onItsFace = false;
    for (const auto* face : faces) onItsFace = onItsFace || Box::of(*label).inside(Box::of(*face));
    if (!onItsFace && !meant(name(*label), "")) {
      for (const auto* face : faces) {
        if (Box::of(*label).overlaps(Box::of(*face)) && !meant(name(*label), name(*face))) {
          faults.push_back("label " + name(*label) + " runs out of " + name(*face));
        }
      }
    }
  }
  if (card) {
    for (const auto* panel : panels) {
      if (Box::of(*panel).overlaps(Box::of(*card))) faults.push_back(name(*panel) + " covers the contract card");
    }
    for (const auto* control : controls) {
      if (Box::of(*control).overlaps(Box::of(*card)) && !Box::of(*control).inside(Box::of(*card))) {
        faults.push_back(name(*control) + " lies over the contract card's edge");
      }
    }
  }
  for (const auto* control : overlayControls) {
    for (const auto* round : ammunition) {
      if (Box::of(*control).overlaps(Box::of(*round), 0)) {
        faults.push_back(name(*control) + " covers the ammunition row");
        break;
      }
    }
  }
  lookFaults(dump, width, height, faults);
  return faults;
}

// The boxes that must settle before a sampled screen is judged (a staged reveal or a slide is
// over), that is when the next sample shows them in the same places: the touchable objects, and
// off the run, whose world is always moving, everything shown.
std::vector<std::vector<double>> controlBoxes(const nlohmann::json& dump) {
  std::vector<std::vector<double>> boxes;
  const bool run = dump["scene"] == "SceneGame";
  for (const auto& o : dump["objects"]) {
    if (touchable(o) || !run) boxes.push_back({o["x"], o["y"], o["width"], o["height"]});
  }
  return boxes;
}

struct Profile {
  const char* label;
  const char* args;
  double width, height;
};
void PrintTo(const Profile& p, std::ostream* os) { *os << p.label; }

// One pass over every screen; each step names the dump it leaves, or, for a stretch of play whose
// screens come when the run ends, the dumps it leaves every half second.
struct Step {
  const char* commands;
  const char* dump;
  int samples = 0;
};

const std::vector<Step> kMenus = {
    {"wait 2500", "daily"},
    {"tap close\nwait 2000", "welcome"},
    {"tap btn_mission\nwait 800", "missions"},
    {"tap btn_mission\nwait 800\ntap language\nwait 300", "language"},
    {"tap close\nwait 300\ntap btn_option\nwait 500", "options"},
    {"tap option_back\nwait 600\ntap btn_figure 3\nwait 1500", "characters"},
    {"touch began 190 470\nwait 50\ntouch moved 190 400\nwait 50\ntouch moved 190 300\nwait 50\n"
     "touch ended 190 260\nwait 1200",
     "characters-locked"},
    {"tap 3000\nwait 600", "coins-popup"},
};
const std::vector<Step> kChallenge = {
    {"wait 2500\ntap close\nwait 2000\ntap btn_option\nwait 500\ntap tutorial_2_1\nwait 100\ntap option_back\n"
     "wait 600\ntap btn_figure 2\nwait 1500",
     "challenge-stake"},
    {"tap 100coins\nwait 200\ntap ok\nwait 800", "challenge-distance"},
    {"tap 500meters\nwait 200\ntap 100meters\nwait 200\ntap ok\nwait 800", "challenge-ready"},
    {"tap btn_play\nwait 6000", "challenge-run"},
    {"", "challenge-end", 90},
};
const std::vector<Step> kRun = {
    {"wait 2500\ntap close\nwait 2000\ntap btn_play\nwait 3000", "run"},
    {"tap btn_pause\nwait 300", "pause"},
    {"tap btn_resume\nwait 500", "countdown"},
    {"", "run-end", 90},
};
const std::vector<Step> kRace = {
    {"wait 2500\ntap close\nwait 2000\ntap btn_figure 1\nwait 1500", "race-room"},
    {"tap btn_100\nwait 4000", "lobby"},
    {"wait 10000", "race-run", 80},
};

// Earlier results on the local race channel whose players lasted only seconds, so the race run
// shows its heads' out marks and the all-out banner.
void seedShortRaces(const std::string& docs) {
  nlohmann::json channel = nlohmann::json::array();
  for (int k = 1; k <= 35; ++k) {
    channel.push_back({{"action", "gameover"},
                       {"player",
                        {{"name", "Rival" + std::to_string(k)},
                         {"id", "seed-" + std::to_string(k)},
                         {"runMeters", 100 + k},
                         {"playerNum", 1 + k % 10},
                         {"winTimes", k},
                         {"allTimes", 2 * k},
                         {"onceTimer", 2 + k % 5}}}});
  }
  std::ofstream(docs + "/LocalMessaging-GlidewayRoom.json") << channel.dump();
}

}  // namespace

class Layout : public ::testing::TestWithParam<Profile> {};

TEST_P(Layout, EveryScreenInBothLanguagesKeepsItsControlsApartAndOnScreen) {
  const Profile& profile = GetParam();
  for (const char* language : {"English", "Chinese"}) {
    testsupport::TempFolder dir;
    const std::string docs = dir / "docs";
    std::string args = std::string("--seed 3 ") + profile.args;
    if (std::string(language) == "Chinese") args += " --device ui-language=zh-Hans";
    std::set<std::string> seen;
    for (const auto* pass : {&kMenus, &kChallenge, &kRun, &kRace}) {
      if (pass == &kRace) seedShortRaces(docs);
      std::string script;
      std::vector<std::string> dumps;
      std::set<std::string> sampled;
      for (const Step& step : *pass) {
        script += std::string(step.commands) + "\n";
        for (int k = 0; k <= step.samples; ++k) {
          dumps.push_back(std::string(step.dump) + (step.samples ? "-" + std::to_string(k) : ""));
          if (step.samples && k < step.samples) sampled.insert(dumps.back());
          script += (k ? "wait 500\n" : "") + std::string("dump ") + (dir / dumps.back()) + "\n";
        }
      }
      const testsupport::GameRun run = testsupport::runGame(docs, script + "quit\n", args);
      ASSERT_EQ(run.status, 0) << profile.label << " " << language << ":\n" << run.out;
      for (size_t i = 0; i < dumps.size(); ++i) {
        const std::string& shown = dumps[i];
        const nlohmann::json dump = nlohmann::json::parse(testsupport::fileText(dir / shown), nullptr, false);
        ASSERT_FALSE(dump.is_discarded()) << shown;
        if (sampled.count(shown)) {
          const nlohmann::json next = nlohmann::json::parse(testsupport::fileText(dir / dumps[i + 1]), nullptr, false);
          if (next.is_discarded() || controlBoxes(next) != controlBoxes(dump)) continue;
        }
        seen.insert(dump["overlay"].is_string() ? dump["overlay"].get<std::string>()
                                                : dump["scene"].get<std::string>());
        for (const std::string& fault : faultsIn(dump, profile.width, profile.height)) {
          ADD_FAILURE() << profile.label << ", " << language << ", " << shown << ": " << fault;
        }
      }
    }
    // the passes reached every screen they are meant to look at
    for (const char* screen :
         {"dialyreward/RewardMainOverLay", "SceneWelcome", "SceneOptionOverlay", "SceneOption", "SceneFigure",
          "SceneEnough", "SceneChallenge", "SceneChallengeOver", "SceneGame", "ScenePause", "Scene321",
          "SceneRevivePopup", "SceneGameOver", "SceneMultiplayer", "SceneContect", "SceneMultiplayerGameover"}) {
      EXPECT_TRUE(seen.count(screen)) << profile.label << ", " << language << ": never reached " << screen;
    }
  }
}

// The nine pieces of a stretched panel.
const std::set<std::string> kPanelPieces = {"LeftTop",     "MiddleTop",  "RightTop",     "LeftMiddle", "MiddleMiddle",
                                            "RightMiddle", "LeftButtom", "MiddleButtom", "RightButtom"};

// The daily reward's ladder, which needs a time source that answers while the game waits.
TEST_P(Layout, TheDailyRewardsTilesKeepClearOfItsClaimButtonAndInsideItsPanel) {
  const Profile& profile = GetParam();
  testsupport::LocalHttpServer server([](const testsupport::HttpServerRequest&) {
    testsupport::HttpServerReply reply;
    reply.headers = {{"Date", "Thu, 30 Apr 2026 12:00:00 GMT"}};
    return reply;
  });
  for (const char* language : {"English", "Chinese"}) {
    testsupport::TempFolder dir;
    const std::string settings = testsupport::writeTimeSourceSettings(dir / "settings.json", {server.url("/")});
    std::string args = std::string("--seed 3 --settings ") + settings + " " + profile.args;
    if (std::string(language) == "Chinese") args += " --device ui-language=zh-Hans";
    testsupport::LiveGame game(dir / "docs", args);
    const std::string state = dir / "state.json";
    nlohmann::json dump;
    for (int i = 0; i < 100; ++i) {
      // The time source answers in real time: settle lets it, then frames show the ladder.
      ASSERT_TRUE(game.send("settle 5000\nwait 100\ndump " + state));
      dump = nlohmann::json::parse(testsupport::fileText(state), nullptr, false);
      if (testsupport::fileText(state).find("\"name\":\"green\"") != std::string::npos) break;
    }
    ASSERT_NE(testsupport::fileText(state).find("\"name\":\"green\""), std::string::npos)
        << "no ladder: " << testsupport::fileText(state);
    ASSERT_TRUE(game.send("wait 1500\ndump " + state));  // a tick more: the ladder is built once
    dump = nlohmann::json::parse(testsupport::fileText(state), nullptr, false);
    ASSERT_FALSE(dump.is_discarded());
    std::vector<Box> tiles;
    const nlohmann::json* claim = nullptr;
    Box panel{1e9, 1e9, -1e9, -1e9};  // the nine pieces of the panel together
    for (const auto& o : dump["objects"]) {
      const std::string n = name(o);
      if (n == "green" || n == "itembg" || n == "hui") tiles.push_back(Box::of(o));
      if (n == "lingqu") claim = &o;
      if (kPanelPieces.count(n)) {
        const Box b = Box::of(o);
        panel = {std::min(panel.left, b.left), std::min(panel.top, b.top), std::max(panel.right, b.right),
                 std::max(panel.bottom, b.bottom)};
      }
    }
    EXPECT_EQ(tiles.size(), 8u) << profile.label << ", " << language;
    ASSERT_NE(claim, nullptr);
    for (const Box& tile : tiles) {
      EXPECT_TRUE(tile.inside(panel.shrunk(16, 16))) << profile.label << ", " << language << ": the tile at "
                                                     << tile.left << ", " << tile.top << " runs over the panel's rim";
      // closer than 4 units counts as touching
      EXPECT_FALSE(Box::of(*claim).overlaps(tile, -4))
          << profile.label << ", " << language << ": the claim button touches the tile at " << tile.left << ", "
          << tile.top;
    }
    for (const std::string& fault : faultsIn(dump, profile.width, profile.height)) {
      ADD_FAILURE() << profile.label << ", " << language << ", daily reward: " << fault;
    }
    EXPECT_EQ(game.finish("quit"), 0) << game.output();
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, Layout,
                         ::testing::Values(Profile{"960x640", "", 960, 640},
                                           Profile{"1136x640", "--device model=iPhone --device screen=640x1136", 1136,
                                                   640},
                                           Profile{"1024x768", "--device model=iPad", 1024, 768}),
                         [](const ::testing::TestParamInfo<Profile>& each) {
                           std::string n = each.param.label;
                           for (char& c : n)
                             if (c == 'x') c = '_';
                           return "at" + n;
                         });
