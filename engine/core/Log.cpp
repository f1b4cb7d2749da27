#include "engine/core/Log.hpp"

#include <cstdio>
#include <memory>

namespace engine {

void Log::line(std::string_view text) {
  if (echo_) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  for (auto& sink : sinks_) sink(text);
}

void Log::addSink(Sink sink) { sinks_.push_back(std::move(sink)); }

bool Log::openFile(const std::string& path) {
  std::shared_ptr<FILE> file(std::fopen(path.c_str(), "w"), [](FILE* f) { if (f) std::fclose(f); });
  if (!file) return false;
  addSink([file](std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), file.get());
    std::fputc('\n', file.get());
    std::fflush(file.get());
  });
  return true;
}

}  // namespace engine
