#include "platform/engine/ParallelFor.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace ParallelLoop {

unsigned AllowedCpus() {
  // A CPU set sized for the kernel's largest CPU number, which may be past CPU_SETSIZE.
  const long configured = ::sysconf(_SC_NPROCESSORS_CONF);
  const std::size_t cpus = static_cast<std::size_t>(std::max<long>(configured, CPU_SETSIZE));
  cpu_set_t* set = CPU_ALLOC(cpus);
  if (set) {
    const std::size_t size = CPU_ALLOC_SIZE(cpus);
    CPU_ZERO_S(size, set);
    const int count = ::sched_getaffinity(0, size, set) == 0 ? CPU_COUNT_S(size, set) : 0;
    CPU_FREE(set);
    if (count > 0) return static_cast<unsigned>(count);
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

unsigned HardwareThreads() {
  // Asked on every loop, and the answer is a system call away.
  static const unsigned threads = AllowedCpus();
  return threads;
}

unsigned FrameThreads() { return std::clamp(HardwareThreads() / 2, 1u, 8u); }

// One call's blocks, taken by its caller and by the helpers that joined it.
struct LoopJob {
  std::size_t count = 0;
  std::size_t blockSize = 1;
  std::size_t blocks = 0;
  const std::function<void(std::size_t, std::size_t)>* body = nullptr;
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  // A loop running on behind its caller runs every block: the blocks are independent work (each
  // connection's sends), and one failing must not take the others' with it. Its helpers lend
  // themselves to a caller's loop between two of its blocks, as that caller is waiting.
  bool background = false;
  std::mutex errorMutex;
  std::exception_ptr error;
  // Guarded by the pool's mutex.
  std::size_t helpersWanted = 0;
  std::size_t helpersInside = 0;
  std::condition_variable helpersLeft;

  void RunBlocks() {
    RunBlocks([] {});
  }

  template <class BetweenBlocks>
  void RunBlocks(BetweenBlocks&& betweenBlocks) {
    for (bool first = true;; first = false) {
      if (!first) betweenBlocks();
      if (!background && failed.load(std::memory_order_relaxed)) return;
      const std::size_t block = next.fetch_add(1, std::memory_order_relaxed);
      if (block >= blocks) return;
      const std::size_t begin = block * blockSize;
      try {
        (*body)(begin, std::min(count, begin + blockSize));
      } catch (...) {
        std::lock_guard<std::mutex> lock(errorMutex);
        if (!error) error = std::current_exception();
        failed.store(true, std::memory_order_relaxed);
      }
    }
  }
};

namespace {

using Job = LoopJob;

// Threads kept for the whole process: a call wakes them instead of starting threads of its own,
// which would cost more than many loops take, and each keeps its own heap from call to call. A
// caller always takes part, so its loop ends even when every helper is busy elsewhere (several
// callers at once, a loop inside a loop) or none could be started.
class HelperPool {
 public:
  static HelperPool& Instance() {
    static HelperPool pool;
    return pool;
  }

  ~HelperPool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

  void Run(Job& job, std::size_t helpers) {
    Start(job, helpers);
    Finish(job);
  }

  void Start(Job& job, std::size_t helpers) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      Grow(helpers);
      job.helpersWanted = helpers;
      jobs_.push_back(&job);
      if (!job.background) waitingCallers_.fetch_add(1, std::memory_order_relaxed);
    }
    // One helper is woken here, and each that joins wakes two more while the job wants more (seven
    // in three steps): the caller's thread makes one wake-up call instead of one for each helper,
    // and starts on its own blocks that much sooner. The others stay asleep.
    if (helpers > 0) wake_.notify_one();
  }

  void Finish(Job& job) {
    job.RunBlocks();
    std::unique_lock<std::mutex> lock(mutex_);
    // Helpers that have not joined yet must not find the job once it is gone.
    if (job.helpersWanted > 0) Unlist(std::find(jobs_.begin(), jobs_.end(), &job));
    job.helpersLeft.wait(lock, [&] { return job.helpersInside == 0; });
  }

 private:
  HelperPool() = default;

  // Under the mutex.
  void Grow(std::size_t helpers) {
    while (threads_.size() < helpers) {
      try {
        threads_.emplace_back([this] { Serve(); });
      } catch (const std::system_error&) {
        return;  // fewer helpers: the callers take the blocks left
      }
    }
  }

  // Under the mutex. A waiting caller's loop comes before any background one.
  std::deque<Job*>::iterator NextJob() {
    const auto caller = std::find_if(jobs_.begin(), jobs_.end(), [](const Job* j) { return !j->background; });
    return caller != jobs_.end() ? caller : jobs_.begin();
  }

  // Under the mutex.
  void Unlist(std::deque<Job*>::iterator at) {
    if (!(*at)->background) waitingCallers_.fetch_sub(1, std::memory_order_relaxed);
    jobs_.erase(at);
  }

  // Under the mutex: joins the job at `at`, runs its blocks with the mutex released, and leaves.
  void Help(std::unique_lock<std::mutex>& lock, std::deque<Job*>::iterator at) {
    Job* job = *at;
    if (--job->helpersWanted == 0) Unlist(at);
    for (std::size_t i = 0; i < std::min<std::size_t>(job->helpersWanted, 2); ++i) wake_.notify_one();
    ++job->helpersInside;
    lock.unlock();
    if (job->background)
      job->RunBlocks([this] {
        // A frame's own loop waits on its caller; the background one has time.
        if (waitingCallers_.load(std::memory_order_relaxed) == 0) return;
        std::unique_lock<std::mutex> inner(mutex_);
        const auto caller = NextJob();
        if (caller != jobs_.end() && !(*caller)->background) Help(inner, caller);
      });
    else
      job->RunBlocks();
    lock.lock();
    if (--job->helpersInside == 0) job->helpersLeft.notify_all();
  }

  void Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      Help(lock, NextJob());
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job*> jobs_;
  // How many callers' loops in jobs_ still want helpers, read by helpers between background blocks.
  std::atomic<std::size_t> waitingCallers_{0};
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

}  // namespace

void ParallelFor(std::size_t count, unsigned threads, const std::function<void(std::size_t, std::size_t)>& body,
                 std::size_t blockSize) {
  if (count == 0) return;
  blockSize = std::max<std::size_t>(blockSize, 1);
  const std::size_t blocks = (count + blockSize - 1) / blockSize;
  if (threads == 0) threads = HardwareThreads();
  // More helpers than the machine has threads would only take turns on them.
  const std::size_t workers = std::min<std::size_t>({threads, blocks, HardwareThreads()});
  if (workers <= 1) {
    body(0, count);
    return;
  }
  Job job;
  job.count = count;
  job.blockSize = blockSize;
  job.blocks = blocks;
  job.body = &body;
  HelperPool::Instance().Run(job, workers - 1);
  if (job.error) std::rethrow_exception(job.error);
}

BackgroundLoop::BackgroundLoop() = default;

BackgroundLoop::~BackgroundLoop() {
  if (job_) HelperPool::Instance().Finish(*job_);
}

void BackgroundLoop::Start(std::size_t count, unsigned threads, std::function<void(std::size_t, std::size_t)> body,
                           std::size_t blockSize) {
  Finish();
  if (count == 0) return;
  body_ = std::move(body);
  auto job = std::make_unique<Job>();
  job->count = count;
  job->blockSize = std::max<std::size_t>(blockSize, 1);
  job->blocks = (count + job->blockSize - 1) / job->blockSize;
  job->body = &body_;
  job->background = true;
  const std::size_t helpers = std::min<std::size_t>({std::max(threads, 1u), job->blocks, HardwareThreads()});
  HelperPool::Instance().Start(*job, helpers);
  job_ = std::move(job);
}

void BackgroundLoop::Finish() {
  if (!job_) return;
  const std::unique_ptr<Job> job = std::move(job_);
  HelperPool::Instance().Finish(*job);
  body_ = nullptr;
  if (job->error) std::rethrow_exception(job->error);
}

}  // namespace ParallelLoop
