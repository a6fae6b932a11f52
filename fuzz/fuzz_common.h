#pragma once
// What the fuzz targets share: a failed check ends the process, so that libFuzzer keeps the input;
// and the engine's stack, which the deep formulas need as they do in the programs.

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string_view>

#include "app/engine_thread.h"

namespace pltl::fuzz {

[[noreturn]] inline void fail(std::string_view what, std::string_view detail = {}) {
  std::fprintf(stderr, "CHECK FAILED: %.*s\n", static_cast<int>(what.size()), what.data());
  if (!detail.empty())
    std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
  std::abort();
}

inline void check(bool ok, std::string_view what, std::string_view detail = {}) {
  if (!ok) fail(what, detail);
}

// Runs work on one thread with the engine's stack that lives as long as the process: a thread per
// input would cost AddressSanitizer a clearing of the shadow of the whole stack each time, many
// times the work of a small input.
inline void onEngineStack(const std::function<void()>& work) {
  struct Worker {
    std::mutex m;
    std::condition_variable cv;
    const std::function<void()>* job = nullptr;
    EngineThread thread{[this] {
      std::unique_lock lock(m);
      for (;;) {
        cv.wait(lock, [this] { return job != nullptr; });
        lock.unlock();
        (*job)();
        lock.lock();
        job = nullptr;
        cv.notify_all();
      }
    }};
  };
  // Never destroyed: its thread waits for the next input until the process ends.
  static Worker* const worker = new Worker;
  std::unique_lock lock(worker->m);
  worker->job = &work;
  worker->cv.notify_all();
  worker->cv.wait(lock, [] { return worker->job == nullptr; });
}

}  // namespace pltl::fuzz
