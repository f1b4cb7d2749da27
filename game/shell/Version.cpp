/*
 * Supplies the fixed version text that its callers read.
 */
#include "game/shell/Version.hpp"

namespace game {
const char* versionText() { return "0.1.0"; }
}  // namespace game
