#pragma once
// Asynchronous HTTP for the frame thread. Requests run inside libcurl's multi interface while the
// game goes on; poll(), once a frame, moves them forward and delivers each completion on the
// caller's thread. A cancelled request never calls back.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

struct HttpHeader {
  std::string name;
  std::string value;
};

struct HttpRequest {
  /// "GET", "HEAD" or "POST".
  std::string method = "GET";
  /// An http:// or https:// address; other schemes are refused.
  std::string url;
  std::vector<HttpHeader> headers;
  /// Sent with POST.
  std::string body;
  /// The whole exchange, connection included, must finish within this time.
  int timeoutMs = 15000;
  bool followRedirects = false;
  /// The server may hold the request open until it has news (a long poll), so it is not counted
  /// among the requests expected to answer soon (see awaited()).
  bool held = false;

  static HttpRequest get(std::string url) { return make("GET", std::move(url)); }
  static HttpRequest head(std::string url) { return make("HEAD", std::move(url)); }
  static HttpRequest post(std::string url, std::string body) {
    HttpRequest request = make("POST", std::move(url));
    request.body = std::move(body);
    return request;
  }
  static HttpRequest make(std::string method, std::string url) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    return request;
  }
};

struct HttpResponse {
  /// The status of the final response; 0 when none came.
  int status = 0;
  /// False when no response header arrived at all (no connection, refused, no reply).
  bool hasHeaders = false;
  /// Response headers in the order received (of the last response when redirects were followed).
  std::vector<HttpHeader> headers;
  std::string body;
  /// Empty when the exchange completed; otherwise why it did not.
  std::string error;
  bool timedOut = false;
  /// How long the exchange took, in ms of real time.
  double elapsedMs = 0;

  /// The value of the last header with this name (case-insensitive), or nullptr.
  const std::string* header(std::string_view name) const;
  /// The value of the first header with this name (case-insensitive), or nullptr.
  const std::string* firstHeader(std::string_view name) const;
  /// The exchange completed with a 2xx status.
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

using HttpRequestId = uint64_t;

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  /// Failures and error statuses are logged to `log` (when given) without any query or path,
  /// since addresses may carry keys.
  explicit HttpClient(Log* log = nullptr);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a request; the callback runs from a later poll(), never from inside send().
  /// A request that cannot start (bad address or method) is answered by the next poll().
  HttpRequestId send(HttpRequest request, Callback callback);
  /// Stops a request; its callback will not run. False when it is unknown or already answered.
  bool cancel(HttpRequestId id);
  /// Stops every request without calling back.
  void cancelAll();
  /// Moves transfers forward and delivers completions. With waitMs > 0 it first waits up to that
  /// long for network activity (tests use it; the frame loop passes 0).
  void poll(int waitMs = 0);
  /// Requests started and not yet answered or cancelled.
  size_t pending() const;
  /// Of those, the ones expected to answer soon: every one but the held ones.
  size_t awaited() const;

  /// Replies larger than this are cut off and reported as failed.
  void setMaxBodyBytes(size_t bytes) { maxBodyBytes_ = bytes; }

 private:
  struct Transfer;
  void finish(Transfer& transfer, int curlCode);
  void logFailure(const Transfer& transfer, const HttpResponse& response);

  Log* log_;
  void* multi_ = nullptr;
  HttpRequestId nextId_ = 1;
  size_t maxBodyBytes_ = 16 * 1024 * 1024;
  bool polling_ = false;
  std::map<HttpRequestId, std::unique_ptr<Transfer>> active_;
  /// Completions waiting for their callback within the current poll(); cancel() removes from it.
  std::vector<std::unique_ptr<Transfer>> answered_;
};

/// The address reduced to scheme and host (port kept, user info dropped), with "/…" standing
/// for whatever followed, so that it can be logged without leaking keys.
std::string redactedUrl(std::string_view url);

}  // namespace engine
