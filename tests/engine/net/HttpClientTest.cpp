#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "engine/core/Log.hpp"
#include "engine/net/HttpClient.hpp"
#include "tests/support/LocalHttpServer.hpp"
#include "tests/support/RealTimeWait.hpp"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;
using testsupport::HttpServerReply;
using testsupport::HttpServerRequest;
using testsupport::LocalHttpServer;

constexpr const char* kDate = "Sun, 06 Nov 1994 08:49:37 GMT";
/// How long /slow keeps its answer: longer than any test waits (the server's stop cuts it short).
constexpr int kSlowMs = 120000;

/// Routes of the test server: /date, /echo (method and body back), /slow, /drop, anything else 404.
HttpServerReply route(const HttpServerRequest& request) {
  HttpServerReply reply;
  std::string path = request.target.substr(0, request.target.find('?'));
  if (path == "/date") {
    reply.headers = {{"Date", kDate}, {"X-Test", "yes"}};
    reply.body = "hello";
  } else if (path == "/echo") {
    reply.headers = {{"X-Method", request.method}};
    reply.body = request.body;
  } else if (path == "/slow") {
    reply.delayMs = kSlowMs;
  } else if (path == "/drop") {
    reply.dropConnection = true;
  } else if (path == "/short") {
    reply.raw = "HTTP/1.1 200 OK\r\nDate: " + std::string(kDate) + "\r\nContent-Length: 100\r\n\r\nonly part";
  } else if (path == "/garbage") {
    reply.raw = "hello there\r\n\r\n";
  } else {
    reply.status = 404;
  }
  return reply;
}

/// Polls until the condition holds (or the guard against a hang runs out).
template <typename Condition>
bool pollUntil(HttpClient& client, Condition done) {
  return testsupport::untilInRealTime(done, [&client] { client.poll(10); });
}

std::optional<HttpResponse> fetch(HttpClient& client, HttpRequest request) {
  std::optional<HttpResponse> answer;
  int calls = 0;
  client.send(std::move(request), [&](const HttpResponse& r) {
    answer = r;
    ++calls;
  });
  pollUntil(client, [&] { return calls > 0; });
  client.poll(50);
  EXPECT_LE(calls, 1);
  return answer;
}

TEST(HttpClient, ReadsStatusHeadersAndBody) {
  LocalHttpServer server(route);
  HttpClient client;
  auto answer = fetch(client, HttpRequest::get(server.url("/date")));
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->ok()) << answer->error;
  EXPECT_TRUE(answer->hasHeaders);
  EXPECT_EQ(answer->status, 200);
  ASSERT_TRUE(answer->header("date"));  // names match whatever their case
  EXPECT_EQ(*answer->header("DATE"), kDate);
  EXPECT_EQ(answer->body, "hello");
  EXPECT_EQ(answer->header("X-Absent"), nullptr);
  EXPECT_EQ(client.pending(), 0u);
}

TEST(HttpClient, HeadAndPostAreSentAsAsked) {
  LocalHttpServer server(route);
  HttpClient client;
  auto head = fetch(client, HttpRequest::head(server.url("/date")));
  ASSERT_TRUE(head);
  EXPECT_EQ(head->status, 200);
  EXPECT_EQ(*head->header("Date"), kDate);
  EXPECT_EQ(head->body, "");

  HttpRequest post = HttpRequest::post(server.url("/echo"), "id=416802735&name=a%20b");
  post.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
  auto echoed = fetch(client, post);
  ASSERT_TRUE(echoed);
  EXPECT_EQ(*echoed->header("X-Method"), "POST");
  EXPECT_EQ(echoed->body, post.body);
}

TEST(HttpClient, TimeOutFiresOnce) {
  LocalHttpServer server(route);
  HttpClient client;
  HttpRequest slow = HttpRequest::get(server.url("/slow"));
  slow.timeoutMs = 200;
  auto start = std::chrono::steady_clock::now();
  auto answer = fetch(client, slow);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->timedOut);
  EXPECT_FALSE(answer->hasHeaders);
  EXPECT_EQ(answer->status, 0);
  EXPECT_NE(answer->error.find("timed out"), std::string::npos);
  // Its own 200 ms ended it, not the default time-out (a bound no loaded machine comes near).
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(HttpRequest().timeoutMs));
}

TEST(HttpClient, CancelledRequestNeverCallsBack) {
  LocalHttpServer server(route);
  HttpClient client;
  int calls = 0;
  auto id = client.send(HttpRequest::get(server.url("/slow")), [&](const HttpResponse&) { ++calls; });
  client.poll(20);
  EXPECT_TRUE(client.cancel(id));
  EXPECT_FALSE(client.cancel(id)) << "cancelling twice is harmless";
  EXPECT_EQ(client.pending(), 0u);

  // One answer cancels its sibling from inside the callback, even when both came in one poll.
  int answered = 0;
  engine::HttpRequestId first = 0, second = 0;
  auto onAnswer = [&](engine::HttpRequestId other) {
    return [&, other](const HttpResponse&) {
      ++answered;
      client.cancel(*(other == 1 ? &second : &first));
    };
  };
  first = client.send(HttpRequest::get(server.url("/date")), onAnswer(1));
  second = client.send(HttpRequest::get(server.url("/date")), onAnswer(2));
  pollUntil(client, [&] { return answered > 0 && client.pending() == 0; });
  for (int i = 0; i < 10; ++i) client.poll(10);
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(calls, 0);
}

TEST(HttpClient, ResponsesWithoutHeadersAreReportedAsSuch) {
  LocalHttpServer server(route);
  HttpClient client;
  const std::string urls[] = {
      "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/date",  // refused
      server.url("/drop"),                                                            // no reply
  };
  for (const auto& url : urls) {
    auto answer = fetch(client, HttpRequest::get(url));
    ASSERT_TRUE(answer) << url;
    EXPECT_FALSE(answer->hasHeaders) << url;
    EXPECT_TRUE(answer->headers.empty()) << url;
    EXPECT_EQ(answer->status, 0) << url;
    EXPECT_FALSE(answer->error.empty()) << url;
    EXPECT_EQ(answer->error.find(" ms"), std::string::npos) << "no timings, so logs repeat: " << answer->error;
    EXPECT_FALSE(answer->ok());
  }
}

TEST(HttpClient, BrokenRepliesAreFailures) {
  LocalHttpServer server(route);
  HttpClient client;
  auto cut = fetch(client, HttpRequest::get(server.url("/short")));
  ASSERT_TRUE(cut);
  EXPECT_TRUE(cut->hasHeaders) << "the headers did arrive";
  EXPECT_EQ(*cut->header("Date"), kDate);
  EXPECT_FALSE(cut->ok());
  EXPECT_FALSE(cut->error.empty());

  auto garbage = fetch(client, HttpRequest::get(server.url("/garbage")));
  ASSERT_TRUE(garbage);
  EXPECT_FALSE(garbage->hasHeaders);
  EXPECT_FALSE(garbage->ok());
  EXPECT_FALSE(garbage->error.empty());

  client.setMaxBodyBytes(3);
  auto large = fetch(client, HttpRequest::get(server.url("/date")));
  ASSERT_TRUE(large);
  EXPECT_FALSE(large->ok());
  EXPECT_NE(large->error.find("larger than 3 bytes"), std::string::npos) << large->error;
}

TEST(HttpClient, RefusedRequestsAnswerLaterAndLogsHideKeys) {
  LocalHttpServer server(route);
  engine::Log log;
  log.setEcho(false);
  std::vector<std::string> lines;
  log.addSink([&](std::string_view line) { lines.emplace_back(line); });
  HttpClient client(&log);

  struct Refused {
    const char* method;
    std::string url;
  };
  const Refused refused[] = {{"GET", "file:///etc/passwd"}, {"DELETE", server.url("/date")}, {"GET", "nonsense"}};
  for (const auto& r : refused) {
    bool called = false;
    HttpResponse answer;
    client.send(HttpRequest::make(r.method, r.url), [&](const HttpResponse& a) {
      called = true;
      answer = a;
    });
    EXPECT_FALSE(called) << "never from inside send()";
    client.poll();
    EXPECT_TRUE(called) << r.url;
    EXPECT_FALSE(answer.hasHeaders);
    EXPECT_FALSE(answer.error.empty());
  }

  auto missing = fetch(client, HttpRequest::get(server.url("/publish/pub-c-SECRET/sub-c-SECRET/0?auth=SECRET")));
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->status, 404);
  EXPECT_FALSE(missing->ok());
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find("answered 404"), std::string::npos) << lines.back();
  for (const auto& line : lines) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
}

TEST(HttpClient, RedactedAddressesKeepOnlySchemeAndHost) {
  struct Case {
    const char* url;
    const char* shown;
  };
  const Case cases[] = {
      {"https://example.com/lookup?id=1", "https://example.com/…"},
      {"http://user:pass@10.0.0.1:8080/x", "http://10.0.0.1:8080/…"},
      {"https://example.com", "https://example.com"},
      {"https://example.com/", "https://example.com"},
      {"no scheme", "(address)"},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::redactedUrl(c.url), c.shown);
}

}  // namespace
