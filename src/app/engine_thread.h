#pragma once
// The engine's functions over formulas recurse once per level of a formula, and the parser once
// per bracket; a thread of our own with a stack of a fixed size makes what a Set does independent
// of the shell's stack limit.

#include <cstddef>
#include <functional>

#include <pthread.h>

namespace pltl {

// The deepest formulas the parser and the run's depth bound let through need 4 MB, and 16 MB under
// AddressSanitizer, whose frames are several times larger: a wide margin over both. Only the pages
// a run touches are ever backed by memory.
inline constexpr std::size_t kEngineStackBytes = std::size_t{128} << 20;

class EngineThread {
 public:
  // Starts work on a new thread; throws std::system_error when no thread can be made. Work must
  // not throw.
  explicit EngineThread(std::function<void()> work);
  ~EngineThread();  // joins
  EngineThread(const EngineThread&) = delete;
  EngineThread& operator=(const EngineThread&) = delete;

  void join();
  bool joinable() const { return joinable_; }

 private:
  static void* start(void* self);
  std::function<void()> work_;
  pthread_t thread_{};
  bool joinable_ = false;
};

// glibc sets freed small blocks aside and sorts them all at once at some later allocation: after
// the parse of a long line that pause takes a tenth of a second, and a cancel would wait for it.
// Called first thing in main, this has each block freed as it goes, the same work spread out.
void freeBlocksAsTheyGo();

// Runs work on an EngineThread and waits for it; what work throws is thrown here. When no thread
// can be made, work runs on the calling thread.
void onEngineStack(const std::function<void()>& work);

}  // namespace pltl
