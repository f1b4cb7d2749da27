#pragma once
// Handing a web address to the desktop: the address without any user:password part, and the
// desktop's opener started with an argument list, never through a shell.
#include <string>
#include <string_view>

namespace engine {

/// The address without the "user:password@" part of its authority (the part after "//" and
/// before the first "/", "?" or "#"); other addresses come back as they are.
std::string withoutUserInfo(std::string_view url);

/// Starts `program` (looked up on PATH) with the address as its one argument, its output sent
/// to /dev/null, and reaps it when it ends. False, with the reason, when it cannot be started.
bool spawnUrlOpener(const std::string& url, const std::string& program = "xdg-open", std::string* error = nullptr);

}  // namespace engine
