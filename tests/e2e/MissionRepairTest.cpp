// A damaged mission record through the real executable, headless: slots holding the same mission
// twice or an unknown one are refilled at the launch with missions in no slot, saved, and logged
// once.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/GameProcess.hpp"
#include "tests/support/RecordFiles.hpp"
#include "tests/support/TempFolder.hpp"

TEST(MissionRepair, RepeatedAndUnknownSlotsBecomeThreeDifferentKnownMissions) {
  testsupport::TempFolder dir;
  const std::string docs = dir / "docs";
  testsupport::launchOnce(docs);
  testsupport::editRecord(docs, "Mission", [](nlohmann::json& miss) {
    miss["missionNum"] = nlohmann::json::array({{{"chooseid", 5}}, {{"chooseid", 5}}, {{"chooseid", 99}}});
  });
  const std::string line = "[Mission]: slots 2, 3 held a repeated or unknown mission and were refilled";
  const auto first = testsupport::runGame(docs, "wait 100\nquit\n");
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_NE(first.out.find(line), std::string::npos) << first.out;

  const nlohmann::json slots = testsupport::readRecord(docs, "Mission")["missionNum"];
  ASSERT_EQ(slots.size(), 3u);
  std::set<int> ids;
  for (const auto& slot : slots) {
    const int id = slot["chooseid"].get<int>();
    EXPECT_GE(id, 1);
    EXPECT_LE(id, 11);
    ids.insert(id);
  }
  EXPECT_EQ(ids.size(), 3u) << slots.dump();
  EXPECT_EQ(slots[0]["chooseid"], 5) << "a sound slot keeps its mission";

  const auto second = testsupport::runGame(docs, "wait 100\nquit\n");
  EXPECT_EQ(second.out.find("[Mission]: slots"), std::string::npos) << "logged once, at the repair";
  EXPECT_EQ(testsupport::readRecord(docs, "Mission")["missionNum"], slots);
}
