#pragma once
// The velmidash command line.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Config.hpp"

namespace engine {

struct CommandLine {
  Config config;
  bool help = false;
  bool version = false;
};

/// Reads the options (argv[0] excluded). On a bad option returns nothing and a message in *error.
/// getenv is asked for XDG_DATA_HOME and HOME to find the default documents folder.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, const std::string& defaultResources,
                                            const std::function<const char*(const char*)>& getenv, std::string* error);

/// The --help text, naming the resource folder used when none is given.
std::string commandLineHelp(const std::string& defaultResources);

}  // namespace engine
