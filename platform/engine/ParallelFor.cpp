#include "platform/engine/ParallelFor.h"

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

unsigned HardwareThreads() { return std::max(1u, std::thread::hardware_concurrency()); }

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
  // connection's sends), and one failing must not take the others' with it.
  bool runsEveryBlock = false;
  std::mutex errorMutex;
  std::exception_ptr error;
  // Guarded by the pool's mutex.
  std::size_t helpersWanted = 0;
  std::size_t helpersInside = 0;
  std::condition_variable helpersLeft;

  void RunBlocks() {
    for (;;) {
      if (!runsEveryBlock && failed.load(std::memory_order_relaxed)) return;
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
    }
    // As many as asked: the others stay asleep.
    for (std::size_t i = 0; i < helpers; ++i) wake_.notify_one();
  }

  void Finish(Job& job) {
    job.RunBlocks();
    std::unique_lock<std::mutex> lock(mutex_);
    // Helpers that have not joined yet must not find the job once it is gone.
    if (job.helpersWanted > 0) std::erase(jobs_, &job);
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

  void Serve() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      Job* job = jobs_.front();
      if (--job->helpersWanted == 0) jobs_.pop_front();
      ++job->helpersInside;
      lock.unlock();
      job->RunBlocks();
      lock.lock();
      if (--job->helpersInside == 0) job->helpersLeft.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job*> jobs_;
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
  job->runsEveryBlock = true;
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
