#pragma once
// The platform services a running game gets from the engine, built together at start from the
// command line's folders, device keys and settings path: files, HTTP, the device profile, the
// device clock and the service settings.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/device/DeviceClock.hpp"
#include "engine/device/DeviceProfile.hpp"
#include "engine/device/Settings.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/storage/Database.hpp"
#include "engine/storage/Folders.hpp"
#include "engine/storage/LocalFileSystem.hpp"

namespace engine {

class Log;

struct ServicesConfig {
  Folders folders;
  /// The settings file; empty means the shipped one in the resources.
  std::string settingsPath;
  /// The `--device KEY=VALUE` pairs.
  std::map<std::string, std::string> device;
  /// Headless runs get a virtual device clock (as does any run given `--device clock=...`).
  bool headless = false;
  /// The app clock in milliseconds, which a virtual device clock follows.
  std::function<double()> appClockMs;
  /// Where HTTP failures are logged; may be null.
  Log* log = nullptr;
};

class Services {
 public:
  /// Builds every service; nothing, with a message naming the faulty option or file, when the
  /// device keys are bad, the documents folder cannot be made, or the settings file is missing,
  /// malformed or lacks a field that the shipped one has (or holds it with another kind).
  static std::unique_ptr<Services> create(const ServicesConfig& config, std::string* error = nullptr);

  const Folders& folders() const { return folders_; }
  /// The real file system; the resource folder is read-only through it.
  FileSystem& files() { return files_; }
  HttpClient& http() { return *http_; }
  const DeviceProfile& device() const { return device_; }
  DeviceClock& clock() { return *clock_; }
  const Settings& settings() const { return settings_; }

  /// Opens (creating when missing) a database file in the documents folder.
  std::unique_ptr<Database> openDatabase(const std::string& name, std::string* error = nullptr);

  /// Moves HTTP transfers on and delivers their answers: the network stage of a frame.
  void poll() { http_->poll(); }

 private:
  Services() = default;

  Folders folders_;
  LocalFileSystem files_;
  std::unique_ptr<HttpClient> http_;
  DeviceProfile device_;
  std::unique_ptr<DeviceClock> clock_;
  Settings settings_;
};

}  // namespace engine
