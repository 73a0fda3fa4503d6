#pragma once
// A list of handlers that any thread may subscribe to and unsubscribe from; Raise calls a snapshot
// of them in subscription order, outside the lock, so a handler may unsubscribe itself.
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace KDR {

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  // Answers an id for Unsubscribe.
  int Subscribe(Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    int id = ++lastId_;
    handlers_.emplace_back(id, std::make_shared<Handler>(std::move(handler)));
    return id;
  }
  void Unsubscribe(int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
      if (it->first == id) {
        handlers_.erase(it);
        return;
      }
  }
  bool HasSubscribers() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !handlers_.empty();
  }
  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_.clear();
  }
  void Raise(Args... args) const {
    std::vector<std::shared_ptr<Handler>> snapshot;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      snapshot.reserve(handlers_.size());
      for (auto& h : handlers_) snapshot.push_back(h.second);
    }
    for (auto& h : snapshot)
      if (*h) (*h)(args...);
  }

 private:
  mutable std::mutex mutex_;
  int lastId_ = 0;
  std::vector<std::pair<int, std::shared_ptr<Handler>>> handlers_;
};

}  // namespace KDR
