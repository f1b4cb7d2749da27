#pragma once
// The stand-ins keep their files with FileSystem::replaceAtomically(): a save cut before its
// rename leaves the old file whole and its temporary file beside it, which is only in the way.
#include <string>

namespace engine {
class FileSystem;
class Log;
}  // namespace engine

namespace game::platform {

/// Removes the temporary file of a cut save of `path`, when there is one, and logs what it did
/// (each line starting with `tag`).
void removeCutSaveLeftover(engine::FileSystem& files, engine::Log& log, const std::string& tag,
                           const std::string& path);

}  // namespace game::platform
