// The messaging service's stand-in: the key form it accepts, what a client made from other keys
// gets, channels kept in the documents folder across sessions (each message read alone, a file
// that is not a list set aside, only the newest kept),
// answers that come later and never after the client went, a cut save's leftover removed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/storage/ValueJson.hpp"
#include "tests/game/shell/FacadeHarness.hpp"
#include "tests/support/MessagingKeys.hpp"

namespace {

using engine::Value;
using game::platform::LocalMessaging;
using testsupport::FacadeHarness;

using testsupport::kChannel;
using testsupport::kPub;
using testsupport::kSub;

/// Where the race channel is kept in a documents folder.
std::string channelFile(const std::string& docs) { return docs + "/LocalMessaging-" + std::string(kChannel) + ".json"; }

// The number n is the message's identity in these tests: which messages survived, and in what
// order, is read from n alone.
Value note(int n) {
  Value v = Value::table();
  v.set("n", n);
  return v;
}

TEST(LocalMessaging, AcceptsOnlyKeysOfTheServicesForm) {
  struct Case {
    std::string key;
    const char* prefix;
    bool ok;
  };
  // A full key is the six-character prefix followed by 36 characters of lower-case hex groups and
  // dashes, 42 in all. The faulty rows depart from that by one feature each, so a failing row
  // points at the check that changed.
  const Case cases[] = {
      {kPub, "pub-c-", true},
      {kSub, "sub-c-", true},
      {kSub, "pub-c-", false},                                          // the other kind's prefix
      {"pub-c-BE879DE2-ec39-4cee-86af-1e0ba530c2ce", "pub-c-", false},  // upper case
      {"pub-c-be879de2-ec39-4cee-86af-1e0ba530c2c", "pub-c-", false},   // 41 characters
      {"pub-c-be879de2-ec39-4cee-86af-1e0ba530c2ce0", "pub-c-", false},
      {"pub-c-be879de2xec39-4cee-86af-1e0ba530c2ce", "pub-c-", false},
      {"pub-c-ge879de2-ec39-4cee-86af-1e0ba530c2ce", "pub-c-", false},  // not hex
      {"", "pub-c-", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalMessaging::isKeyForm(c.key, c.prefix), c.ok) << c.key;
}

// A client is created even from a faulty key, and the refusal comes through the callbacks: the
// lost handler runs, history answers with nothing and publish answers with ok false.
TEST(LocalMessaging, AClientWithKeysOfAnotherFormIsRefusedEverythingAndTheKeysAreNotLogged) {
  FacadeHarness h;
  LocalMessaging& service = h.platform().messaging;
  const std::string badSub = "sub-c-not-a-key";
  auto client = service.createClient(kPub, badSub);
  bool connected = false;
  int lost = 0;
  // Two optionals tell two things apart: the outer one is filled once the callback has run, the
  // inner one is empty when the answer was a failure.
  std::optional<std::optional<std::vector<Value>>> history;
  std::optional<Value> reply;
  // The handlers go by position: connected, message heard, channel lost. An empty one is allowed
  // where the test has no interest in that event.
  client->subscribe(kChannel, {[&] { connected = true; }, {}, [&] { ++lost; }});
  client->history(kChannel, 80, [&](std::optional<std::vector<Value>> m) { history = std::move(m); });
  client->publish(kChannel, note(1), [&](const Value& r) { reply = r; });
  EXPECT_FALSE(history.has_value()) << "answers come on a later frame";
  // The answers arrive while frames run, so each check of a result has to stand after this wait.
  h.wait(200);
  EXPECT_FALSE(connected);
  EXPECT_EQ(lost, 1);
  ASSERT_TRUE(history.has_value());
  EXPECT_FALSE(history->has_value());
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ((*reply)["ok"], Value(false));
  // The refused publication must leave no trace in the channel either, not just report a failure.
  EXPECT_TRUE(service.kept(kChannel).empty());
  EXPECT_TRUE(h.logged("[messaging] the subscribe key is not of the service's form"));
  for (const auto& line : h.lines) EXPECT_EQ(line.find(badSub), std::string::npos) << line;
}

TEST(LocalMessaging, ChannelsOutliveTheSessionAndHistoryGivesTheNewestInOrder) {
  FacadeHarness first;
  const std::string docs = first.own.path() + "/docs";
  {
    auto client = first.platform().messaging.createClient(kPub, kSub);
    // With 100 messages kept per channel this publishes 1 to 105, so the oldest five drop out and
    // 6 to 105 remain.
    for (int n = 1; n <= static_cast<int>(LocalMessaging::kKeptPerChannel) + 5; ++n) client->publish(kChannel, note(n));
  }
  // A second harness on the same documents folder plays the next session. No frame ran in the
  // first one after publishing, so the messages must have reached the file without waiting for a
  // frame.
  FacadeHarness later("samsung", docs);
  auto client = later.platform().messaging.createClient(kPub, kSub);
  std::optional<std::vector<Value>> got;
  client->history(kChannel, 80, [&](std::optional<std::vector<Value>> m) { got = std::move(m); });
  later.wait(200);
  ASSERT_TRUE(got.has_value());
  ASSERT_EQ(got->size(), 80u);
  // The newest 80 of 6 to 105 start at 105 - 80 + 1 = 26, and they are handed over oldest first.
  EXPECT_EQ(got->front()["n"], Value(26));
  EXPECT_EQ(got->back()["n"], Value(105));
  EXPECT_EQ(later.platform().messaging.kept(kChannel).size(), LocalMessaging::kKeptPerChannel);
}

TEST(LocalMessaging, AChannelFileThatIsNotAJsonListIsSetAsideAndTheChannelStartsEmpty) {
  // The texts fail in different ways: not JSON, a JSON object, a list closed by the wrong bracket,
  // and a plain string. A list that is merely cut short is another case and is still read, as the
  // next test shows.
  for (const char* text : {"{not json", "{\"a\": 1}", "[1, 2}", "\"just text\""}) {
    SCOPED_TRACE(text);
    FacadeHarness g;
    const std::string file = channelFile(g.engine->services().folders().documents);
    g.engine->services().files().write(file, text);
    // Asking for the kept messages is what makes the service read the file, so this must come
    // before the checks for the renamed file and the log line.
    EXPECT_TRUE(g.platform().messaging.kept(kChannel).empty());
    // The player's bytes must survive unchanged under the new name. None of the texts is empty, so
    // a missing file, read here as "", fails the comparison.
    EXPECT_EQ(g.engine->services().files().read(file + ".corrupt").value_or(""), text);
    EXPECT_TRUE(g.loggedContaining("[messaging] channel " + std::string(kChannel) + " unreadable"));
  }
}

TEST(LocalMessaging, EachElementOfTheChannelFileIsReadAloneSoBadOnesCostOnlyThemselves) {
  // 48 good messages with a null, broken UTF-8, a bare word and a message cut off at the end.
  std::string text = "[";
  for (int n = 1; n <= 48; ++n) {
    text += "{\"n\":" + std::to_string(n) + "},";
    if (n == 10) text += "null,";
    // The byte C3 opens a two-byte UTF-8 sequence that 28 cannot continue. The quotes and braces
    // still balance, so the splitter finds the element's end and the fault stays inside this one
    // message.
    if (n == 20) text += "{\"name\":\"bad \xC3\x28 bytes\"},";
    if (n == 30) text += "nonsense,";
  }
  // The list ends inside its last element with no closing bracket, as a file cut short would. The
  // elements before the cut must still be read.
  text += "{\"n\":49, \"cut";
  FacadeHarness g;
  const std::string file = channelFile(g.engine->services().folders().documents);
  g.engine->services().files().write(file, text);
  LocalMessaging& service = g.platform().messaging;
  const std::vector<Value>& kept = service.kept(kChannel);
  // Null is valid JSON and is kept as a nil value; the broken UTF-8, the bare word and the cut
  // message are the three skipped. That gives 48 + 1 = 49, with the null at index 10, right after
  // message 10.
  ASSERT_EQ(kept.size(), 49u) << "the 48 and the null (a message the race reader refuses)";
  EXPECT_EQ(kept[9]["n"], Value(10));
  EXPECT_TRUE(kept[10].isNil());
  EXPECT_EQ(kept.back()["n"], Value(48));
  EXPECT_TRUE(g.loggedContaining("[messaging] channel " + std::string(kChannel) + ": 3 unreadable messages skipped"));
  // Setting aside is for files that are no list at all; a list with bad elements stays in place
  // under its own name.
  EXPECT_FALSE(g.engine->services().files().exists(file + ".corrupt"));

  // The next publication saves what was kept, and the next session reads the same.
  auto client = service.createClient(kPub, kSub);
  client->publish(kChannel, note(50));
  FacadeHarness later("samsung", g.own.path() + "/docs");
  const std::vector<Value>& again = later.platform().messaging.kept(kChannel);
  // The 49 kept messages, the null among them, plus the new one make 50, so the null also survives
  // being written and read again.
  ASSERT_EQ(again.size(), 50u);
  EXPECT_EQ(again.back()["n"], Value(50));
}

TEST(LocalMessaging, AHugeChannelFileKeepsOnlyItsNewestMessages) {
  std::string text = "[";
  const int count = 16000;
  // The comma goes before every element but the first, which leaves no empty element at the end of
  // the list.
  for (int n = 1; n <= count; ++n) text += (n > 1 ? "," : "") + engine::toJson(note(n));
  text += "]";
  FacadeHarness g;
  g.engine->services().files().write(channelFile(g.engine->services().folders().documents), text);
  const std::vector<Value>& kept = g.platform().messaging.kept(kChannel);
  ASSERT_EQ(kept.size(), LocalMessaging::kKeptPerChannel);
  // The last hundred of 16000 run from 15901 to 16000: the limit holds on reading too, not just
  // when a message is published.
  EXPECT_EQ(kept.front()["n"], Value(count - 99));
  EXPECT_EQ(kept.back()["n"], Value(count));
}

TEST(LocalMessaging, SubscribersHearOthersMessagesAndNothingOnceUnsubscribedOrGone) {
  FacadeHarness h;
  LocalMessaging& service = h.platform().messaging;
  auto listener = service.createClient(kPub, kSub);
  auto sender = service.createClient(kPub, kSub);
  std::vector<Value> heard;
  int connected = 0;
  listener->subscribe(kChannel, {[&] { ++connected; }, [&](const Value& m) { heard.push_back(m); }, {}});
  h.wait(200);
  sender->publish(kChannel, note(1));
  h.wait(200);
  listener->unsubscribe(kChannel);
  // This message is stored in the channel but must not reach the listener, whose subscription has
  // ended by now.
  sender->publish(kChannel, note(2));
  bool answered = false;
  sender->history(kChannel, 10, [&](std::optional<std::vector<Value>>) { answered = true; });
  // The client goes after asking for history and before a frame could bring the answer, so the
  // pending callback has to be dropped with it.
  sender.reset();
  h.wait(200);
  EXPECT_EQ(connected, 1);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0]["n"], Value(1));
  EXPECT_FALSE(answered) << "a client that went hears no answer";
  // Both publications are kept: storing a message does not depend on anyone listening, nor on its
  // sender still being there.
  EXPECT_EQ(service.kept(kChannel).size(), 2u);
}

TEST(LocalMessaging, ChannelNamesThatCouldLeaveTheDocumentsFolderAreRefused) {
  // A channel's name becomes part of its file's name, so a path separator in it could point to
  // another folder. The empty name and one with a blank are refused as well.
  for (const char* name : {"../Game", "a/b", "", "room name"})
    EXPECT_FALSE(LocalMessaging::isChannelName(name)) << name;
  EXPECT_TRUE(LocalMessaging::isChannelName(kChannel));
}

}  // namespace

namespace {

// A publication cut between writing the channel's temporary file and its rename leaves the old
// channel whole and the temporary file behind; the next read of the channel removes it.
TEST(LocalMessagingDeathTest, ATemporaryFileLeftByACutSaveIsRemovedAtTheNextRead) {
  // The folder belongs to the test and not to a harness, so it outlasts the sessions that use it
  // in turn.
  testsupport::TempFolder own;
  const std::string docs = own.path() + "/docs";
  const std::string file = channelFile(docs);
  {
    FacadeHarness first("samsung", docs);
    first.platform().messaging.createClient(kPub, kSub)->publish(kChannel, note(1));
  }
  // The statement runs in a child process, so ending it there leaves the test itself running with
  // the files the child wrote.
  EXPECT_EXIT(
      {
        FacadeHarness cut("samsung", docs);
        auto& files = dynamic_cast<engine::LocalFileSystem&>(cut.engine->services().files());
        files.setAtomicStepHook([](engine::LocalFileSystem::AtomicStep step, const std::string& path) {
          // The hook sees the steps of other files' saves too, so the path is checked for the
          // channel's name. If the hook never matched, the child would end with 0 and the
          // expectation of 7 would fail.
          if (step == engine::LocalFileSystem::AtomicStep::TempWritten && path.find(kChannel) != std::string::npos) {
            // Leaving this way runs no destructors, so nothing gets a chance to finish the save or
            // tidy up, much as when a process is killed.
            _exit(7);
          }
        });
        cut.platform().messaging.createClient(kPub, kSub)->publish(kChannel, note(2));
        _exit(0);
      },
      ::testing::ExitedWithCode(7), "");
  ASSERT_TRUE(std::filesystem::exists(engine::temporaryPathFor(file))) << "the cut came after the temporary file";

  FacadeHarness later("samsung", docs);
  // This read triggers the removal, so it comes before the two checks below. Message 2 reached
  // only the temporary file and must not show up: the channel is still the one saved by the first
  // session.
  EXPECT_EQ(later.platform().messaging.kept(kChannel), std::vector<Value>{note(1)});
  EXPECT_FALSE(std::filesystem::exists(engine::temporaryPathFor(file)));
  EXPECT_TRUE(later.loggedContaining("[messaging] removed " + engine::temporaryPathFor(file))) << later.allLines();
}

}  // namespace
