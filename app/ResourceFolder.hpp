#pragma once
// The resource folder used when --resources does not name one.
#include <string>

/// Found from the executable's own place, so a tree still works after being moved: the built
/// assets beside the executable in the build tree, else the installed folder beside its bin/.
std::string defaultResourceFolder();
