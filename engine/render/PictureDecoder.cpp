#include "engine/render/PictureDecoder.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <tuple>

#include "engine/render/BandedPng.hpp"

namespace engine {

namespace {
bool readFile(const std::string& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size <= 0 || size > std::streamoff{1} << 30) return false;
  bytes.resize(static_cast<size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}
}  // namespace

PictureDecoder::PictureDecoder(unsigned threads) {
  // The image library readies its PNG decoder here, once, not from two threads at a time.
  IMG_Init(IMG_INIT_PNG);
  // A few: the frame thread keeps a processor, and a screen's sheets are about four.
  if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 2u, 5u) - 1;
  for (unsigned i = 0; i < threads; ++i) workers_.push_back(std::make_unique<SerialWorker>());
}

PictureDecoder::~PictureDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;  // files still queued are skipped
  }
  // The error text of a failed decode lives in the worker threads' SDL storage.
  for (auto& worker : workers_) {
    worker->post([] { SDL_TLSCleanup(); });
    worker.reset();
  }
  for (auto& [path, job] : jobs_) {
    if (job.pixels && job.pixels != job.into) SDL_FreeSurface(job.pixels);
  }
}

SDL_Surface* PictureDecoder::decode(const std::string& path, SDL_Surface* into) {
  std::vector<uint8_t> bytes;
  if (!readFile(path, bytes)) return nullptr;
  // Our own sheets inflate in bands on several threads; any other picture the usual way.
  static const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  if (SDL_Surface* banded = banded_png::decode(bytes.data(), bytes.size(), threads, into)) return banded;
  SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!loaded) return nullptr;
  SDL_Surface* pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!into || !pixels) return pixels;
  const bool fits = pixels->w == into->w && pixels->h == into->h && into->format->format == SDL_PIXELFORMAT_ARGB8888;
  for (int y = 0; fits && y < pixels->h; ++y)
    std::memcpy(static_cast<uint8_t*>(into->pixels) + static_cast<ptrdiff_t>(y) * into->pitch,
                static_cast<const uint8_t*>(pixels->pixels) + static_cast<ptrdiff_t>(y) * pixels->pitch,
                static_cast<size_t>(pixels->w) * 4);
  SDL_FreeSurface(pixels);
  return fits ? into : nullptr;
}

bool PictureDecoder::pictureSize(const std::string& path, int& width, int& height) {
  // The signature, then the header chunk's length and name, then its width and height.
  static constexpr uint8_t kStart[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  uint8_t head[24];
  std::ifstream in(path, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(head), sizeof head) || std::memcmp(head, kStart, sizeof kStart) != 0)
    return false;
  auto read32 = [&](int at) {
    return static_cast<uint32_t>(head[at]) << 24 | static_cast<uint32_t>(head[at + 1]) << 16 |
           static_cast<uint32_t>(head[at + 2]) << 8 | head[at + 3];
  };
  const uint32_t w = read32(16), h = read32(20);
  if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

void PictureDecoder::prefetch(const std::string& path, bool now, SDL_Surface* into) {
  std::error_code error;
  const uintmax_t bytes = std::filesystem::file_size(path, error);
  {
    std::lock_guard lock(mutex_);
    auto [it, added] = jobs_.try_emplace(path);
    if (now) it->second.now = true;
    if (stopping_ || !added) return;
    it->second.bytes = error ? 0 : bytes;
    it->second.into = into;
  }
  workers_[nextWorker_]->post([this] { decodeLargestQueued(); });
  nextWorker_ = (nextWorker_ + 1) % workers_.size();
}

SDL_Surface* PictureDecoder::take(const std::string& path) {
  std::unique_lock lock(mutex_);
  auto it = jobs_.find(path);
  SDL_Surface* into = nullptr;
  if (it != jobs_.end() && it->second.state == State::Queued) {
    // Not started: decoding it here is sooner than waiting for the ones queued before it.
    into = it->second.into;
    jobs_.erase(it);
    it = jobs_.end();
  }
  if (it == jobs_.end()) {
    lock.unlock();
    return decode(path, into);
  }
  done_.wait(lock, [&] { return it->second.state == State::Done; });
  SDL_Surface* pixels = it->second.pixels;
  jobs_.erase(it);
  return pixels;
}

std::string PictureDecoder::anyReady() {
  std::lock_guard lock(mutex_);
  for (const auto& [path, job] : jobs_) {
    if (job.state == State::Done) return path;
  }
  return {};
}

void PictureDecoder::decodeLargestQueued() {
  std::string path;
  SDL_Surface* into = nullptr;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    auto largest = jobs_.end();
    for (auto it = jobs_.begin(); it != jobs_.end(); ++it) {
      if (it->second.state != State::Queued) continue;
      if (largest == jobs_.end() ||
          std::tie(it->second.now, it->second.bytes) > std::tie(largest->second.now, largest->second.bytes))
        largest = it;
    }
    if (largest == jobs_.end()) return;
    largest->second.state = State::Decoding;
    path = largest->first;
    into = largest->second.into;
  }
  SDL_Surface* pixels = decode(path, into);
  std::lock_guard lock(mutex_);
  // The entry stays while Decoding: take() waits on it rather than removing it.
  Job& job = jobs_[path];
  job.pixels = pixels;
  job.state = State::Done;
  done_.notify_all();
}

}  // namespace engine
