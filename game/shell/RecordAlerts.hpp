#pragma once
// Tells the player, in the current language, what the records could not do: that progress cannot
// be saved, when a save fails (once for a run of failures, until the records save again), and
// that a damaged record was set aside at launch, with the name of the kept copy. Play goes on
// after either. What comes before the start-up has settled the language waits for it.
#include <string>
#include <utility>
#include <vector>

namespace game {

class Registry;
class Stashling;

class RecordAlerts {
 public:
  explicit RecordAlerts(Registry& r) : r_(r) {}
  /// Stops hearing the records' module.
  ~RecordAlerts();
  RecordAlerts(const RecordAlerts&) = delete;
  RecordAlerts& operator=(const RecordAlerts&) = delete;

  /// Hears the records' module: its failed saves and the damaged files it keeps aside.
  void listenTo(Stashling& stashling);
  /// The language is set: shows what waited for it, and from now on shows at once.
  void languageReady();

 private:
  /// An alert of the text `key` (its title under key + "_title"), with a line of detail after it.
  void show(const std::string& key, const std::string& detail = "");

  Registry& r_;
  Stashling* heard_ = nullptr;
  bool ready_ = false;
  std::vector<std::pair<std::string, std::string>> waiting_;
};

}  // namespace game
