/*
 * Keeps tables of fields in step with JSON files, so that a cut save, a damaged file or a failed
 * test does not silently cost the player data. A read first lets pending saves finish, then
 * repairs leftovers, tests and decodes the text, and merges it into the fields. A save turns the
 * fields into text and a companion, writes both under waiting names and renames them into place.
 * The module owns the records and shares with them the host, the set of failing records and the
 * backup flags. One flag, heldBack_, links the two directions: a read that finds something it must
 * not lose sets it, and later saves are refused.
 */
#include "game/shell/Stashling.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/SerialWorker.hpp"
#include "engine/device/Settings.hpp"
#include "engine/storage/FileSystem.hpp"
#include "engine/storage/ValueJson.hpp"

namespace game {
namespace {

constexpr const char* kJson = ".json";
constexpr const char* kHash = ".hash";
constexpr const char* kNewJson = "_new.json";
constexpr const char* kNewHash = "_new.hash";
// Bounds the search for a free name in keepAside(): ".corrupt", then ".corrupt2" up to
// ".corrupt99".
constexpr int kMostCopiesAside = 99;

// Judges one part between slashes. Only a part that is exactly "." or ".." is refused for its
// dots, so "..a" passes; a backslash or a zero byte is refused anywhere in the part.
bool unsafePart(const std::string& part) {
  return part == "." || part == ".." || part.find('\\') != std::string::npos || part.find('\0') != std::string::npos;
}

// Ids and folders come from code, but they still must not reach outside the base folder.
void checkIdentity(const std::string& id, const std::string& path) {
  if (id.empty()) throw StashlingError("The param id must be a string(non-empty)!");
  bool bad = unsafePart(id) || id.find('/') != std::string::npos || (!path.empty() && path.front() == '/');
  // Walks the path part by part. For "a/b" the first slash is at 1, giving "a"; the next search
  // finds none, so min() yields the length 3 and the part is "b"; start becomes 4 and the loop
  // ends. An empty path skips the loop and is accepted.
  for (size_t start = 0; !bad && start < path.size();) {
    size_t slash = std::min(path.find('/', start), path.size());
    bad = unsafePart(path.substr(start, slash - start));
    start = slash + 1;
  }
  if (bad) throw StashlingError("Error: Can not path for file.");
}

// checkName() runs first and throws for a name that cannot be used, so whatever is not a number
// afterwards is read as text.
engine::Value::Key keyOf(const engine::Value& name) {
  checkName(name);
  if (name.isNumber()) return name.asNumber();
  return name.asText();
}

// -1, 0 or 1 for two numbers or two texts; nothing for values that do not compare.
std::optional<int> compare(const engine::Value& a, const engine::Value& b) {
  if (a.isNumber() && b.isNumber()) {
    return a.asNumber() < b.asNumber() ? -1 : (a.asNumber() > b.asNumber() ? 1 : 0);
  }
  if (a.isText() && b.isText()) {
    int c = a.asText().compare(b.asText());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  return std::nullopt;
}

void removeDataFields(engine::Value& fields) {
  // The keys are collected first and erased in a second pass, because erasing while walking
  // entries() would change the table under the loop.
  std::vector<engine::Value::Key> doomed;
  for (const auto& [key, value] : fields.entries()) {
    if (!value.isOpaque()) doomed.push_back(key);
  }
  for (const auto& key : doomed) fields.erase(key);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Identity and files

Record::Record(Stashling& module, std::string id, std::string path, BaseFolder base)
    : module_(module), id_(std::move(id)), path_(std::move(path)), base_(base) {}

// The listeners and the failing set both hold this record's bare address, so both must forget it
// here. When the module itself is destroyed this still works: records_ is declared after host_ and
// failing_, so the records go first.
Record::~Record() {
  removeListeners();
  module_.failing_.erase(this);
}

std::string Record::folderPath(BaseFolder base) const {
  const StashlingHost& host = module_.host_;
  return base == BaseFolder::Documents ? host.documentsFolder : host.resourcesFolder;
}

std::string Record::fileIn(BaseFolder base, const std::string& path, const std::string& id, const char* suffix) const {
  return engine::joinPath(engine::joinPath(folderPath(base), path), id + suffix);
}

std::string Record::relativePath() const { return engine::joinPath(path_, id_ + kJson); }
std::string Record::fullPath() const { return ownFile(kJson); }
std::string Record::fullPathNew() const { return ownFile(kNewJson); }

std::pair<std::string, std::string> Record::getFilename() const { return {fullPath(), relativePath()}; }

Record& Record::encrypt() {
  encrypt_ = true;
  return *this;
}

// Both hooks are optional. The ids are kept because the callbacks capture this record and must be
// withdrawn before it goes away.
void Record::installListeners() {
  StashlingHost& host = module_.host_;
  if (host.onSuspendOrExit) listeners_.push_back(host.onSuspendOrExit([this] { save(); }));
  if (host.onMemoryWarning) listeners_.push_back(host.onMemoryWarning([this] { save(); }));
}

void Record::removeListeners() {
  StashlingHost& host = module_.host_;
  if (host.removeListener) {
    for (SaveListenerId id : listeners_) host.removeListener(id);
  }
  // With the list emptied, a second call does nothing, so destroy(), the alert's handler and the
  // destructor may each call this.
  listeners_.clear();
}

// ---------------------------------------------------------------------------------------------
// Reading

// A waiting new file is whole when it matches its waiting companion, or, without one, when it
// decodes as a record: a save cut while writing it leaves neither.
bool Record::newFileIsWhole(const std::string& newJson, const std::string& newHash) {
  engine::FileSystem& files = module_.host_.files;
  // Only a file the game wrote: a link in its place would make the record a link to anywhere.
  if (!files.isRegularFile(newJson)) return false;
  std::optional<std::string> text = files.read(newJson);
  if (!text) return false;
  std::optional<std::string> key = module_.integrityKey(id_);
  // The companion decides only when there is both a key to test with and a companion to test; in
  // every other case, text that decodes is accepted.
  if (key && files.exists(newHash)) {
    return testIntegrity(*key, engine::withoutByteOrderMark(*text), files.read(newHash)) == IntegrityFailure::None;
  }
  return decodeRecordText(engine::withoutByteOrderMark(*text), nullptr).has_value();
}

// Settles what a cut save left under the waiting names, first the text and then the companion. The
// order matters: the companion is judged against the record file as it stands after the text has
// been promoted or dropped. Resource files are never written, and a destroyed record no longer has
// a name to look under.
void Record::repairCutSave() {
  if (base_ == BaseFolder::Resources || destroyed_) return;
  StashlingHost& host = module_.host_;
  engine::FileSystem& files = host.files;
  const std::string json = ownFile(kJson), hash = ownFile(kHash);
  const std::string newJson = ownFile(kNewJson), newHash = ownFile(kNewHash);
  bool hasJson = files.exists(json);
  std::string error;
  auto complain = [&] { host.log.line("[Stashling]: " + error); };

  if (files.exists(newJson)) {
    if (!hasJson && newFileIsWhole(newJson, newHash)) {
      // The record file was gone when the save was cut: the new text is all there is.
      host.log.line(newJson + "\t" + json);
      if (!files.rename(newJson, json, &error)) return complain();
      hasJson = true;
    } else {
      // Cut before the record file was replaced: the old record and its companion still agree.
      host.log.line("[Stashling]: " + newJson + " is left from a save that did not finish; " + json +
                    (hasJson ? " stays as it was" : " stays missing"));
      if (!files.remove(newJson, &error)) complain();
    }
  }
  if (!files.exists(newHash)) return;
  // A waiting companion takes its place only when it is the companion of the record file now there.
  std::optional<std::string> key = module_.integrityKey(id_);
  // Without a key the waiting companion cannot be judged, so it is left where it is. With no
  // record file at all it belongs to nothing and is removed below, key or not.
  if (hasJson && !key) return;
  std::optional<std::string> text = hasJson ? files.read(json) : std::nullopt;
  // Dereferencing the key is valid here: text is only set when the record file exists, and that
  // case has already returned if there was no key.
  if (text && files.isRegularFile(newHash) &&
      testIntegrity(*key, engine::withoutByteOrderMark(*text), files.read(newHash)) == IntegrityFailure::None) {
    host.log.line("[Stashling]: completing the save of " + json + " with " + newHash);
    if (!files.rename(newHash, hash, &error)) complain();
  } else if (!files.remove(newHash, &error)) {
    complain();
  }
}

ReadResult Record::load() {
  if (destroyed_) throw StashlingError("Error: Can not load a non-existent file.");
  return readFile(id_, path_, base_);
}

ReadResult Record::load(const std::string& id, const std::string& path, BaseFolder base) {
  checkIdentity(id, path);
  return readFile(id, path, base);
}

ReadResult Record::readFile(const std::string& id, const std::string& path, BaseFolder base) {
  StashlingHost& host = module_.host_;
  // These three steps must keep this order. A save still under way may be writing the very waiting
  // files that the repair would judge, and a committed change of several records must finish its
  // renames before the repair could take its new files for leftovers and remove them.
  module_.finishBackgroundSaves();
  module_.finishCommit();
  repairCutSave();

  ReadResult result;
  const std::string file = fileIn(base, path, id, kJson);
  std::string error;
  std::optional<std::string> read = host.files.read(file, &error);
  if (!read) {
    if (file == fullPath() && host.files.exists(file)) {
      // There is something we cannot read: it must not be replaced by a save either.
      host.log.line("[Stashling]: " + error + "; " + id_ + " will not be saved over it");
      heldBack_ = true;
    }
    return result;
  }
  result.file = ReadResult::File::Read;
  // An editor's byte-order mark is no part of the record: the test and the decoding see the text after it.
  const std::string_view text = engine::withoutByteOrderMark(*read);

  // In developer mode, or for an id without a key, no test runs and the result keeps ok as true
  // with no failure, so an untested file counts as a success.
  if (!module_.developerMode_) {
    std::optional<std::string> key = module_.integrityKey(id);
    if (key) {
      std::optional<std::string> companion = host.files.read(fileIn(base, path, id, kHash));
      result.integrity = testIntegrity(*key, text, companion);
      result.ok = result.integrity == IntegrityFailure::None;
    }
  }

  std::optional<engine::Value> decoded = decodeRecordText(text, &error);
  // The raw text is copied aside here, before its values are blanked. The copy below for
  // undecodable text is therefore made only when the test did not fail, or the same file would be
  // kept twice.
  if (!result.ok) reportFailedTest(result.integrity, file, *read, base);
  if (!decoded) {
    host.log.line("[Stashling]: " + file + " does not hold a record (" + error + ")");
    if (result.ok) keepAside(file, *read, base);
    result.file = ReadResult::File::Undecodable;
    return result;
  }
  if (!result.ok) blankLeaves(*decoded);
  // A merge, not a replacement: fields {a: 1, b: 2} and a file {b: 3, c: 4} give {a: 1, b: 3, c:
  // 4}. Start from an empty record if fields absent from the file must not survive.
  for (auto& [key, value] : decoded->entries()) fields_.set(key, std::move(value));
  return result;
}

void Record::keepAside(const std::string& file, const std::string& text, BaseFolder base) {
  StashlingHost& host = module_.host_;
  if (base == BaseFolder::Resources) {
    host.log.line("[Stashling]: the shipped file " + file + " is damaged");
    return;
  }
  std::string aside;
  // Takes the first free name, so earlier copies are never overwritten: with ".corrupt" and
  // ".corrupt2" present, the copy becomes ".corrupt3". If all 99 are taken, aside stays empty and
  // the message set below is the one logged.
  for (int copy = 1; copy <= kMostCopiesAside && aside.empty(); ++copy) {
    std::string name = file + ".corrupt" + (copy == 1 ? "" : std::to_string(copy));
    if (!host.files.exists(name)) aside = name;
  }
  std::string error = "every name for a copy is taken";
  if (!aside.empty() && host.files.replaceAtomically(aside, text, &error)) {
    host.log.line("[Stashling]: kept the damaged " + file + " aside as " + aside);
    if (host.onKeptAside) host.onKeptAside(file, aside);
    return;
  }
  host.log.line("[Stashling]: could not keep " + file + " aside (" + error + ")");
  // With no copy made, the file itself is the only one left, so saving is blocked. This matters
  // only for the record's own file, since its saves write to no other.
  if (file == fullPath()) {
    host.log.line("[Stashling]: " + id_ + " will not be saved over " + file);
    heldBack_ = true;
  }
}

void Record::reportFailedTest(IntegrityFailure failure, const std::string& file, const std::string& text,
                              BaseFolder base) {
  StashlingHost& host = module_.host_;
  const std::string code = std::to_string(static_cast<int>(failure));
  host.log.line("[Stashling]: " + file + " failed its integrity test (code " + code + ")");
  keepAside(file, text, base);
  // The blanked contents of this read must never reach a file.
  heldBack_ = true;

  StashlingAlert alert;
  alert.title = "ERROR:" + code;
  alert.message = "File: \"" + file + "\" is corrupted!";
  alert.buttons = {"OK"};
  if (base != BaseFolder::Resources) alert.buttons.push_back("Fix it! ( Will loss all data! )");
  // The handler keeps a pointer to this record, which must still exist when the button is pressed.
  // Button 2 is offered only outside the resource folder. The listeners are removed before the app
  // ends, so that the exit does not ask this record to save again.
  alert.onButton = [this](int button) {
    if (button == 2) deleteFile();
    removeListeners();
    if (module_.host_.endApp) module_.host_.endApp();
  };
  if (host.showAlert) host.showAlert(alert);
}

// ---------------------------------------------------------------------------------------------
// Saving

bool Record::saveFailed(const std::string& why) {
  StashlingHost& host = module_.host_;
  std::set<const Record*>& failing = module_.failing_;
  // Must be read before the insert, which makes the set non-empty. If A fails, the host is told;
  // if B then fails, it is not. Once A and B have both saved again the set is empty, and the next
  // failure is told anew. The log flag further down works separately, per record.
  const bool firstOfARun = failing.empty();
  failing.insert(this);
  if (firstOfARun && host.onSavesFailing) host.onSavesFailing();
  // A record that cannot be saved would say so at every save; once until it saves again is enough.
  if (saveFailureLogged_) return false;
  saveFailureLogged_ = true;
  module_.host_.log.line("[Stashling]: " + id_ + ": " + why);
  module_.host_.log.line("save failed!");
  return false;
}

void Record::saveSucceeded() {
  saveFailureLogged_ = false;
  module_.failing_.erase(this);
}

// Gathers everything the file work needs as plain strings, so that the writing never reads the
// fields and can run while the game changes them. A destroyed record is refused without counting
// as a failing one; the other refusals go through saveFailed().
std::optional<Record::NewFiles> Record::prepareSave() {
  StashlingHost& host = module_.host_;
  if (destroyed_) {
    host.log.line("[Stashling]: a destroyed record is not saved");
    return std::nullopt;
  }
  if (heldBack_) {
    saveFailed("not saved, so that " + fullPath() + " keeps its contents");
    return std::nullopt;
  }
  if (base_ == BaseFolder::Resources) {
    saveFailed("the resource folder is read-only");
    return std::nullopt;
  }
  std::string error;
  if (!path_.empty() && !host.files.makeFolder(engine::joinPath(folderPath(base_), path_), &error)) {
    saveFailed(error);
    return std::nullopt;
  }
  NewFiles out{ownFile(kJson), ownFile(kHash), ownFile(kNewJson), ownFile(kNewHash), fileText(fields_, host.log), {}};
  // The companion is computed from the exact text about to be written, since a later read tests
  // the file's text against it. Without a key it stays unset and only the record file is written.
  if (std::optional<std::string> key = module_.integrityKey(id_))
    out.companion = companionText(*key, encrypt_, out.text);
  return out;
}

bool Record::save() { return module_.saveTogether({this}); }

// Static, and uses the record only as a pointer to put in the report, so it touches no record
// state from whichever thread runs it.
bool Record::saveAlone(engine::FileSystem& files, Record* record, const NewFiles& f, SaveReport& report) {
  const std::string folder = engine::parentFolder(f.json);
  std::string error;
  // Both new files reach the disk before either takes its name. A read only ever takes a waiting
  // companion that matches the record file beside it, so it can never make an old record fail.
  std::vector<std::pair<std::string, std::string_view>> batch;
  // The batch holds views into f, not copies, so f must stay alive until the write returns.
  if (f.companion) batch.emplace_back(f.newHash, *f.companion);
  batch.emplace_back(f.newJson, f.text);
  if (!files.writeAllDurably(batch, &error)) {
    std::string ignored;
    // Either file may be partly written, so both waiting names are cleared. Errors from this go to
    // a separate string, which keeps the cause of the failure for the report.
    for (const auto& file : batch) files.remove(file.first, &ignored);
    return report.fail(record, error);
  }
  // The commit: one atomic rename puts the new text in place of the old; it reaches the disk
  // before the companion's, so no cut finds the new companion beside the old text.
  if (!files.moveUnsynced(f.newJson, f.json, &error) || !files.syncFolder(folder, &error))
    return report.fail(record, error);
  // From here the new text is already in place, so a failure is reported although the record
  // itself is new. The old companion no longer matches, but the waiting one does, and
  // repairCutSave() renames it at the next read.
  if (f.companion && (!files.moveUnsynced(f.newHash, f.hash, &error) || !files.syncFolder(folder, &error))) {
    return report.fail(record, error + "; the next read completes the companion");
  }
  report.saved.push_back(record);
  return report.ok = true;
}

void Record::setAside(const std::string& reason) {
  StashlingHost& host = module_.host_;
  const std::string file = fullPath();
  // Waits first, so that the text read and copied below is the last one saved and not one about to
  // be replaced.
  module_.finishBackgroundSaves();
  host.log.line("[Stashling]: " + file + " does not hold a record (" + reason + ")");
  if (std::optional<std::string> text = host.files.read(file)) keepAside(file, *text, base_);
  removeDataFields(fields_);
}

// ---------------------------------------------------------------------------------------------
// Field operations

void Record::set(const engine::Value& name, engine::Value value) { fields_.set(keyOf(name), std::move(value)); }

const engine::Value& Record::get(const engine::Value& name) const { return fields_.get(keyOf(name)); }

// Values that do not compare give nothing, which equals neither 1 nor -1. So for 5 and "5" both
// isValueHigher() and isValueLower() are false.
bool Record::isValueHigher(const engine::Value& a, const engine::Value& b) const {
  return compare(get(a), get(b)) == 1;
}

bool Record::isValueLower(const engine::Value& a, const engine::Value& b) const {
  return compare(get(a), get(b)) == -1;
}

bool Record::isValueEqual(const engine::Value& a, const engine::Value& b) const { return get(a) == get(b); }

bool Record::hasValue(const engine::Value& name) const { return !get(name).isNil(); }

void Record::setIfNew(const engine::Value& name, engine::Value value) {
  if (!hasValue(name)) set(name, std::move(value));
}

// With 10 stored, 12 replaces it, while 10 or 7 leaves it. A stored value of another kind than the
// new one does not compare and also stays.
void Record::setIfHigher(const engine::Value& name, engine::Value value) {
  const engine::Value& current = get(name);
  if (current.isNil() || compare(current, value) == -1) set(name, std::move(value));
}

void Record::setIfLower(const engine::Value& name, engine::Value value) {
  const engine::Value& current = get(name);
  if (current.isNil() || compare(current, value) == 1) set(name, std::move(value));
}

void Record::increment(const engine::Value& name, double step) {
  engine::Value current = get(name);
  // An unset or false field with step 3 ends as 3, and decrement() with step 2 would make it -2. A
  // text passes both tests unchanged and is written back as it was.
  if (current.isNil() || current == engine::Value(false)) current = 0;
  if (current.isNumber()) current = current.asNumber() + step;
  set(name, std::move(current));
}

void Record::decrement(const engine::Value& name, double step) { increment(name, -step); }

void Record::clear() { removeDataFields(fields_); }

// Leaves the file on disk. Clearing the listeners and the id cuts the record off from it: load()
// then throws and a save is refused.
void Record::destroy() {
  removeDataFields(fields_);
  removeListeners();
  destroyed_ = true;
  id_.clear();
  path_.clear();
}

bool Record::deleteFile() {
  StashlingHost& host = module_.host_;
  // A save still under way could otherwise write the file again after it was removed. The fields
  // and listeners stay, so a later save creates the file anew.
  module_.finishBackgroundSaves();
  std::string error;
  bool removed = host.files.remove(fullPath(), &error);
  host.log.line(std::string("Stashling:delete\t") + (removed ? "true" : "false\t" + error));
  // Leftovers of a cut save would otherwise bring the record back at the next read.
  for (const char* leftover : {kNewHash, kNewJson}) {
    std::string file = ownFile(leftover), ignored;
    if (host.files.exists(file)) host.files.remove(file, &ignored);
  }
  return removed;
}

// The flag is stored under the full file path, so records bound to the same file share it. After
// destroy() the default id is empty and checkIdentity() throws.
void Record::setSync(bool flag, std::optional<std::string> id) {
  const std::string name = id.value_or(id_);
  checkIdentity(name, path_);
  module_.syncFlags_[fileIn(base_, path_, name, kJson)] = flag;
}

// Gives three answers: the flag that was set, true for an unflagged file that exists, or nothing
// when there is neither.
std::optional<bool> Record::getSync(std::optional<std::string> id) const {
  const std::string name = id.value_or(id_);
  checkIdentity(name, path_);
  const std::string file = fileIn(base_, path_, name, kJson);
  auto it = module_.syncFlags_.find(file);
  if (it != module_.syncFlags_.end()) return it->second;
  // Files in the documents folder are backed up unless the game says otherwise.
  if (module_.host_.files.exists(file)) return true;
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// The module

std::function<std::optional<std::string>(const std::string& id)> integrityKeysFrom(const engine::Settings& settings) {
  const engine::Value* keys = settings.find("Integrity");
  engine::Value table = keys ? *keys : engine::Value::table();
  return [table](const std::string& id) -> std::optional<std::string> {
    const engine::Value& key = table.get(id);
    // An empty text in the settings counts as no key, so that id is treated as untested.
    if (!key.isText() || key.asText().empty()) return std::nullopt;
    return key.asText();
  };
}

Stashling::Stashling(StashlingHost host) : host_(std::move(host)) {}

// The reports of pending saves point at records, so they must be dealt with here, before the
// members and the records among them are destroyed.
Stashling::~Stashling() { finishBackgroundSaves(); }

std::optional<std::string> Stashling::integrityKey(const std::string& id) {
  std::optional<std::string> key = host_.integrityKey ? host_.integrityKey(id) : std::nullopt;
  // insert() reports true only the first time an id is added, which limits the message to one per
  // id.
  if (!key && idsWithoutKey_.insert(id).second) {
    host_.log.line("[Stashling]: the service settings hold no integrity key for \"" + id +
                   "\"; its companion is neither written nor tested");
  }
  return key;
}

// Affects only the test in readFile(). Saves still write companions, and the repair of a cut save
// still tests them.
Stashling& Stashling::DeveloperMode() {
  developerMode_ = true;
  return *this;
}

Stashling::Opened Stashling::create(const std::string& id, const std::string& path, BaseFolder base) {
  checkIdentity(id, path);
  // Each record is held by pointer, so its address stays the same when the vector grows; the
  // returned reference and the listeners rely on that. Every call adds a new record, even for an
  // id already in use.
  records_.push_back(std::unique_ptr<Record>(new Record(*this, id, path, base)));
  Record& record = *records_.back();
  // Installed before the read, so that the alert a failed test raises during load() finds the
  // listeners there to remove.
  record.installListeners();
  ReadResult result = record.load();
  return {record, result};
}

Stashling::Opened Stashling::load(const std::string& id, const std::string& path, BaseFolder base) {
  return create(id, path, base);
}

}  // namespace game
