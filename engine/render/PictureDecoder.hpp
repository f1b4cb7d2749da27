#pragma once
// Decodes image files into pixels on background threads ahead of need (several side by side), so
// a texture's first draw only uploads. Our own pictures (BandedPng.hpp) inflate on several
// threads each as well; any other is read by the image library. Taking a picture never depends on the thread's timing
// for what it gets: a picture still being decoded is waited for, one not started yet is decoded by the taker, and
// either way the pixels are those decode() gives.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/SerialWorker.hpp"

struct SDL_Surface;

namespace engine {

class PictureDecoder {
 public:
  /// With `threads` decoding threads (0: a few, by the processors there are).
  explicit PictureDecoder(unsigned threads = 0);
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  /// The file's pixels in ARGB8888 (the caller frees them); nullptr when unreadable. With `into`,
  /// an ARGB8888 surface of the picture's size, they are written there and `into` is returned
  /// (the caller keeps it whatever comes).
  static SDL_Surface* decode(const std::string& path, SDL_Surface* into = nullptr);
  /// The width and height a PNG file's header gives; false when it is not a PNG.
  static bool pictureSize(const std::string& path, int& width, int& height);

  /// Starts decoding the file in the background (nothing when it is already asked for), into
  /// `into` when given (it must stay until taken). A file the frame being drawn needs (`now`)
  /// goes before the ones only readied for later.
  void prefetch(const std::string& path, bool now = false, SDL_Surface* into = nullptr);
  /// The file's pixels (the caller frees them; `into` when it was given, or nullptr): the
  /// background decode's, waited for if it is under way, or decoded now. A file asked for again
  /// later is decoded again.
  SDL_Surface* take(const std::string& path);
  /// A file whose background decode has finished and is not taken yet, or "" (never waits).
  std::string anyReady();

 private:
  enum class State { Queued, Decoding, Done };
  struct Job {
    State state = State::Queued;
    bool now = false;             // the frame being drawn waits for it: it goes first
    uintmax_t bytes = 0;          // the file's size: then the largest queued file is decoded first
    SDL_Surface* into = nullptr;  // where to decode, the caller's
    SDL_Surface* pixels = nullptr;
  };
  /// A worker's turn: decodes the largest file still queued, those a frame waits for first (the
  /// long decodes start first, so the threads end close together), unless takers took them all
  /// or the end came.
  void decodeLargestQueued();

  std::mutex mutex_;
  std::condition_variable done_;  // takers: a decode finished
  std::map<std::string, Job> jobs_;
  bool stopping_ = false;
  std::vector<std::unique_ptr<SerialWorker>> workers_;
  size_t nextWorker_ = 0;  // the one the next turn goes to
};

}  // namespace engine
