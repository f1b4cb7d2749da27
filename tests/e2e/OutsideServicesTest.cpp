// The outside-service facades through the real executable: a normal launch on the default desktop
// profile, the Google build's sign-in question and its answer across launches, the back key.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/FileText.hpp"
#include "tests/support/GameProcess.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using testsupport::runGame;

// Both launches of the sign-in test share this profile, so a question missing from the second one
// comes from the kept answer and not from a different device.
constexpr const char* kGoogle = "--device store=google --device platform=Android --device model=Pixel";

TEST(OutsideServices, ANormalLaunchOnTheDefaultProfileShowsNoAlert) {
  testsupport::TempFolder dir;
  auto run = runGame(dir / "docs", "wait 2000\ndump\nquit\n");
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("\"alert\":null"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("[AD][WARNING][AD] Is not active."), std::string::npos) << "the ads start switched off";
  // "Is not active." does not contain "Is active.", so this search cannot match the line expected
  // above.
  EXPECT_EQ(run.out.find("[AD][WARNING][AD] Is active."), std::string::npos);
}

TEST(OutsideServices, TheGoogleBuildAsksOnceAndKeepsTheAnswer) {
  testsupport::TempFolder dir;
  const std::string docs = dir / "docs";
  // The dump comes before the answer, so the output holds the question while it is still open.
  auto first = runGame(docs, "wait 100\ndump\nalert Yes\nwait 200\nquit\n", kGoogle);
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_NE(first.out.find("\"message\":\"Do you want to login to the Google Play Game Services for leaderboards "
                           "and achievements?\",\"buttons\":[\"Yes\",\"No\"]"),
            std::string::npos)
      << first.out;
  EXPECT_NE(first.out.find(".phase [loggedIn]"), std::string::npos) << first.out;
  const std::string gpgs = testsupport::fileText(docs + "/GPGS.json");
  EXPECT_NE(gpgs.find("\"GGC\":true"), std::string::npos) << gpgs;
  EXPECT_NE(gpgs.find("\"isInited\":true"), std::string::npos) << gpgs;
  EXPECT_FALSE(testsupport::fileText(docs + "/GPGS.hash").empty()) << "kept like every record, with its companion";

  // The same documents folder carries the answer over; a fresh one would bring the question back.
  auto second = runGame(docs, "wait 200\ndump\nquit\n", kGoogle);
  ASSERT_EQ(second.status, 0) << second.out;
  EXPECT_NE(second.out.find("\"alert\":null"), std::string::npos) << "no question on the next launch";
  // Silence alone would also fit a kept No; this line shows that the Yes is acted on without a
  // tap.
  EXPECT_NE(second.out.find("[gameCenter]: connected to Google Play game services"), std::string::npos);
}

TEST(OutsideServices, TheBackKeyAsksAndExitEndsTheGameWithTheRecordsSaved) {
  testsupport::TempFolder dir;
  const std::string docs = dir / "docs";
  // The script has no quit, so the end has to come from Exit. Return closes the first question,
  // and the third back key opens the one that Exit answers.
  auto run = runGame(docs, "wait 100\nkey back\nkey back\ndump\nalert Return\nkey back\nalert Exit\nwait 100\ndump\n");
  EXPECT_EQ(run.status, 0) << run.out;
  size_t questions = 0;
  // Stepping one past each match keeps find from returning the same title again. A question still
  // open at the last dump would make the count 2.
  for (size_t at = run.out.find("\"title\":\"Attention!\""); at != std::string::npos;
       at = run.out.find("\"title\":\"Attention!\"", at + 1)) {
    ++questions;
  }
  EXPECT_EQ(questions, 1u) << "one dump while asked; none after Exit\n" << run.out;
  EXPECT_NE(run.out.find("\"buttons\":[\"Return\",\"Exit\"]}"), std::string::npos);
  EXPECT_FALSE(testsupport::fileText(docs + "/Game.json").empty());
}

}  // namespace
