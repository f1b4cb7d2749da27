#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 (a free port) for tests. Each connection gets one reply
// from the handler, which may delay it or drop the connection without a word.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct HttpServerRequest {
  std::string method;
  std::string target;                          // path and query as sent
  std::map<std::string, std::string> headers;  // names in lower case
  std::string body;
};

struct HttpServerReply {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  /// Waits this long before answering (the server's stop cuts the wait short).
  int delayMs = 0;
  /// Closes the connection without sending anything.
  bool dropConnection = false;
  /// Sent as it is, in place of a well-formed reply (to play a broken server).
  std::string raw;
};

class LocalHttpServer {
 public:
  using Handler = std::function<HttpServerReply(const HttpServerRequest&)>;

  explicit LocalHttpServer(Handler handler);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& target) const;
  /// Requests seen so far.
  int requestCount() const { return requests_.load(); }

  /// A port on 127.0.0.1 where nothing listens (connections are refused), held so for the rest
  /// of the process: no server can take it meanwhile.
  static int closedPort();

 private:
  void acceptLoop();
  void serve(int fd);
  /// Waits until `fd` can be read (-1: nothing but the stop), `ms` passed (-1: no limit) or the
  /// server stops; true only when `fd` can be read and the server goes on.
  bool waitReadable(int fd, int ms) const;

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  int stopSignal_ = -1;  // an eventfd given at the stop, so waits end then and not at a poll's timeout
  std::thread acceptor_;
  std::mutex workersMutex_;
  std::vector<std::thread> workers_;
};

}  // namespace testsupport
