#pragma once
// A settings file for tests whose time sources are chosen by the test (every other address is the
// local one of tests/data/services/ServiceParams.local.json).
#include <string>
#include <vector>

#include "engine/storage/LocalFileSystem.hpp"
#include "engine/storage/ValueJson.hpp"

namespace testsupport {

/// Writes the settings of `from` (the local ones unless given) to `path` with "NetTime.sources"
/// set to `urls`; returns the path.
inline std::string writeTimeSourceSettings(const std::string& path, const std::vector<std::string>& urls,
                                           const std::string& from = VELMIDASH_TEST_DATA
                                           "/services/ServiceParams.local.json") {
  engine::LocalFileSystem files;
  auto text = files.read(from);
  engine::Value settings = engine::fromJson(text.value_or("{}")).value_or(engine::Value::table());
  engine::Value sources = engine::Value::table();
  for (const std::string& url : urls) sources.push(url);
  settings.at("NetTime").set("sources", sources);
  files.write(path, engine::toJson(settings));
  return path;
}

}  // namespace testsupport
