#pragma once
// Stashling, the record store. A record is a table of fields (engine::Value) that knows its own
// file: "<path>/<id>.json" in the documents folder, with the integrity companion "<id>.hash".
// Records save themselves on suspend, exit and memory warning.
//
// A save never puts the record at risk: the new text and its companion are first written in full
// to "<id>_new.json" and "<id>_new.hash" and reach the disk, then take the names of the record file
// and the companion, each by one atomic rename. Whatever moment a save is cut at, the next read
// finds the old record or the new one, and repairs the leftovers of the cut.
//
// A change that spans several records (coins spent in Game for a level kept in Fingure) is saved
// by saveTogether() as one: every new file reaches the disk, then a commit mark naming them
// ("Stashling.commit" in the documents folder), then the renames. A cut before the mark leaves
// every record old; after it, the next read or save finishes the renames, so every record is new.
//
// saveInBackground() does the same, with the file work on a worker thread so the frame that asks
// goes on at once (the transition to a run's results). Saves keep their order, and every other use
// of the files (a read, a save, a delete, the end of the app) first waits for the saves under way;
// how they went (their log lines) is told then.
//
// A record file that does not decode, or fails its integrity test, is copied aside as
// "<id>.json.corrupt" before anything else can write over it.
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/Folders.hpp"
#include "engine/storage/Value.hpp"
#include "game/shell/StashlingIntegrity.hpp"
#include "game/shell/StashlingKeys.hpp"

namespace engine {
class FileSystem;
class Log;
class SerialWorker;
class Settings;
}  // namespace engine

namespace game {

/// The base folder of a record's file: the documents folder, where records live, or the read-only
/// resource folder, read only for shipped files.
using BaseFolder = engine::BaseFolder;

/// A native alert as Stashling asks for one.
struct StashlingAlert {
  std::string title;
  std::string message;
  std::vector<std::string> buttons;
  /// Called with the 1-based index of the button pressed.
  std::function<void(int button)> onButton;
};

using SaveListenerId = uint64_t;

/// What Stashling needs from the app around it. Every function may be left empty (tests, tools):
/// then that service is simply absent.
struct StashlingHost {
  StashlingHost(engine::FileSystem& fileSystem, std::string documents, std::string resources, engine::Log& logTo)
      : files(fileSystem), documentsFolder(std::move(documents)), resourcesFolder(std::move(resources)), log(logTo) {}

  engine::FileSystem& files;
  /// File-system paths of the two base folders.
  std::string documentsFolder;
  std::string resourcesFolder;
  engine::Log& log;
  /// The integrity key of a record id, from the service settings.
  std::function<std::optional<std::string>(const std::string& id)> integrityKey;
  std::function<void(const StashlingAlert&)> showAlert;
  /// Ends the app (after a failed integrity test has been answered).
  std::function<void()> endApp;
  /// Calls the function at every suspend and exit of the app.
  std::function<SaveListenerId(std::function<void()>)> onSuspendOrExit;
  /// Calls the function at every memory warning.
  std::function<SaveListenerId(std::function<void()>)> onMemoryWarning;
  std::function<void(SaveListenerId)> removeListener;
  /// saveInBackground() may do its file work on another thread (the files allow it); when false
  /// it saves at once.
  bool backgroundSaves = false;
  /// Called when a save fails while every record's last save went well: once for a run of
  /// failures, and again only after each record that failed has saved once more.
  std::function<void()> onSavesFailing;
  /// Called when a damaged record file has been copied aside (its path and the copy's).
  std::function<void(const std::string& file, const std::string& copy)> onKeptAside;
};

/// The integrity keys of the service settings: "Integrity.<id>", a text per record id.
std::function<std::optional<std::string>(const std::string& id)> integrityKeysFrom(const engine::Settings& settings);

/// What reading a file into a record found.
struct ReadResult {
  enum class File {
    /// No such file: the record is unchanged.
    Missing,
    /// Read and merged (with blanked values when the integrity test failed).
    Read,
    /// The file did not decode to a JSON object: the record is unchanged.
    Undecodable,
  };
  /// The success flag: false only when the integrity test ran and failed.
  bool ok = true;
  File file = File::Missing;
  IntegrityFailure integrity = IntegrityFailure::None;
};

class Stashling;
class Record;

/// What a save's file work did, told on the main thread once it is over.
struct SaveReport {
  std::vector<std::string> lines;  // for the log, in order
  Record* failed = nullptr;
  std::string why;
  std::vector<Record*> saved;
  bool ok = false;
  bool fail(Record* record, std::string reason) {
    failed = record;
    why = std::move(reason);
    return ok = false;
  }
};

class Record {
 public:
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;
  ~Record();

  /// The saved fields; plain access for the game ("data", "tag", ...).
  engine::Value& fields() { return fields_; }
  const engine::Value& fields() const { return fields_; }
  /// A top-level field, created as nil (absent) when missing.
  engine::Value& operator[](std::string_view name) { return fields_.at(name); }
  const engine::Value& operator[](std::string_view name) const { return fields_.get(name); }

  const std::string& id() const { return id_; }
  const std::string& path() const { return path_; }
  BaseFolder baseDir() const { return base_; }
  /// "<path>/<id>.json" (just "<id>.json" when the path is "").
  std::string relativePath() const;
  std::string fullPath() const;
  std::string fullPathNew() const;
  bool encrypted() const { return encrypt_; }
  Stashling& module() const { return module_; }
  /// False once the record holds blanked contents from a failed integrity test: it is then never
  /// saved, so they cannot replace a file.
  bool savable() const { return !heldBack_ && !destroyed_; }

  /// Makes the content digest take part in the integrity test.
  Record& encrypt();
  /// Reads the record's own file into it.
  ReadResult load();
  /// Reads another file into this record (its top-level fields replace those of the same name);
  /// the record keeps its identity and its own file.
  ReadResult load(const std::string& id, const std::string& path = "", BaseFolder base = BaseFolder::Documents);
  /// Writes the record and its companion; false (and "save failed!" in the log, once until a save
  /// succeeds again) when it could not.
  bool save();
  /// Keeps the record's file aside as a damaged one (".corrupt") and empties the record, for a
  /// file that decodes but does not have the record's shape.
  void setAside(const std::string& reason);

  // Field operations. Every name must be a non-empty text or a number above 0, else StashlingError.
  void set(const engine::Value& name, engine::Value value);
  const engine::Value& get(const engine::Value& name) const;
  bool isValueHigher(const engine::Value& a, const engine::Value& b) const;
  bool isValueLower(const engine::Value& a, const engine::Value& b) const;
  bool isValueEqual(const engine::Value& a, const engine::Value& b) const;
  bool hasValue(const engine::Value& name) const;
  void setIfNew(const engine::Value& name, engine::Value value);
  void setIfHigher(const engine::Value& name, engine::Value value);
  void setIfLower(const engine::Value& name, engine::Value value);
  /// An unset or false field becomes 0 first; a number then grows by the step; anything else stays.
  void increment(const engine::Value& name, double step = 1);
  void decrement(const engine::Value& name, double step = 1);

  /// Removes every field except those holding functions or platform objects.
  void clear();
  /// The record's `delete`: removes its file (and any leftovers of a cut save); logs the result.
  bool deleteFile();
  /// The cloud-backup attribute of "<path>/<id>.json" (the record's own id by default).
  void setSync(bool flag, std::optional<std::string> id = std::nullopt);
  std::optional<bool> getSync(std::optional<std::string> id = std::nullopt) const;
  /// The full and the relative path of the record's file.
  std::pair<std::string, std::string> getFilename() const;
  /// Removes every field and the identity (fields holding functions or platform objects stay); the
  /// record then reads and saves nothing.
  void destroy();
  static engine::Value createEmptyData() { return engine::Value::table(); }

 private:
  friend class Stashling;
  Record(Stashling& module, std::string id, std::string path, BaseFolder base);

  std::string folderPath(BaseFolder base) const;
  std::string fileIn(BaseFolder base, const std::string& path, const std::string& id, const char* suffix) const;
  std::string ownFile(const char* suffix) const { return fileIn(base_, path_, id_, suffix); }
  void repairCutSave();
  ReadResult readFile(const std::string& id, const std::string& path, BaseFolder base);
  void keepAside(const std::string& file, const std::string& text, BaseFolder base);
  void reportFailedTest(IntegrityFailure failure, const std::string& file, const std::string& text, BaseFolder base);
  void installListeners();
  void removeListeners();
  bool saveFailed(const std::string& why);
  void saveSucceeded();
  /// The new text and companion of a save, or nothing (logged) when the record cannot be saved.
  struct NewFiles {
    std::string json, hash, newJson, newHash, text;
    std::optional<std::string> companion;
  };
  std::optional<NewFiles> prepareSave();
  static bool saveAlone(engine::FileSystem& files, Record* record, const NewFiles& f, SaveReport& report);
  bool newFileIsWhole(const std::string& newJson, const std::string& newHash);

  Stashling& module_;
  std::string id_;
  std::string path_;
  BaseFolder base_;
  bool encrypt_ = false;
  bool heldBack_ = false;
  bool destroyed_ = false;
  bool saveFailureLogged_ = false;
  engine::Value fields_ = engine::Value::table();
  std::vector<SaveListenerId> listeners_;
};

/// The module: creates records and holds the developer-mode switch.
class Stashling {
 public:
  explicit Stashling(StashlingHost host);
  Stashling(const Stashling&) = delete;
  Stashling& operator=(const Stashling&) = delete;
  ~Stashling();

  /// The outcome of creating a record: the record (owned by the module) and what its read found.
  struct Opened {
    Record& record;
    ReadResult result;
  };

  /// Skips the integrity test from now on, for every record.
  Stashling& DeveloperMode();
  bool developerMode() const { return developerMode_; }
  /// Makes a record bound to "<path>/<id>.json", installs its automatic saves and reads its file.
  /// Throws StashlingError for an empty id or a path that cannot be formed.
  Opened create(const std::string& id, const std::string& path = "", BaseFolder base = BaseFolder::Documents);
  /// The same as `create`.
  Opened load(const std::string& id, const std::string& path = "", BaseFolder base = BaseFolder::Documents);
  /// Saves the records as one change: after a cut at any moment, the next read finds every one of
  /// them new or every one old. False (nothing changed, or the change completes at the next read
  /// or save) when it could not finish.
  bool saveTogether(const std::vector<Record*>& records);
  /// saveTogether() with the file work on a worker thread when the host allows it; a failure is
  /// logged when the next use of the files waits for it.
  void saveInBackground(const std::vector<Record*>& records);
  /// Waits for the saves under way and tells how they went.
  void finishBackgroundSaves();
  /// The commit mark of a change of several records.
  std::string commitMarkPath() const;

  StashlingHost& host() { return host_; }

 private:
  friend class Record;
  /// The integrity key of a record id; a missing one is logged once per id.
  std::optional<std::string> integrityKey(const std::string& id);
  using Changes = std::vector<std::pair<Record*, Record::NewFiles>>;
  /// The file work of a save: what the files need and nothing of the records, so that it can run
  /// on another thread.
  struct FileWork {
    engine::FileSystem& files;
    std::string documentsFolder;
    std::string markPath;
  };
  FileWork fileWork() const { return {host_.files, host_.documentsFolder, commitMarkPath()}; }
  /// Finishes the renames of a change whose commit mark was written; drops a mark that is not whole.
  void finishCommit();
  static void finishCommit(const FileWork& work, SaveReport& report);
  static bool commitTogether(const FileWork& work, const Changes& changes, SaveReport& report);
  static SaveReport writeChanges(const FileWork& work, const Changes& changes);
  /// The changes of a save, or nothing (logged) when one of the records cannot be saved.
  std::optional<Changes> prepare(const std::vector<Record*>& records);
  bool tell(const SaveReport& report);

  StashlingHost host_;
  std::set<std::string> idsWithoutKey_;
  /// The records whose last save failed.
  std::set<const Record*> failing_;
  bool developerMode_ = false;
  std::vector<std::unique_ptr<Record>> records_;
  /// The desktop has no cloud backup; the attribute is kept for the life of the process.
  std::map<std::string, bool> syncFlags_;
  std::deque<std::future<SaveReport>> underWay_;
  std::unique_ptr<engine::SerialWorker> worker_;
};

/// Saves the given records (null ones left out) as one change through their module; see
/// Stashling::saveTogether.
bool saveTogether(std::initializer_list<Record*> records);
/// The same through Stashling::saveInBackground.
void saveInBackground(std::initializer_list<Record*> records);

}  // namespace game
