/*
 * Hands jobs from any posting thread to one worker through a queue; the mutex guards both the
 * queue and the stop flag.
 */
#include "engine/core/SerialWorker.hpp"

namespace engine {

// `thread_` is declared last, so the mutex, condition and queue exist before work() touches them.
SerialWorker::SerialWorker() : thread_([this] { work(); }) {}

SerialWorker::~SerialWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void SerialWorker::post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void SerialWorker::work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing left to run
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    // Unlocked while the job runs, so others can post meanwhile, and so can the job itself.
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace engine
