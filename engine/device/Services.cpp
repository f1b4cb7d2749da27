/*
 * Assembles the platform services step by step and hands out a whole set or nothing. The device
 * profile comes first because it can decide the clock; file access comes before the settings,
 * which are read through it. The clock and HTTP client are filled last, so the accessors that
 * dereference them rely on create having finished.
 */
#include "engine/device/Services.hpp"

namespace engine {

std::unique_ptr<Services> Services::create(const ServicesConfig& config, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<Services> {
    if (error) *error = why;
    return nullptr;
  };
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<Services> services(new Services());
  services->folders_ = config.folders;

  std::string why;
  auto device = deviceProfileFrom(config.device, &why);
  if (!device) return fail(why);
  services->device_ = *device;

  if (!services->files_.makeFolder(config.folders.documents, &why)) return fail("documents folder: " + why);
  services->files_.addReadOnlyFolder(config.folders.resources);

  std::string shippedPath = config.folders.resourcePath(Settings::kResourcePath);
  std::string settingsPath = config.settingsPath.empty() ? shippedPath : config.settingsPath;
  auto settings = Settings::load(services->files_, settingsPath, &why);
  if (!settings) return fail(why);
  if (settingsPath != shippedPath) {
    // A replacement file must offer everything the shipped one does, with the same kinds.
    if (auto shipped = Settings::load(services->files_, shippedPath)) {
      auto faults = settings->checkAgainst(*shipped);
      if (!faults.empty()) {
        // Only the first fault is spelled out: three faults give its message followed by " (and 2
        // more)".
        std::string message = faults.front();
        if (faults.size() > 1) message += " (and " + std::to_string(faults.size() - 1) + " more)";
        return fail(message);
      }
    }
  }
  services->settings_ = std::move(*settings);

  // A clock start in the profile makes the clock virtual even when the run is not headless.
  if (config.headless || services->device_.clockStart) {
    DateTime start = services->device_.clockStart.value_or(VirtualDeviceClock::defaultStart());
    services->clock_ = std::make_unique<VirtualDeviceClock>(start, config.appClockMs);
  } else {
    services->clock_ = std::make_unique<SystemDeviceClock>();
  }
  services->http_ = std::make_unique<HttpClient>(config.log);
  return services;
}

std::unique_ptr<Database> Services::openDatabase(const std::string& name, std::string* error) {
  return Database::open(folders_.documentPath(name), error);
}

}  // namespace engine
