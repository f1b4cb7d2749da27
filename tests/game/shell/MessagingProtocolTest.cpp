// Reading the hosted service's replies: lists are split element by element (brackets and quotes
// inside texts do not count), one unreadable message costs only itself, a reply gives no more
// than its bound of messages (the newest), and a reply that is not of the protocol's form is a
// failure; every address names the client and a publication's message travels percent-encoded.
#include <gtest/gtest.h>

#include "engine/storage/ValueJson.hpp"
#include "game/shell/platform/JsonList.hpp"
#include "game/shell/platform/MessagingProtocol.hpp"

namespace {

namespace protocol = game::platform::protocol;
using engine::Value;

TEST(MessagingProtocol, ListsAreSplitIntoTheirElementsWhateverTheElementsHold) {
  struct Case {
    const char* text;
    std::vector<std::string> elements;
    bool complete;
  };
  // In the fourth row the bracket, comma and brace inside the first text, and the escaped quote,
  // must not end anything, while [1,[2]] stays one element despite its inner bracket. The splitter
  // does not judge what it finds: "[1,,x]" gives an empty element and a bare x, and reading them
  // is left to the caller.
  const Case cases[] = {
      {"[]", {}, true},
      {" \xEF\xBB\xBF[1, 2 ]", {}, false},  // a mark after blanks is not a list's start
      {"\xEF\xBB\xBF [1, 2 ]", {"1", "2"}, true},
      {R"([{"a":"],}[\"x"}, [1,[2]] ,"\\",null])", {R"({"a":"],}[\"x"})", "[1,[2]]", R"("\\")", "null"}, true},
      {"[1,,x]", {"1", "", "x"}, true},
      {R"([{"n":1},{"n":2)", {R"({"n":1})"}, false},  // cut inside the second element
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto split = game::platform::splitJsonList(c.text);
    // A row that is incomplete and lists no elements stands for a refused text. A list cut after
    // at least one whole element is different: it succeeds, gives the whole elements and says it
    // is not complete.
    if (!c.complete && c.elements.empty()) {
      EXPECT_FALSE(split.has_value());
      continue;
    }
    ASSERT_TRUE(split.has_value());
    EXPECT_EQ(std::vector<std::string>(split->elements.begin(), split->elements.end()), c.elements);
    EXPECT_EQ(split->complete, c.complete);
  }
  // A closing bracket of the wrong kind makes the whole text a failure, unlike an end that simply
  // comes too early.
  for (const char* notAList : {"", "{}", "\"[1]\"", "[1}", "[{]", "nonsense"}) {
    EXPECT_FALSE(game::platform::splitJsonList(notAList).has_value()) << notAList;
  }
}

TEST(MessagingProtocol, RepliesOfAnotherFormFailAndUnreadableMessagesCostOnlyThemselves) {
  auto poll = protocol::readSubscribeReply("[[{\"n\":1}, \"bad \xC3\x28\", 7], \"17000000000000001\"]", 100);
  ASSERT_TRUE(poll.has_value());
  EXPECT_EQ(poll->token, "17000000000000001");
  // The unreadable message keeps its place as a nil value, so the count and the order of the
  // others do not shift.
  ASSERT_EQ(poll->messages.kept.size(), 3u);
  EXPECT_EQ(poll->messages.kept[0]["n"], Value(1));
  EXPECT_TRUE(poll->messages.kept[1].isNil());
  EXPECT_EQ(poll->messages.kept[2], Value(7));
  // A subscribe reply needs a list of messages followed by a token that is a string of digits. The
  // rows miss this in turn: no JSON list, a number as token, no token, an object instead of the
  // messages, a letter in the token, a missing closing bracket, and an error object.
  for (const char* bad : {"<html>502</html>", "[[], 17.5]", "[[]]", "[{}, \"1\"]", "[[], \"12a\"]", "[[1,2], \"1\"",
                          "{\"status\": 403, \"error\": true}"}) {
    EXPECT_FALSE(protocol::readSubscribeReply(bad, 100).has_value()) << bad;
  }

  // Only the leading list holds messages; the two numbers after it are not counted among them.
  auto history = protocol::readHistoryReply(R"([[{"n":1},null,{"n":2}],16000000000000000,17000000000000000])", 100);
  ASSERT_TRUE(history.has_value());
  ASSERT_EQ(history->kept.size(), 3u);
  EXPECT_EQ(history->kept[2]["n"], Value(2));
  EXPECT_FALSE(protocol::readHistoryReply(R"({"status":400,"message":"Invalid Subscribe Key"})", 100).has_value());

  EXPECT_EQ(protocol::readPublishReply(200, R"([1,"Sent","17000000000000001"])"),
            Value(engine::fromJson(R"({"ok":true,"status":"Sent"})").value()));
  // When the body can be read, its own words become the status, even with an HTTP error. Failing
  // that, the status is made from the HTTP code, and code 0 with an empty body becomes "no reply".
  EXPECT_EQ(protocol::readPublishReply(400, R"([0,"Invalid Key","0"])")["status"], Value("Invalid Key"));
  EXPECT_EQ(protocol::readPublishReply(400, R"([0,"Invalid Key","0"])")["ok"], Value(false));
  EXPECT_EQ(protocol::readPublishReply(0, ""), Value(engine::fromJson(R"({"ok":false,"status":"no reply"})").value()));
  EXPECT_EQ(protocol::readPublishReply(502, "<html>")["status"], Value("HTTP 502"));
}

TEST(MessagingProtocol, RepliesAreReadUpToTheBoundKeepingTheNewest) {
  const std::string list = std::string(R"([{"n":1},{"n":2},)") + "\"bad \xC3\x28\"" + R"(,{"n":4},{"n":5}])";
  struct Case {
    size_t most;
    std::vector<int> kept;  // 0 stands for the unreadable element
    size_t dropped;
  };
  // With a bound of 2 the five elements give the last two and 3 dropped. A bound equal to the
  // count drops nothing, and a bound of 0 keeps nothing yet is still a successful read.
  const Case cases[] = {{10, {1, 2, 0, 4, 5}, 0}, {5, {1, 2, 0, 4, 5}, 0}, {2, {4, 5}, 3}, {0, {}, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.most);
    // The same list is wrapped in both reply forms, so history and polling are held to the same
    // bound and the same count of dropped messages.
    auto history = protocol::readHistoryReply("[" + list + ",1,2]", c.most);
    auto poll = protocol::readSubscribeReply("[" + list + ",\"3\"]", c.most);
    ASSERT_TRUE(history.has_value());
    ASSERT_TRUE(poll.has_value());
    for (const protocol::Messages* read : {&*history, &poll->messages}) {
      std::vector<int> kept;
      for (const Value& m : read->kept) kept.push_back(m.isNil() ? 0 : static_cast<int>(m["n"].asNumber()));
      EXPECT_EQ(kept, c.kept);
      EXPECT_EQ(read->dropped, c.dropped);
    }
  }
}

TEST(MessagingProtocol, AddressesCarryEverythingPercentEncoded) {
  // The blank and the slash in the client's name show that it is encoded too: it must arrive as
  // dev%20ice%2F1.
  const protocol::Endpoint at{"https://ps.example.com", "pub-c-1", "sub-c-2", "dev ice/1"};
  engine::Value message = engine::Value::table();
  message.set("action", "gameover");
  // The name holds characters with a meaning in an address. Unencoded, the slash would start a new
  // path part and the question mark the query. The quote is first escaped for JSON and then
  // encoded, which gives %5C%22.
  message.set("name", "A/B?&%\"");
  EXPECT_EQ(protocol::publishUrl(at, "GlidewayRoom", message),
            "https://ps.example.com/publish/pub-c-1/sub-c-2/0/GlidewayRoom/0/"
            "%7B%22action%22%3A%22gameover%22%2C%22name%22%3A%22A%2FB%3F%26%25%5C%22%22%7D?uuid=dev%20ice%2F1");
  EXPECT_EQ(protocol::subscribeUrl(at, "GlidewayRoom", "0"),
            "https://ps.example.com/subscribe/sub-c-2/GlidewayRoom/0/0?uuid=dev%20ice%2F1");
  // More messages are asked for than one request carries: 500 becomes count=100.
  EXPECT_EQ(protocol::historyUrl(at, "GlidewayRoom", 500),
            "https://ps.example.com/v2/history/sub-key/sub-c-2/channel/GlidewayRoom?uuid=dev%20ice%2F1&count=100");
  EXPECT_EQ(protocol::leaveUrl(at, "GlidewayRoom"),
            "https://ps.example.com/v2/presence/sub-key/sub-c-2/channel/GlidewayRoom/leave?uuid=dev%20ice%2F1");
}

}  // namespace
