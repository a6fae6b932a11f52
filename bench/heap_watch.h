#pragma once
// The heap in use, sampled as a walk goes (from its progress callback): its largest growth over
// a run, in MB.
#include <malloc.h>

#include <algorithm>
#include <cstddef>

namespace pltl {

class HeapWatch {
 public:
  void sample() { peak_ = std::max(peak_, inUse()); }
  double peakMb() const { return static_cast<double>(peak_ - before_) / (1 << 20); }

 private:
  static std::size_t inUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
  }
  std::size_t before_ = inUse(), peak_ = before_;
};

}  // namespace pltl
