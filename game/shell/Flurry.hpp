#pragma once
// `Flurry/Flurry_info`, the analytics facade (`flurry`). Its back end is fixed when it is made:
// none on the simulator, without a `Flurry` section in the settings, or when the running
// platform's key is not set (kFlurryKeyNotSet); else the native side on China builds; else the analytics plug-in,
// started with the platform's key. Without a back end every operation does nothing.
#include "engine/storage/Value.hpp"

namespace game {

class Registry;

class Flurry {
 public:
  enum class BackEnd { None, Native, Plugin };

  explicit Flurry(Registry& r);
  BackEnd backEnd() const { return backEnd_; }

  void add(const engine::Value& event);
  void addWithName(const engine::Value& event, const engine::Value& name);
  void addWithParams(const engine::Value& event, const engine::Value& params);
  void addWithNameAndParams(const engine::Value& event, const engine::Value& name, engine::Value params);
  void setUserInfo(const engine::Value& id, const engine::Value& name, const engine::Value& type,
                   const engine::Value& groupName);
  void uploadUserInfo(const engine::Value& id, const engine::Value& type, const engine::Value& groupName,
                      const engine::Value& level, const engine::Value& name, const engine::Value& groupId);
  void controlBuo(const engine::Value& value);
  void setUserLevel(const engine::Value& id, const engine::Value& level);
  void trackReward(const engine::Value& a, const engine::Value& b);
  void trackMissionBegin(const engine::Value& mission);
  void trackMissionComplete(const engine::Value& mission);
  void trackMissionFail(const engine::Value& mission, const engine::Value& reason);
  void shareCode(const engine::Value& code);

 private:
  Registry& r_;
  BackEnd backEnd_ = BackEnd::None;
};

}  // namespace game
