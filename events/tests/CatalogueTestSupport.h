#pragma once
// Subscribers that record what the bus hands them, for the event catalogue's tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "events/EventDispatcher.h"
#include "platform/engine/Engine.h"
#include "platform/records/Fields.h"

namespace catalogue_test {

template <class T>
bool SamePayload(const T& a, const T& b) {
  if constexpr (platform::Record<T>)
    return platform::RecordEquals(a, b);
  else
    return a == b;
}

struct Owner {};

// Two subscribers of T, "first" then "second", each recording its calls; a shared journal, when
// given, gets "<tag>:<subscriber>" for every call across types.
template <class T>
class Listen {
 public:
  explicit Listen(std::vector<std::string>* journal = nullptr, std::string tag = {})
      : journal_(journal), tag_(std::move(tag)) {
    for (int i = 0; i < 2; ++i) EventDispatcher::Register(Handler(i));
  }
  ~Listen() {
    for (int i = 0; i < 2; ++i) EventDispatcher::Unregister(Handler(i));
  }
  Listen(const Listen&) = delete;
  Listen& operator=(const Listen&) = delete;

  std::vector<std::pair<std::string, T>> calls;

  // Raised once, to both subscribers in registration order, with `expected`.
  void ExpectOnce(const T& expected) const {
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, "first");
    EXPECT_EQ(calls[1].first, "second");
    EXPECT_TRUE(SamePayload(expected, calls[0].second));
    EXPECT_TRUE(SamePayload(expected, calls[1].second));
  }
  // The payload of the n-th raise (each raise reaches both subscribers).
  const T& Raise(std::size_t n) const { return calls.at(2 * n).second; }
  std::size_t RaiseCount() const { return calls.size() / 2; }

 private:
  EventHandler<T> Handler(int i) {
    static const char* const kNames[] = {"first", "second"};
    const char* name = kNames[i];
    return EventHandler<T>::Named(&owners_[i], name, [this, name](T payload) {
      if (journal_) journal_->push_back(tag_ + ":" + name);
      calls.emplace_back(name, std::move(payload));
    });
  }

  Owner owners_[2];
  std::vector<std::string>* journal_;
  std::string tag_;
};

// One row of a catalogue table: the event's name and a check run in an engine context of its own.
struct Row {
  std::string name;
  std::function<void()> check;
};

// The row of a raiser that must hand `expected` to T's subscribers once, in registration order.
template <class T>
Row Raises(std::string name, T expected, std::function<void()> raise) {
  return {std::move(name), [expected = std::move(expected), raise = std::move(raise)] {
            Listen<T> listen;
            raise();
            listen.ExpectOnce(expected);
          }};
}

// The row of a raiser that must raise no T.
template <class T>
Row RaisesNothing(std::string name, std::function<void()> raise) {
  return {std::move(name), [raise = std::move(raise)] {
            Listen<T> listen;
            raise();
            EXPECT_TRUE(listen.calls.empty());
          }};
}

inline void RunRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    platform::Engine engine({.name = "catalogue", .manualClock = true});
    platform::EngineScope scope(engine);
    row.check();
    engine.Shutdown();
  }
}

}  // namespace catalogue_test
