/*
 * Plays a publish/subscribe messaging service over a LocalHttpServer: the path of each request is
 * split into parts and routed to subscribing, history, publishing or leaving. Published messages
 * go into one list under a rising token; a subscriber names the last token it saw and gets what is
 * newer, its request held open until something comes or the hold time ends. One mutex guards the
 * list, the token, the queued faults and the request records. `handle` takes it for the whole
 * request, and only the waits in `subscribe` let it go meanwhile.
 */
#include "tests/support/MessagingServer.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>
#include <thread>

#include "engine/storage/LocalFileSystem.hpp"
#include "engine/storage/ValueJson.hpp"

namespace testsupport {
namespace {

// "%7B" becomes "{". A percent sign without two hex digits after it is kept as it is, so stoi gets
// only valid digits; a plus sign is not turned into a space.
std::string decoded(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// Split first and decoded after, so an escaped slash stays inside its part: "/publish/a%2Fb" gives
// "publish" and "a/b". A slash at the end adds an empty last part.
std::vector<std::string> pathParts(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 1;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    parts.push_back(decoded(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start)));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return parts;
}

HttpServerReply json(int status, std::string body) {
  HttpServerReply reply;
  reply.status = status;
  reply.headers = {{"Content-Type", "application/json"}};
  reply.body = std::move(body);
  return reply;
}

/// The value of one `name=value` field of a query, decoded; nothing when it is absent.
std::optional<std::string> queryField(const std::string& query, const std::string& name) {
  size_t start = 0;
  while (start <= query.size()) {
    const size_t amp = std::min(query.find('&', start), query.size());
    const std::string field = query.substr(start, amp - start);
    // Matched from the field's start with the equals sign, so "count" does not find "discount=5".
    // A field that is there but empty gives "", not nothing.
    if (field.rfind(name + "=", 0) == 0) return decoded(field.substr(name.size() + 1));
    start = amp + 1;
  }
  return std::nullopt;
}

// The messages are JSON text already and are pasted in unparsed: `1` and `{}` give `[1,{}]`, and
// no messages give `[]`.
std::string joined(const std::vector<std::string>& raw) {
  std::string out = "[";
  for (size_t i = 0; i < raw.size(); ++i) out += (i ? "," : "") + raw[i];
  return out + "]";
}

}  // namespace

MessagingServer::MessagingServer(std::string publishKey, std::string subscribeKey)
    : publishKey_(std::move(publishKey)), subscribeKey_(std::move(subscribeKey)) {
  http_ = std::make_unique<LocalHttpServer>([this](const HttpServerRequest& request) { return handle(request); });
}

MessagingServer::~MessagingServer() {
  {
    // Changed under the mutex, so a subscriber about to sleep cannot miss it. The lock must be
    // gone again before the join below, since the held requests need it to wake.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  http_.reset();  // joins the workers, which the notice above has let go
}

std::string MessagingServer::origin() const { return "http://127.0.0.1:" + std::to_string(http_->port()); }

void MessagingServer::setHoldMs(int ms) {
  std::lock_guard<std::mutex> lock(mutex_);
  holdMs_ = ms;
}

void MessagingServer::queueFaults(std::vector<Fault> faults) {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_.insert(faults_.end(), faults.begin(), faults.end());
}

void MessagingServer::seed(const std::string& channel, const std::vector<std::string>& rawMessages) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Token 0 puts these in the history but not in a subscriber's reply, which takes only tokens
  // above the one asked for. So nobody is woken here.
  for (const std::string& raw : rawMessages) channelMessages_.push_back({channel, raw, 0});
}

void MessagingServer::publishRaw(const std::string& channel, const std::string& rawMessage) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stored as given, without the JSON check that `publish` makes, so a test can send subscribers
    // a malformed message.
    channelMessages_.push_back({channel, rawMessage, ++token_});
  }
  changed_.notify_all();
}

std::vector<std::string> MessagingServer::messages(const std::string& channel) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<std::string> out;
  for (const Stored& m : channelMessages_) {
    if (m.channel == channel) out.push_back(m.raw);
  }
  return out;
}

std::vector<std::string> MessagingServer::paths() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return paths_;
}

std::vector<std::string> MessagingServer::uuids() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return uuids_;
}

int MessagingServer::count(const std::string& kind) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return static_cast<int>(std::count_if(paths_.begin(), paths_.end(), [&](const std::string& path) {
    // A leave is known by the end of its path, the other kinds by the beginning.
    if (kind == "leave") return path.size() >= 6 && path.compare(path.size() - 6, 6, "/leave") == 0;
    if (kind == "history") return path.rfind("/v2/history/", 0) == 0;
    return path.rfind("/" + kind + "/", 0) == 0;
  }));
}

// `holds` runs without the mutex, because the getters it is likely to call, such as `messages` and
// `count`, lock it themselves. It is asked every 5 ms and once more after the limit.
bool MessagingServer::waitUntil(const std::function<bool(const MessagingServer&)>& holds, int ms) const {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    if (holds(*this)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return holds(*this);
}

std::string MessagingServer::tokenText() const { return "\"" + std::to_string(token_) + "\""; }

HttpServerReply MessagingServer::handle(const HttpServerRequest& request) {
  const size_t question = request.target.find('?');
  const std::string path = request.target.substr(0, question);
  const std::string query = question == std::string::npos ? "" : request.target.substr(question + 1);
  std::unique_lock<std::mutex> lock(mutex_);
  // Path and uuid are noted before any check, so refused requests are recorded too and the same
  // index in both lists means the same request.
  paths_.push_back(path);
  const std::optional<std::string> uuid = queryField(query, "uuid");
  uuids_.push_back(uuid.value_or(""));
  // The service requires every client to name itself.
  if (!uuid || uuid->empty()) return json(400, R"({"status": 400, "error": true, "message": "Missing UUID"})");
  const std::vector<std::string> parts = pathParts(path);
  if (!parts.empty() && parts[0] == "subscribe") return subscribe(parts, lock);
  if (parts.size() == 6 && parts[0] == "v2" && parts[1] == "history") return history(parts, query);
  if (!parts.empty() && parts[0] == "publish") return publish(parts);
  if (parts.size() == 7 && parts[1] == "presence" && parts[6] == "leave") {
    return json(200, R"({"status": 200, "message": "OK", "action": "leave", "service": "Presence"})");
  }
  return json(404, R"({"status": 404, "error": true, "message": "Not Found"})");
}

HttpServerReply MessagingServer::subscribe(const std::vector<std::string>& parts, std::unique_lock<std::mutex>& lock) {
  if (parts.size() != 5 || parts[3] != "0")
    return json(400, R"({"status": 400, "error": true, "message": "Bad Request"})");
  if (parts[1] != subscribeKey_)
    return json(400, R"({"status": 400, "error": true, "message": "Invalid Subscribe Key"})");
  // Each subscribe request that gets this far uses up one fault, in the order queued; other kinds
  // of request leave the queue alone.
  if (!faults_.empty()) {
    const Fault fault = faults_.front();
    faults_.erase(faults_.begin());
    HttpServerReply reply;
    if (fault == Fault::Hang) {
      // Waiting releases the mutex, so other requests are served while this one hangs until the
      // server stops.
      changed_.wait(lock, [this] { return stopping_; });
      reply.dropConnection = true;
    } else if (fault == Fault::Drop) {
      reply.dropConnection = true;
    } else {
      reply.headers = {{"Content-Type", "text/html"}};
      // The status stays 200, so the client can tell the trouble only from the HTML in place of
      // JSON.
      reply.body = "<html><body>502 Bad Gateway</body></html>";
    }
    return reply;
  }
  const std::string& channel = parts[2];
  // A first call, with token 0, is answered at once with the current token and no messages, even
  // if some are stored.
  if (parts[4] == "0") return json(200, "[[]," + tokenText() + "]");
  const long long asked = std::stoll(parts[4]);
  // With the token at 7 and 7 asked for, this waits; a publish makes it 8 and the new message goes
  // out. The token is shared by all channels, so a message on another channel also ends the wait,
  // with an empty list and the new token.
  changed_.wait_for(lock, std::chrono::milliseconds(holdMs_), [&] { return stopping_ || token_ > asked; });
  std::vector<std::string> raw;
  for (const Stored& m : channelMessages_) {
    if (m.channel == channel && m.token > asked) raw.push_back(m.raw);
  }
  return json(200, "[" + joined(raw) + "," + tokenText() + "]");
}

HttpServerReply MessagingServer::history(const std::vector<std::string>& parts, const std::string& query) {
  if (parts[3] != subscribeKey_)
    return json(400, R"({"status": 400, "error": true, "message": "Invalid Subscribe Key"})");
  int count = 100;
  if (auto asked = queryField(query, "count")) count = std::clamp(std::stoi(*asked), 0, 100);
  std::vector<std::string> raw;
  for (const Stored& m : channelMessages_) {
    if (m.channel == parts[5]) raw.push_back(m.raw);
  }
  // Drops the oldest: of 5 messages with a count of 2, the first 3 go and the last 2 stay in
  // order.
  if (raw.size() > static_cast<size_t>(count)) raw.erase(raw.begin(), raw.end() - count);
  return json(200, "[" + joined(raw) + ",16000000000000000," + std::to_string(token_) + "]");
}

HttpServerReply MessagingServer::publish(const std::vector<std::string>& parts) {
  // The parts are "publish", the two keys, "0", the channel, "0" and the message itself as JSON.
  if (parts.size() != 7 || parts[3] != "0" || parts[5] != "0") return json(400, R"([0,"Bad Request","0"])");
  if (parts[1] != publishKey_ || parts[2] != subscribeKey_) return json(400, R"([0,"Invalid Key","0"])");
  // `joined` pastes stored text straight into replies, so one malformed message would spoil the
  // whole array for its readers.
  if (!nlohmann::json::accept(parts[6])) return json(400, R"([0,"Invalid JSON","0"])");
  channelMessages_.push_back({parts[4], parts[6], ++token_});
  changed_.notify_all();
  return json(200, "[1,\"Sent\"," + tokenText() + "]");
}

// Copies the tests' local settings with only the messaging origin changed, so the other services
// keep their local addresses. The path comes back for use as the game's settings option.
std::string writeMessagingSettings(const std::string& path, const std::string& origin) {
  engine::LocalFileSystem files;
  auto text = files.read(VELMIDASH_TEST_DATA "/services/ServiceParams.local.json");
  engine::Value settings = engine::fromJson(text.value_or("{}")).value_or(engine::Value::table());
  settings.at("PubNub").set("origin", origin);
  files.write(path, engine::toJson(settings));
  return path;
}

}  // namespace testsupport
