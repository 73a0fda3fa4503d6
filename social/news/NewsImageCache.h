#pragma once
// Downloaded news picture bytes, one download per address shared by every widget that shows it,
// kept within a byte budget. A clear starts a new generation: downloads of an older one still
// reach their waiters but are not kept.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Task.h"

using NewsImageBytes = std::shared_ptr<const std::vector<uint8_t>>;

class NewsImageCache {
 public:
  // Null bytes: nothing arrived. A failed task counts as nothing too.
  using Fetch = std::function<platform::Task<NewsImageBytes>(const std::string& url)>;

  static constexpr int32_t kSharedMaximumBytes = 32 * 1024 * 1024;

  NewsImageCache(Fetch fetch, int32_t maximumBytes);
  // The shared cache's form: the news picture download and a 32 MiB budget.
  NewsImageCache();
  NewsImageCache(const NewsImageCache&) = delete;
  NewsImageCache& operator=(const NewsImageCache&) = delete;

  // The download of `url` (finished or running); a new one when none is kept.
  platform::Task<NewsImageBytes> Get(const std::string& url);
  // Forgets `bytes` of `url` when they are the kept ones (they did not decode).
  void Reject(const std::string& url, const NewsImageBytes& bytes);
  void Clear();

  // Expires with the cache.
  std::weak_ptr<void> Life() const { return state_; }

  int32_t RetainedBytes() const { return state_->retainedBytes; }
  int32_t Generation() const { return state_->generation; }
  std::size_t EntryCount() const { return state_->requests.size(); }

 private:
  struct Entry {
    platform::Task<NewsImageBytes> task;
    NewsImageBytes kept;
  };
  // Shared with the running downloads, which may end after the cache has gone.
  struct State {
    Fetch fetch;
    int32_t maximumBytes = 0;
    int32_t retainedBytes = 0;
    int32_t generation = 0;
    std::unordered_map<std::string, Entry> requests;
  };
  static void Finish(const std::weak_ptr<State>& weak, const std::string& url, int32_t generation,
                     const platform::Task<NewsImageBytes>& task, NewsImageBytes bytes,
                     platform::TaskCompletionSource<NewsImageBytes> source);

  std::shared_ptr<State> state_ = std::make_shared<State>();
};
