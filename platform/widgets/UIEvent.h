#pragma once
// The event type of the widgets (a click, a value change). Listeners set up when the widget is made
// (the design-time ones) are persistent and counted apart from those added at run time; persistent
// listeners run first, then runtime ones, each in the order added.
//
// During Invoke: a listener removed is not called afterwards; a listener added is not called until the
// next Invoke. A listener that throws is logged and the others still run. A listener must not destroy
// the widget that owns the event at once (Destroy, which waits for the frame's end, is fine).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Debug.h"

namespace platform {

// Names one listener of one event; 0 names none.
struct UIListenerId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  bool operator==(const UIListenerId&) const = default;
};

template <class... Args>
class UIEvent {
 public:
  using Callback = std::function<void(Args...)>;

  UIEvent() = default;
  UIEvent(const UIEvent&) = delete;
  UIEvent& operator=(const UIEvent&) = delete;

  // An empty callback is ignored (the answer names none).
  UIListenerId AddListener(Callback cb) { return Add(runtime_, std::move(cb)); }
  UIListenerId AddPersistentListener(Callback cb) { return Add(persistent_, std::move(cb)); }
  // Removes a runtime or persistent listener; false when the id names none of this event's.
  bool RemoveListener(UIListenerId id) { return Remove(runtime_, id) || Remove(persistent_, id); }
  // Runtime listeners only: the persistent ones stay, as they belong to the widget's definition.
  void RemoveAllListeners() {
    for (auto& e : runtime_) e->dead = true;
    Compact(runtime_);
  }

  int GetPersistentEventCount() const { return Count(persistent_); }
  int GetRuntimeListenerCount() const { return Count(runtime_); }
  bool HasListeners() const { return Count(persistent_) + Count(runtime_) > 0; }

  void Invoke(Args... args) {
    ++invoking_;
    // Sizes taken first: what is added during the call waits for the next one.
    const std::size_t np = persistent_.size(), nr = runtime_.size();
    for (std::size_t i = 0; i < np && i < persistent_.size(); ++i) Call(persistent_[i], args...);
    for (std::size_t i = 0; i < nr && i < runtime_.size(); ++i) Call(runtime_[i], args...);
    if (--invoking_ == 0) {
      Compact(persistent_);
      Compact(runtime_);
    }
  }

 private:
  struct Entry {
    std::uint64_t id;
    Callback cb;
    bool dead = false;
  };
  using Entries = std::vector<std::shared_ptr<Entry>>;

  UIListenerId Add(Entries& list, Callback cb) {
    if (!cb) return {};
    auto e = std::make_shared<Entry>(Entry{++lastId_, std::move(cb)});
    list.push_back(e);
    return UIListenerId{e->id};
  }
  bool Remove(Entries& list, UIListenerId id) {
    if (!id) return false;
    for (auto& e : list)
      if (e->id == id.value && !e->dead) {
        e->dead = true;
        Compact(list);
        return true;
      }
    return false;
  }
  void Compact(Entries& list) {
    if (invoking_ > 0) return;  // indices must stay put while a call walks them
    std::erase_if(list, [](const std::shared_ptr<Entry>& e) { return e->dead; });
  }
  static int Count(const Entries& list) {
    int n = 0;
    for (auto& e : list) n += e->dead ? 0 : 1;
    return n;
  }
  template <class... A>
  static void Call(const std::shared_ptr<Entry>& entry, A&... args) {
    std::shared_ptr<Entry> keep = entry;  // the list may grow (and move) while it runs
    if (keep->dead) return;
    try {
      keep->cb(args...);
    } catch (...) {
      Debug::LogException(std::current_exception());
    }
  }

  Entries persistent_;
  Entries runtime_;
  std::uint64_t lastId_ = 0;
  int invoking_ = 0;
};

}  // namespace platform
