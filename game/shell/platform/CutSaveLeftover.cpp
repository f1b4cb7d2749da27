/*
 * Deletes the temporary file that belongs to a saved path. Existence is the only test, so it must
 * not run while a save of that path is under way.
 */
#include "game/shell/platform/CutSaveLeftover.hpp"

#include "engine/core/Log.hpp"
#include "engine/storage/FileSystem.hpp"

namespace game::platform {

void removeCutSaveLeftover(engine::FileSystem& files, engine::Log& log, const std::string& tag,
                           const std::string& path) {
  const std::string leftover = engine::temporaryPathFor(path);
  if (!files.exists(leftover)) return;
  std::string why;
  if (files.remove(leftover, &why))
    log.line(tag + "removed " + leftover + ", left by a cut save");
  else
    log.line(tag + why);
}

}  // namespace game::platform
