/*
 * One thread accepts connections on a loopback socket and gives each its own thread, which reads
 * one request, calls the handler, sends the reply and closes the socket. All these threads share
 * the stop flag and the eventfd, and their waits for input or for a reply's delay go through
 * waitReadable, which watches both. The destructor relies on this: it sets the two, then joins.
 * Handlers run on the connection threads, possibly several at once, so a handler with state of its
 * own must lock it.
 */
#include "tests/support/LocalHttpServer.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <sstream>

namespace testsupport {
namespace {

const char* reasonFor(int status) {
  switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

// Port 0 lets the system pick a free port and getsockname reads back which, so servers running
// side by side do not collide. On failure the result is -1 and `*port` is left as it was.
int listenOnLoopback(int* port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return -1;
  }
  *port = ntohs(address.sin_port);
  return fd;
}

// A send may take only part of the data, so the loop goes on from there. MSG_NOSIGNAL turns a
// client that has hung up into an error return; a SIGPIPE would end the test process.
bool sendAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Rounded up: 0.4 ms left gives 1, where 0 would make the caller's loop spin until the deadline. A
// moment already past gives 0, never a negative number, which waitReadable would take as no limit.
int msUntil(std::chrono::steady_clock::time_point when) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

LocalHttpServer::LocalHttpServer(Handler handler)
    : handler_(std::move(handler)), stopSignal_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  listener_ = listenOnLoopback(&port_);
  if (listener_ >= 0 && ::listen(listener_, 16) == 0) acceptor_ = std::thread([this] { acceptLoop(); });
}

LocalHttpServer::~LocalHttpServer() {
  // Set before the eventfd is written, because a thread woken by it looks at this flag next.
  stop_ = true;
  if (stopSignal_ >= 0) {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopSignal_, &one, sizeof one);
  }
  // The accepting thread goes first, since it alone adds to `workers_`. The descriptors are closed
  // last, as the threads poll them until they end.
  if (acceptor_.joinable()) acceptor_.join();
  std::lock_guard<std::mutex> lock(workersMutex_);
  for (auto& worker : workers_) worker.join();
  if (listener_ >= 0) ::close(listener_);
  if (stopSignal_ >= 0) ::close(stopSignal_);
}

bool LocalHttpServer::waitReadable(int fd, int ms) const {
  // The stop signal stays readable once given, so every wait ends at the stop; without one,
  // look at the stop flag at least every 20 ms.
  pollfd waiting[2] = {{fd, POLLIN, 0}, {stopSignal_, POLLIN, 0}};
  const int timeout = stopSignal_ >= 0 ? ms : (ms < 0 || ms > 20 ? 20 : ms);
  // Any event counts, not just POLLIN, so a hang-up gets through to recv, which reports it. poll
  // skips an `fd` of -1 and leaves its revents at 0, so such a wait returns false.
  return ::poll(waiting, stopSignal_ >= 0 ? 2 : 1, timeout) > 0 && waiting[0].revents != 0 && !stop_;
}

std::string LocalHttpServer::url(const std::string& target) const {
  return "http://127.0.0.1:" + std::to_string(port_) + target;
}

int LocalHttpServer::closedPort() {
  // Bound but never listening, so connections are refused. The socket stays bound for the life
  // of the process, without SO_REUSEADDR: a port let go at once would be taken by the next
  // server (of this test or of another test process running at the same time), which would
  // then answer in place of nobody.
  static const int port = [] {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      if (fd >= 0) ::close(fd);
      return 0;
    }
    return static_cast<int>(ntohs(address.sin_port));
  }();
  return port;
}

void LocalHttpServer::acceptLoop() {
  while (!stop_) {
    if (!waitReadable(listener_, -1)) continue;
    int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::lock_guard<std::mutex> lock(workersMutex_);
    workers_.emplace_back([this, fd] { serve(fd); });
  }
}

void LocalHttpServer::serve(int fd) {
  // Read the head, then the body that Content-Length announces; give up after two seconds.
  std::string data;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  size_t headEnd = std::string::npos;
  size_t wanted = 0;
  HttpServerRequest request;
  while (!stop_ && std::chrono::steady_clock::now() < deadline) {
    if (!waitReadable(fd, msUntil(deadline))) continue;
    char buffer[4096];
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    data.append(buffer, static_cast<size_t>(n));
    // Searched in all the data so far, because the blank line may be split between two reads. Once
    // found, the head is not parsed again.
    if (headEnd == std::string::npos && (headEnd = data.find("\r\n\r\n")) != std::string::npos) {
      std::istringstream head(data.substr(0, headEnd));
      std::string line;
      std::getline(head, line);
      std::istringstream first(line);
      first >> request.method >> request.target;
      while (std::getline(head, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        // Lower case lets the lookup of "content-length" work however the client wrote it.
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        size_t start = line.find_first_not_of(' ', colon + 1);
        request.headers[name] = start == std::string::npos ? "" : line.substr(start);
      }
      if (request.headers.count("content-length")) wanted = std::stoul(request.headers["content-length"]);
    }
    // The 4 is the blank line's length: with the head ending at 60 and a body of 10, reading stops
    // at 74 bytes.
    if (headEnd != std::string::npos && data.size() >= headEnd + 4 + wanted) break;
  }
  // Without a whole head there is no call of the handler and no count; a body cut short is still
  // handed over as far as it came.
  if (headEnd != std::string::npos) {
    request.body = data.substr(headEnd + 4, wanted);
    ++requests_;
    HttpServerReply reply = handler_(request);
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs);
    while (!stop_ && std::chrono::steady_clock::now() < until) {
      waitReadable(-1, msUntil(until));  // only the stop cuts the delay short
    }
    // `raw` wins over `dropConnection` when both are set.
    if (!reply.raw.empty() && !stop_) {
      sendAll(fd, reply.raw);
    } else if (!reply.dropConnection && !stop_) {
      std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonFor(reply.status) + "\r\n";
      for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
      out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
      // A HEAD reply announces the body's length but leaves the body out.
      if (request.method != "HEAD") out += reply.body;
      sendAll(fd, out);
    }
  }
  ::close(fd);
}

}  // namespace testsupport
