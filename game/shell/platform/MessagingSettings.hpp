#pragma once
// The race channel's settings, in the `PubNub` section of the service settings: the publish key,
// the subscribe key and the origin. An empty origin keeps the race channel on the embedded local
// stand-in; a host name reaches the hosted service over https; a full http:// address is taken
// only on the loopback, where tests run their stand-in server. Checked whole at start: a fault
// names the field, never its value.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Settings;
}

namespace game::platform {

inline constexpr const char* kPublishKeyField = "PubNub.publishKey";
inline constexpr const char* kSubscribeKeyField = "PubNub.subscribeKey";
inline constexpr const char* kOriginField = "PubNub.origin";

/// True for `prefix` followed by a lower-case UUID in the 8-4-4-4-12 form (42 characters with
/// the service's six-character prefixes "pub-c-" and "sub-c-").
bool isMessagingKey(std::string_view key, std::string_view prefix);

/// The address the hosted service is reached at ("https://HOST[:PORT]" or a loopback
/// "http://HOST[:PORT]"), from an origin setting; nothing when the origin is empty or unusable
/// (*usable tells which).
std::optional<std::string> messagingBaseUrl(std::string_view origin, bool* usable = nullptr);

/// One message per faulty field of the section, naming the settings file and the field.
std::vector<std::string> messagingSettingsFaults(const engine::Settings& settings);

}  // namespace game::platform
