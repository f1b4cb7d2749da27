/*
 * Escapes outside text for logging and passes each finished line to standard output and then to
 * the sinks, in the order they were added. A log file is just another sink, a closure that holds
 * the open file.
 */
#include "engine/core/Log.hpp"

#include <cstdio>
#include <memory>

#include "engine/core/Utf8.hpp"

namespace engine {

std::string logSafe(std::string_view outside, size_t most) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  size_t characters = 0;
  size_t i = 0;
  while (i < outside.size()) {
    std::string piece;
    const auto c = static_cast<unsigned char>(outside[i]);
    size_t step = 1;
    if (c >= 0x80) {
      step = utf8Length(outside, i);
      // A byte that starts no valid sequence is escaped alone and the scan goes on at the next
      // byte, so 0xff becomes the four characters \xff.
      if (step == 0) {
        piece = std::string("\\x") + kHex[c >> 4] + kHex[c & 0x0f];
        step = 1;
      } else {
        piece = std::string(outside.substr(i, step));
      }
    } else if (c == '"' || c == '\\') {
      piece = std::string("\\") + static_cast<char>(c);
    } else if (c == '\n') {
      piece = "\\n";
    } else if (c == '\r') {
      piece = "\\r";
    } else if (c == '\t') {
      piece = "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      piece = std::string("\\x") + kHex[c >> 4] + kHex[c & 0x0f];
    } else {
      piece = std::string(1, static_cast<char>(c));
    }
    // An escape counts as the characters it is written with.
    const size_t width = c >= 0x80 && piece.size() == step ? 1 : piece.size();
    // The check comes before the append, so an escape is never cut in half. With `most` 3, the
    // text a, b, newline gives ab... because the newline needs two characters; the dots come on
    // top of `most`.
    if (characters + width > most) return out + "...";
    out += piece;
    characters += width;
    i += step;
  }
  return out;
}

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
  // std::function needs a copyable closure, hence the shared pointer; the file closes with the
  // last copy. The deleter also runs when fopen returned null, so it has to check.
  std::shared_ptr<FILE> file(std::fopen(path.c_str(), "w"), [](FILE* f) {
    if (f) std::fclose(f);
  });
  if (!file) return false;
  addSink([file](std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), file.get());
    std::fputc('\n', file.get());
    std::fflush(file.get());
  });
  return true;
}

}  // namespace engine
