/*
 * Turns the record store's failure callbacks into native alerts. listenTo installs the callbacks,
 * show either displays an alert or queues its key and detail, and languageReady replays the queue
 * in order of arrival.
 */
#include "game/shell/RecordAlerts.hpp"

#include <filesystem>

#include "engine/Engine.hpp"
#include "game/shell/Localization.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/Stashling.hpp"

namespace game {

// Both callbacks capture this, so they are cleared before the object goes; the store must still
// exist at that point.
RecordAlerts::~RecordAlerts() {
  if (!heard_) return;
  heard_->host().onSavesFailing = nullptr;
  heard_->host().onKeptAside = nullptr;
}

void RecordAlerts::listenTo(Stashling& stashling) {
  heard_ = &stashling;
  StashlingHost& host = stashling.host();
  host.onSavesFailing = [this] { show("save_failed"); };
  host.onKeptAside = [this](const std::string&, const std::string& copy) {
    show("record_set_aside", std::filesystem::path(copy).filename().string());
  };
}

void RecordAlerts::languageReady() {
  ready_ = true;
  // Moved out before the loop, because show appends to waiting_ again while the language slot is
  // empty.
  std::vector<std::pair<std::string, std::string>> waiting = std::move(waiting_);
  waiting_.clear();
  for (const auto& [key, detail] : waiting) show(key, detail);
}

void RecordAlerts::show(const std::string& key, const std::string& detail) {
  if (!ready_ || !r_.language) {
    waiting_.emplace_back(key, detail);
    return;
  }
  const Localization& language = *r_.language;
  std::string message = language.text(key);
  if (!detail.empty()) message += "\n" + detail;
  r_.engine.native().showAlert(language.text(key + "_title"), message, {language.text("ok")});
}

}  // namespace game
