/*
 * Shares one running or finished download per address and keeps its bytes while they fit the
 * budget. Get registers an entry and starts the fetch; the outcome goes through Finish, which
 * settles the entry first and then completes the task the waiters hold. After a Clear, outcomes of
 * earlier fetches skip that bookkeeping, though their waiters still get the bytes.
 */
#include "social/news/NewsImageCache.h"

#include <exception>

#include "core/utils/Numeric.h"
#include "social/news/NewsImageDownload.h"

NewsImageCache::NewsImageCache(Fetch fetch, int32_t maximumBytes) {
  state_->fetch = std::move(fetch);
  state_->maximumBytes = maximumBytes < 0 ? 0 : maximumBytes;
}

NewsImageCache::NewsImageCache() : NewsImageCache(&NewsImageDownload::DownloadBytes, kSharedMaximumBytes) {}

platform::Task<NewsImageBytes> NewsImageCache::Get(const std::string& url) {
  if (auto it = state_->requests.find(url); it != state_->requests.end()) return it->second.task;
  platform::TaskCompletionSource<NewsImageBytes> source;
  platform::Task<NewsImageBytes> task = source.task();
  // The entry goes in before the fetch starts, so a fetch that ends at once, or asks for the same
  // address again, finds it.
  state_->requests[url] = Entry{task, nullptr};
  const int32_t generation = state_->generation;
  std::weak_ptr<State> weak = state_;
  platform::Task<NewsImageBytes> fetched;
  try {
    if (state_->fetch) fetched = state_->fetch(url);
  } catch (const std::exception&) {
    fetched = {};
  }
  if (!fetched) {
    Finish(weak, url, generation, task, nullptr, source);
    return task;
  }
  fetched.ContinueWith(
      [weak, url, generation, task, source](const platform::Task<NewsImageBytes>& done) {
        NewsImageBytes bytes;
        if (done.status() == platform::TaskStatus::RanToCompletion) bytes = done.Result();
        Finish(weak, url, generation, task, std::move(bytes), source);
      },
      nullptr);
  return task;
}

void NewsImageCache::Finish(const std::weak_ptr<State>& weak, const std::string& url, int32_t generation,
                            const platform::Task<NewsImageBytes>& task, NewsImageBytes bytes,
                            platform::TaskCompletionSource<NewsImageBytes> source) {
  if (std::shared_ptr<State> state = weak.lock(); state && state->generation == generation) {
    auto it = state->requests.find(url);
    const bool ours = it != state->requests.end() && it->second.task.id() == task.id();
    const std::size_t length = bytes ? bytes->size() : 0;
    // With 30 MiB of a 32 MiB budget in use, a 3 MiB picture does not fit the 2 MiB left.
    // retainedBytes stays within maximumBytes, so the difference is never negative and the cast
    // holds.
    const bool fits = length > 0 && length <= static_cast<std::size_t>(state->maximumBytes - state->retainedBytes);
    if (ours && fits) {
      it->second.kept = bytes;
      state->retainedBytes += static_cast<int32_t>(length);
    } else if (ours) {
      // Over the budget or nothing: delivered to the waiters, downloaded again by a later Get.
      state->requests.erase(it);
    }
  }
  source.SetResult(std::move(bytes));
}

void NewsImageCache::Reject(const std::string& url, const NewsImageBytes& bytes) {
  auto it = state_->requests.find(url);
  // Compares the pointers, not the contents: bytes of an earlier download leave a newer entry and
  // its share of the budget alone.
  if (it == state_->requests.end() || !bytes || it->second.kept != bytes) return;
  state_->retainedBytes -= static_cast<int32_t>(bytes->size());
  state_->requests.erase(it);
}

void NewsImageCache::Clear() {
  state_->generation = KDR::Numeric::WrapAdd(state_->generation, 1);
  state_->requests.clear();
  state_->retainedBytes = 0;
}
