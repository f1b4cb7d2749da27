/*
 * Runs HTTP requests side by side on one libcurl multi handle and hands each answer to its
 * callback from inside poll. send places a transfer in active_, or in answered_ with an error when
 * it cannot start, so a callback never runs during send. poll lets libcurl work, moves finished
 * transfers from active_ to answered_, then delivers them. Nothing advances unless poll is called
 * regularly.
 */
#include "engine/net/HttpClient.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

// libcurl's messages tell how long a step took ("after 0 ms"); the log keeps the reason only, so
// that two runs of the same script log the same lines.
std::string withoutTimings(std::string message) {
  for (size_t at = message.find(" after "); at != std::string::npos; at = message.find(" after ", at + 1)) {
    // Seven is the length of " after ". "Failed after 12 ms: refused" becomes "Failed: refused";
    // without digits followed by " ms" the words stay.
    size_t end = at + 7;
    while (end < message.size() && std::isdigit(static_cast<unsigned char>(message[end]))) ++end;
    if (end > at + 7 && message.compare(end, 3, " ms") == 0) message.erase(at, end + 3 - at);
  }
  return message;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters from b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::string upper(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Without this, removing a transfer whose name lookup is still running (a cancel, a time-out)
// waits for libcurl's resolver thread, which offline can take seconds, on the frame thread. With
// it the lookup is left to finish on its own thread and its result is dropped.
#if LIBCURL_VERSION_NUM < 0x075700
#error "libcurl 7.87 or later is needed (CURLOPT_QUICK_EXIT), so that a cancel never waits on a name lookup"
#endif
void allowQuickRemoval(CURL* easy) { curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L); }

void initialiseCurlOnce() {
  static std::once_flag once;
  // libcurl's global set-up has to come before any handle is made, and several clients may exist.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

const std::string* HttpResponse::header(std::string_view name) const {
  // Searched from the back, so the last of several headers with the same name wins. The pointer is
  // valid only as long as the response.
  for (auto it = headers.rbegin(); it != headers.rend(); ++it) {
    if (equalsIgnoringCase(it->name, name)) return &it->value;
  }
  return nullptr;
}

const std::string* HttpResponse::firstHeader(std::string_view name) const {
  for (const HttpHeader& h : headers) {
    if (equalsIgnoringCase(h.name, name)) return &h.value;
  }
  return nullptr;
}

// Builds the form of an address that goes into the log: scheme, host and port stay, the user part
// is dropped, and anything after the host shrinks to a mark.
std::string redactedUrl(std::string_view url) {
  auto scheme = url.find("://");
  if (scheme == std::string_view::npos) return "(address)";
  std::string_view rest = url.substr(scheme + 3);
  size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  auto at = authority.rfind('@');
  if (at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string out = std::string(url.substr(0, scheme + 3)) + std::string(authority);
  // A lone slash adds nothing: "host/" is logged as "host", but "host/a" as "host/…".
  if (end != std::string_view::npos && end + 1 < rest.size()) out += "/…";
  return out;
}

// One request from send until its delivery. libcurl keeps raw pointers to this object and its
// error buffer, so it must stay at one address; the lists therefore hold it through a unique_ptr.
struct HttpClient::Transfer {
  HttpRequestId id = 0;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::string method;
  std::string url;
  int timeoutMs = 0;
  // Affects only awaited(), which leaves a held transfer out until it is answered.
  bool held = false;
  Callback callback;
  HttpResponse response;
  size_t maxBody = 0;
  bool tooLarge = false;
  // Set by a cancel and also just before delivery; either way the callback must not be run again.
  bool cancelled = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    // The handle goes first, because it still refers to the header list, which libcurl does not
    // copy.
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
  }

  // Called by libcurl for each header line. It has to report the full size, since any other count
  // aborts the transfer.
  static size_t onHeader(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    std::string_view line = trim(std::string_view(data, size * count));
    if (startsWithIgnoringCase(line, "HTTP/")) {
      // A new response begins (after a redirect or an interim 100): only the last one counts.
      transfer->response.headers.clear();
      transfer->response.hasHeaders = true;
    } else if (auto colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
      // Splits at the first colon, so colons inside the value survive; lines without a name are
      // skipped.
      transfer->response.headers.push_back(
          {std::string(trim(line.substr(0, colon))), std::string(trim(line.substr(colon + 1)))});
    }
    return size * count;
  }

  static size_t onBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<Transfer*>(self);
    size_t bytes = size * count;
    // Checked before appending, so the body never exceeds the limit: with a limit of 100 and 90
    // stored, a chunk of 20 stops the transfer and the body stays at 90.
    if (transfer->response.body.size() + bytes > transfer->maxBody) {
      transfer->tooLarge = true;
      return 0;  // makes libcurl stop the transfer
    }
    transfer->response.body.append(data, bytes);
    return bytes;
  }
};

HttpClient::HttpClient(Log* log) : log_(log) {
  initialiseCurlOnce();
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  // Easy handles must leave the multi handle before it is cleaned up; answered ones have already
  // left it in finish, or never joined.
  cancelAll();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// Always returns an id. A request that cannot start is answered with an error at a later delivery,
// so callers handle failures in one place, the callback.
HttpRequestId HttpClient::send(HttpRequest request, Callback callback) {
  auto transfer = std::make_unique<Transfer>();
  transfer->id = nextId_++;
  transfer->method = upper(request.method);
  transfer->url = request.url;
  transfer->timeoutMs = request.timeoutMs;
  transfer->held = request.held;
  transfer->callback = std::move(callback);
  transfer->maxBody = maxBodyBytes_;
  HttpRequestId id = transfer->id;

  std::string refusal;
  if (transfer->method != "GET" && transfer->method != "HEAD" && transfer->method != "POST") {
    refusal = "unsupported method " + transfer->method;
  } else if (!startsWithIgnoringCase(request.url, "http://") && !startsWithIgnoringCase(request.url, "https://")) {
    refusal = "only http and https addresses are allowed";
  } else if (!(transfer->easy = curl_easy_init())) {
    refusal = "cannot create a transfer";
  }
  if (!refusal.empty()) {
    transfer->response.error = refusal;
    logFailure(*transfer, transfer->response);
    // A refused transfer may have no easy handle at all; it skips active_ and therefore finish.
    answered_.push_back(std::move(transfer));
    return id;
  }

  CURL* easy = transfer->easy;
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are limited as well, otherwise a server could send the client on to another kind of
  // address.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  // Keeps libcurl from using signals for time-outs, which would disturb a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  allowQuickRemoval(easy);
  // libcurl reads 0 as no time limit, so zero and negative values become 1 ms.
  long timeout = std::max(1, request.timeoutMs);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeout);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Velmidash");
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
  // Lets poll find the transfer again from the bare handle in libcurl's message.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
  if (transfer->method == "HEAD") {
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  } else if (transfer->method == "POST") {
    // The size must be set before the body is copied: libcurl then copies that many bytes, zero
    // bytes included, instead of stopping at the first one. The copy is needed because the request
    // is gone when send returns.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
  }
  for (const auto& header : request.headers) {
    std::string line = header.name + ": " + header.value;
    transfer->headerList = curl_slist_append(transfer->headerList, line.c_str());
  }
  if (transfer->headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);

  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    transfer->response.error = "cannot start the transfer";
    logFailure(*transfer, transfer->response);
    answered_.push_back(std::move(transfer));
    return id;
  }
  active_.emplace(id, std::move(transfer));
  return id;
}

bool HttpClient::cancel(HttpRequestId id) {
  if (auto it = active_.find(id); it != active_.end()) {
    // Detached before erasing, since erasing destroys the transfer and its easy handle. The
    // callback is dropped with it.
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    active_.erase(it);
    return true;
  }
  for (auto& transfer : answered_) {
    if (transfer && transfer->id == id && !transfer->cancelled) {
      // Only marked, not erased: poll may be walking answered_ while a callback cancels, and
      // erasing would shift its indexes.
      transfer->cancelled = true;
      return true;
    }
  }
  return false;
}

void HttpClient::cancelAll() {
  for (auto& [id, transfer] : active_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
  active_.clear();
  for (auto& transfer : answered_) transfer->cancelled = true;
}

size_t HttpClient::pending() const {
  size_t waiting = 0;
  for (const auto& transfer : answered_) waiting += transfer->cancelled ? 0 : 1;
  return active_.size() + waiting;
}

size_t HttpClient::awaited() const {
  // An answered transfer waits only for its delivery, whether it was held or not.
  size_t waiting = 0;
  for (const auto& transfer : answered_) waiting += transfer->cancelled ? 0 : 1;
  // With one answered transfer and two active ones, one of them held, pending() gives 3 and this
  // gives 2.
  for (const auto& [id, transfer] : active_) waiting += transfer->held ? 0 : 1;
  return waiting;
}

void HttpClient::finish(Transfer& transfer, int curlCode) {
  // The easy handle itself stays alive after leaving the multi handle, so its status and timing
  // can still be read below.
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer.easy);
  HttpResponse& response = transfer.response;
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  // Without any header received there is no status to report, so it stays 0.
  response.status = response.hasHeaders ? static_cast<int>(status) : 0;
  curl_off_t micros = 0;
  if (curl_easy_getinfo(transfer.easy, CURLINFO_TOTAL_TIME_T, &micros) == CURLE_OK) {
    response.elapsedMs = static_cast<double>(micros) / 1000.0;
  }
  auto code = static_cast<CURLcode>(curlCode);
  if (code == CURLE_OPERATION_TIMEDOUT) {
    response.timedOut = true;
    response.error = "timed out after " + std::to_string(transfer.timeoutMs) + " ms";
  } else if (transfer.tooLarge) {
    response.error = "reply larger than " + std::to_string(transfer.maxBody) + " bytes";
  } else if (code != CURLE_OK) {
    // The buffer holds the more detailed reason, but libcurl may leave it empty.
    response.error = withoutTimings(transfer.errorBuffer[0] ? transfer.errorBuffer : curl_easy_strerror(code));
  }
  if (!response.hasHeaders && response.error.empty()) response.error = "no reply";
  logFailure(transfer, response);
}

// Logs errors and statuses from 400 up, with an error taking precedence; other answers leave no
// line.
void HttpClient::logFailure(const Transfer& transfer, const HttpResponse& response) {
  if (!log_) return;
  std::string where = "[http] " + transfer.method + " " + redactedUrl(transfer.url);
  if (!response.error.empty()) {
    log_->line(where + " failed: " + response.error);
  } else if (response.status >= 400) {
    log_->line(where + " answered " + std::to_string(response.status));
  }
}

void HttpClient::poll(int waitMs) {
  if (polling_) return;  // a callback that polls again would deliver the batch twice
  polling_ = true;
  // Clears the flag on every way out, even when a callback throws; otherwise later polls would
  // return at once.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{polling_};
  auto* multi = static_cast<CURLM*>(multi_);
  // Waits up to waitMs for network activity, but not when nothing is active, so refused requests
  // are delivered without delay.
  if (waitMs > 0 && !active_.empty()) curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
  int running = 0;
  curl_multi_perform(multi, &running);

  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* finished = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&finished));
    if (!finished) continue;
    auto it = active_.find(finished->id);
    if (it == active_.end()) continue;
    // The result is passed by value, because the message is no longer valid once finish removes
    // the handle.
    finish(*it->second, message->data.result);
    answered_.push_back(std::move(it->second));
    active_.erase(it);
  }

  // Deliver only what was answered before this point: a request refused inside a callback waits
  // for the next poll, and a callback may cancel a later completion of this same batch.
  size_t count = answered_.size();
  // Goes by index because a callback may send a request that is refused, which grows answered_ and
  // can move its storage.
  for (size_t i = 0; i < count; ++i) {
    if (answered_[i]->cancelled) continue;
    answered_[i]->cancelled = true;  // delivered once, and cancel() now reports it as answered
    Callback callback = std::move(answered_[i]->callback);
    HttpResponse response = std::move(answered_[i]->response);
    if (callback) callback(response);
  }
  // Removes just the batch handled above; answers added by callbacks slide to the front for the
  // next poll.
  answered_.erase(answered_.begin(), answered_.begin() + static_cast<std::ptrdiff_t>(count));
}

}  // namespace engine
