/*
 * Runs a function on a pthread whose stack is kEngineStackBytes and waits for it; onEngineStack
 * stores any exception thrown on that thread and rethrows it after the join.
 */
#include "app/engine_thread.h"

#include <malloc.h>

#include <exception>
#include <optional>
#include <system_error>
#include <utility>

namespace pltl {

EngineThread::EngineThread(std::function<void()> work) : work_(std::move(work)) {
  pthread_attr_t attr;
  int err = pthread_attr_init(&attr);
  if (err == 0) {
    err = pthread_attr_setstacksize(&attr, kEngineStackBytes);
    if (err == 0) err = pthread_create(&thread_, &attr, &EngineThread::start, this);
    pthread_attr_destroy(&attr);
  }
  if (err != 0) throw std::system_error(err, std::generic_category(), "engine thread");
  // Set only after pthread_create succeeded, so join and the destructor never wait on a thread
  // that was not made.
  joinable_ = true;
}

EngineThread::~EngineThread() { join(); }

void EngineThread::join() {
  if (!joinable_) return;
  pthread_join(thread_, nullptr);
  joinable_ = false;
}

void* EngineThread::start(void* self) {
  static_cast<EngineThread*>(self)->work_();
  return nullptr;
}

// An M_MXFAST of 0 turns off glibc's fastbins, so small freed blocks are not set aside.
void freeBlocksAsTheyGo() { mallopt(M_MXFAST, 0); }

void onEngineStack(const std::function<void()>& work) {
  std::exception_ptr error;
  std::optional<EngineThread> thread;
  try {
    thread.emplace([&] {
      try {
        work();
      } catch (...) {
        error = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    return work();  // as under an address space limit too tight for the stack
  }
  thread->join();
  if (error) std::rethrow_exception(error);
}

}  // namespace pltl
