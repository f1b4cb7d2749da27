/*
 * Checks the messaging keys and origin by their form alone, without contacting any host. An origin
 * is split into scheme, host and port, and the scheme decides which hosts are accepted; the result
 * is a base URL to which request paths can be appended. The settings check runs the same key and
 * origin functions over the stored fields and gathers every fault instead of stopping at the
 * first.
 */
#include "game/shell/platform/MessagingSettings.hpp"

#include <cctype>
#include <utility>

#include "engine/device/Settings.hpp"

namespace game::platform {

namespace {

constexpr size_t kUuidLength = 36;

bool isPort(std::string_view text) {
  // Five digits at most keep the sum at 99999 or below, so it cannot overflow before the range
  // test refuses values such as 0 or 65536.
  if (text.empty() || text.size() > 5) return false;
  unsigned port = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    port = port * 10 + static_cast<unsigned>(c - '0');
  }
  return port >= 1 && port <= 65535;
}

/// A DNS name or an IPv4 address: dot-separated labels of letters, digits and inner hyphens.
bool isHostName(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  size_t start = 0;
  // The "<=" allows one more pass when the name ends in a dot: for "a.b." start reaches 4, the
  // size, and the empty label there is refused.
  while (start <= host.size()) {
    size_t dot = host.find('.', start);
    std::string_view label = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') return false;
    for (char c : label) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    }
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return true;
}

bool isLoopback(std::string_view host) {
  if (host == "localhost" || host == "[::1]") return true;
  // The host name test rules out empty labels such as "127..0.1"; the loop then demands digits and
  // four parts, so "127.example.com" is refused.
  if (host.substr(0, 4) != "127." || !isHostName(host)) return false;
  int parts = 1;
  for (char c : host) {
    if (c == '.')
      ++parts;
    else if (!std::isdigit(static_cast<unsigned char>(c)))
      return false;
  }
  return parts == 4;
}

/// HOST or HOST:PORT, split; false when it is neither (a path, user info, a query...).
bool splitAuthority(std::string_view authority, std::string_view* host) {
  // The brackets stay part of the host, because the callers compare it with "[::1]". The colons
  // inside them would otherwise be taken for the start of a port.
  if (authority.substr(0, 1) == "[") {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    *host = authority.substr(0, close + 1);
    std::string_view rest = authority.substr(close + 1);
    if (!rest.empty() && (rest.front() != ':' || !isPort(rest.substr(1)))) return false;
    return true;
  }
  // Splits at the first colon, so "user:pw@host" fails on its port. Only the port is checked here;
  // the host text is left for the caller to check.
  const size_t colon = authority.find(':');
  *host = authority.substr(0, colon);
  if (colon != std::string_view::npos && !isPort(authority.substr(colon + 1))) return false;
  return true;
}

std::string fieldFault(const engine::Settings& settings, const char* field, const std::string& must) {
  return "settings " + settings.source() + ": field " + field + " must be " + must;
}

}  // namespace

bool isMessagingKey(std::string_view key, std::string_view prefix) {
  // The length is compared first, so with a six-character prefix only 42 characters pass and the
  // loop sees exactly 36, with dashes at 8, 13, 18 and 23.
  if (key.size() != prefix.size() + kUuidLength || key.substr(0, prefix.size()) != prefix) return false;
  const std::string_view uuid = key.substr(prefix.size());
  for (size_t i = 0; i < uuid.size(); ++i) {
    const char c = uuid[i];
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::optional<std::string> messagingBaseUrl(std::string_view origin, bool* usable) {
  if (usable) *usable = origin.empty();
  if (origin.empty()) return std::nullopt;
  std::string_view authority = origin;
  bool plain = false;
  if (origin.substr(0, 8) == "https://") {
    authority.remove_prefix(8);
  } else if (origin.substr(0, 7) == "http://") {
    authority.remove_prefix(7);
    plain = true;
  }
  std::string_view host;
  if (!splitAuthority(authority, &host)) return std::nullopt;
  // Over https "[::1]" needs its own test, since brackets and colons never pass as a host name.
  const bool hostOk = plain ? isLoopback(host) : (host == "[::1]" || isHostName(host));
  if (!hostOk) return std::nullopt;
  if (usable) *usable = true;
  return std::string(plain ? "http://" : "https://") + std::string(authority);
}

std::vector<std::string> messagingSettingsFaults(const engine::Settings& settings) {
  std::vector<std::string> faults;
  for (const auto& [field, prefix] : {std::pair{kPublishKeyField, "pub-c-"}, std::pair{kSubscribeKeyField, "sub-c-"}}) {
    const engine::Value* value = settings.find(field);
    if (!value || !value->isText() || !isMessagingKey(value->asText(), prefix)) {
      faults.push_back(
          fieldFault(settings, field, "\"" + std::string(prefix) + "\" and a lower-case UUID (42 characters)"));
    }
  }
  const engine::Value* origin = settings.find(kOriginField);
  // Stays false when the field is missing or is not text, so both are reported; an empty text is
  // accepted.
  bool usable = false;
  if (origin && origin->isText()) messagingBaseUrl(origin->asText(), &usable);
  if (!usable) {
    faults.push_back(fieldFault(settings, kOriginField,
                                "empty (the local channel), a host reached over https, or an http:// address on the "
                                "loopback"));
  }
  return faults;
}

}  // namespace game::platform
