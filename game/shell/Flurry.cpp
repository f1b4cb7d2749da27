/*
 * Forwards events and player data to one of two analytics back ends, chosen once in the
 * constructor. The four add operations serve both; the user, mission, reward, share and controlBuo
 * operations reach only the native side and do nothing on the plug-in.
 */
#include "game/shell/Flurry.hpp"

#include "engine/Engine.hpp"
#include "engine/storage/ValueJson.hpp"
#include "game/shell/Registry.hpp"
#include "game/shell/ServiceParams.hpp"
#include "game/shell/platform/Platform.hpp"

namespace game {

namespace {

// The name is stored as text whatever type it came in.
engine::Value nameTable(const engine::Value& name) {
  engine::Value table = engine::Value::table();
  table.set("name", name.toString());
  return table;
}

// A table of named fields, as JSON text.
std::string fieldsJson(std::initializer_list<std::pair<const char*, const engine::Value*>> fields) {
  // The pointers are read within this call, so the caller's values need to last no longer than
  // that.
  engine::Value table = engine::Value::table();
  for (const auto& [key, value] : fields) table.set(key, *value);
  return engine::toJson(table);
}

}  // namespace

Flurry::Flurry(Registry& r) : r_(r) {
  const auto keys = ServiceParams(r.engine.services().settings()).flurry();
  // The missing section must be ruled out before `keys` is read below.
  if (r.RE.isSimulator || !keys) return;
  const std::string& key = r.RE.isAndroid ? keys->AppId_ANDROID : keys->AppId_IOS;
  if (key == kFlurryKeyNotSet) return;
  // On China builds the key only decides whether analytics runs at all; it is not passed on, and
  // no init call is made here.
  if (r.RE.isChina) {
    backEnd_ = BackEnd::Native;
    return;
  }
  backEnd_ = BackEnd::Plugin;
  r.platform->analytics.init(key);
}

void Flurry::add(const engine::Value& event) {
  if (backEnd_ == BackEnd::Native) r_.platform->googleCall.trackData(event.toString());
  if (backEnd_ == BackEnd::Plugin) r_.platform->analytics.logEvent(event.toString());
}

void Flurry::addWithName(const engine::Value& event, const engine::Value& name) {
  if (backEnd_ == BackEnd::Native) r_.platform->googleCall.trackData(event.toString(), nameTable(name));
  if (backEnd_ == BackEnd::Plugin) r_.platform->analytics.logEvent(event.toString(), nameTable(name));
}

void Flurry::addWithParams(const engine::Value& event, const engine::Value& params) {
  // With nil params the native side is sent nothing, not even the event, while the plug-in still
  // gets the event with the nil.
  if (backEnd_ == BackEnd::Native && !params.isNil()) {
    r_.platform->googleCall.trackData(event.toString(), engine::toJson(params));
  }
  if (backEnd_ == BackEnd::Plugin) r_.platform->analytics.logEvent(event.toString(), params);
}

void Flurry::addWithNameAndParams(const engine::Value& event, const engine::Value& name, engine::Value params) {
  if (backEnd_ == BackEnd::None) return;
  // Anything but a table, nil included, gives way to an empty one so that the name has somewhere
  // to go.
  if (!params.isTable()) params = engine::Value::table();
  // Set last, so it replaces a "name" already in the params: {"name": "a", "level": 3} with name
  // "b" sends "b" and 3.
  params.set("name", name.toString());
  if (backEnd_ == BackEnd::Native)
    r_.platform->googleCall.trackData(event.toString(), engine::toJson(params));
  else
    r_.platform->analytics.logEvent(event.toString(), params);
}

void Flurry::setUserInfo(const engine::Value& id, const engine::Value& name, const engine::Value& type,
                         const engine::Value& groupName) {
  if (backEnd_ != BackEnd::Native) return;
  // Only the id is logged; the name, type and group stay out of the log.
  r_.engine.log().line("setUserInfo userId=" + engine::logSafe(id.toString()));
  r_.platform->googleCall.trackUserInfo(
      fieldsJson({{"id", &id}, {"name", &name}, {"type", &type}, {"groupName", &groupName}}));
}

void Flurry::uploadUserInfo(const engine::Value& id, const engine::Value& type, const engine::Value& groupName,
                            const engine::Value& level, const engine::Value& name, const engine::Value& groupId) {
  if (backEnd_ != BackEnd::Native) return;
  // The log text is the same as in setUserInfo, so the line alone does not tell which of the two
  // ran.
  r_.engine.log().line("setUserInfo userId=" + engine::logSafe(id.toString()));
  r_.platform->googleCall.uploadUserInfo(fieldsJson({{"id", &id},
                                                     {"type", &type},
                                                     {"groupName", &groupName},
                                                     {"level", &level},
                                                     {"name", &name},
                                                     {"groupId", &groupId}}));
}

void Flurry::controlBuo(const engine::Value& value) {
  if (backEnd_ == BackEnd::Native) r_.platform->googleCall.buoControl(value);
}

void Flurry::setUserLevel(const engine::Value& id, const engine::Value& level) {
  // Uses the same native call as setUserInfo, with only the id and level fields.
  if (backEnd_ == BackEnd::Native) r_.platform->googleCall.trackUserInfo(fieldsJson({{"id", &id}, {"level", &level}}));
}

void Flurry::trackReward(const engine::Value& a, const engine::Value& b) {
  if (backEnd_ == BackEnd::Native) r_.platform->googleCall.trackReward(a, b);
}

void Flurry::trackMissionBegin(const engine::Value& mission) {
  // The number tells the mission's stages apart: 0 for begin, 1 for complete and 2 for fail, which
  // alone adds a reason.
  if (backEnd_ == BackEnd::Native) r_.platform->googleCall.trackMission(mission, 0);
}

void Flurry::trackMissionComplete(const engine::Value& mission) {
  if (backEnd_ == BackEnd::Native) r_.platform->googleCall.trackMission(mission, 1);
}

void Flurry::trackMissionFail(const engine::Value& mission, const engine::Value& reason) {
  if (backEnd_ == BackEnd::Native) r_.platform->googleCall.trackMission(mission, 2, reason);
}

void Flurry::shareCode(const engine::Value& code) {
  // Returning first also keeps the log line out on builds without the native side.
  if (backEnd_ != BackEnd::Native) return;
  r_.engine.log().line("start share code111:" + engine::logSafe(code.toString()));
  r_.platform->googleCall.shareCode(code);
}

}  // namespace game
