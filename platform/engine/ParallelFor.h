#pragma once
// A parallel loop over an index range for work whose iterations are independent: each iteration
// writes only its own output, so the result does not depend on how many threads run it.
#include <cstddef>
#include <functional>
#include <memory>

namespace ParallelLoop {

// The CPUs the calling thread may run on, counted now (at least 1): a process pinned to a few
// cores (taskset, a container's CPU set) has those, not the machine's.
unsigned AllowedCpus();

// The number of threads "all threads" means for this process (at least 1): AllowedCpus() as first
// asked.
unsigned HardwareThreads();

// How many threads share out a frame's own work (half the machine's, at most 8, at least 1): the
// rest are left to the transport and to whatever else the machine runs.
unsigned FrameThreads();

// Calls body(begin, end) on consecutive blocks that together cover [0, count) once. `threads` 0
// means HardwareThreads(), and no more than that many run; 1 runs every block on the calling
// thread. The calling thread takes part; the others are helpers kept for the whole process, started
// when first needed and idle between calls. Calls may come from several threads at once and from
// inside a block. An exception from a block is rethrown here once every thread has stopped (blocks
// not yet started are then skipped).
void ParallelFor(std::size_t count, unsigned threads, const std::function<void(std::size_t, std::size_t)>& body,
                 std::size_t blockSize = 4096);

struct LoopJob;

// A loop the helpers run while the thread that started it goes on with other work. Every block
// runs, even after another failed. Finish takes the blocks no helper has started yet on the
// calling thread, waits for the helpers and rethrows the first exception from a block; the
// destructor finishes too (and drops the exception). The body and
// what it reads must stay untouched by others until Finish returns.
class BackgroundLoop {
 public:
  BackgroundLoop();
  ~BackgroundLoop();
  BackgroundLoop(const BackgroundLoop&) = delete;
  BackgroundLoop& operator=(const BackgroundLoop&) = delete;

  // As ParallelFor, with up to `threads` helpers (at least one). Finishes a loop still running first.
  void Start(std::size_t count, unsigned threads, std::function<void(std::size_t, std::size_t)> body,
             std::size_t blockSize = 4096);
  bool running() const { return job_ != nullptr; }
  void Finish();

 private:
  std::unique_ptr<LoopJob> job_;
  std::function<void(std::size_t, std::size_t)> body_;
};

}  // namespace ParallelLoop
