/*
 * Builds the host from a running engine: files, folders, log and integrity keys are taken from the
 * services during the call, while alerts, quitting and system events go through lambdas that hold
 * the engine by reference and reach it only when run.
 */
#include "game/shell/StashlingBinding.hpp"

#include "engine/Engine.hpp"
#include "engine/device/Services.hpp"

namespace game {

StashlingHost stashlingHostFor(engine::Engine& engine) {
  engine::Services& services = engine.services();
  StashlingHost host(services.files(), services.folders().documents, services.folders().resources, engine.log());
  host.integrityKey = integrityKeysFrom(services.settings());
  host.showAlert = [&engine](const StashlingAlert& alert) {
    engine.native().showAlert(alert.title, alert.message, alert.buttons, alert.onButton);
  };
  host.endApp = [&engine] { engine.requestQuit(1); };
  // The listener keeps the save function for itself and runs it on these two events alone; the id
  // returned is the one removeListener takes to end it.
  host.onSuspendOrExit = [&engine](std::function<void()> save) {
    return engine.device().addSystemListener([save = std::move(save)](engine::SystemEvent event) {
      if (event == engine::SystemEvent::Suspend || event == engine::SystemEvent::Exit) save();
    });
  };
  host.onMemoryWarning = [&engine](std::function<void()> save) {
    return engine.device().addSystemListener([save = std::move(save)](engine::SystemEvent event) {
      if (event == engine::SystemEvent::MemoryWarning) save();
    });
  };
  host.removeListener = [&engine](SaveListenerId id) { engine.device().removeSystemListener(id); };
  // The engine's files are the local disk's, which a worker thread may write.
  host.backgroundSaves = true;
  return host;
}

}  // namespace game
