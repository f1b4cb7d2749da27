#pragma once
// The game's own version text, shown by --version and sent to the store's version check.
namespace game {
const char* versionText();
}
