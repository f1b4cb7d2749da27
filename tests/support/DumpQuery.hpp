#pragma once
// Reading the automation's `dump` files in end-to-end tests: the objects by name or text, and
// where to touch one.
#include <nlohmann/json.hpp>

#include <fstream>
#include <optional>
#include <string>
#include <utility>

namespace testsupport {

inline nlohmann::json readDump(const std::string& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

/// The topmost visible object with this name (the last one drawn), or nothing.
inline const nlohmann::json* topmost(const nlohmann::json& dump, const std::string& name) {
  const nlohmann::json* found = nullptr;
  if (!dump.is_object() || !dump.contains("objects")) return nullptr;
  for (const auto& o : dump["objects"]) {
    if (o["name"] == name) found = &o;
  }
  return found;
}

/// Where a touch lands on that object: its centre.
inline std::optional<std::pair<double, double>> centreOf(const nlohmann::json& dump, const std::string& name) {
  const nlohmann::json* o = topmost(dump, name);
  if (!o) return std::nullopt;
  return std::make_pair((*o)["x"].get<double>(), (*o)["y"].get<double>());
}

/// "touch PHASE X Y ID" at that object's centre ("" when it is not on screen).
inline std::string touchOn(const nlohmann::json& dump, const std::string& name, const std::string& phase, int id) {
  auto at = centreOf(dump, name);
  if (!at) return "";
  return "touch " + phase + " " + std::to_string(at->first) + " " + std::to_string(at->second) + " " +
         std::to_string(id);
}

}  // namespace testsupport
