#pragma once
// The typed publish/subscribe bus of the client. The event type itself is the key: Raise<T> calls the
// handlers registered for exactly T, synchronously, in registration order.
//
//   EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClientMailManager::OnMailList));
//   EventDispatcher::Raise(MailListResponse{...});
//   EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClientMailManager::OnMailList));
//
// A handler is an owner and one method of it; two handlers are equal when both match, so a handler
// made anew unregisters the one registered earlier. Register does not check for duplicates;
// Unregister removes the first equal handler.
//
// A raise calls the handlers that were registered when it began, each once: one that is removed
// before its turn (by a handler that runs earlier) is skipped, and one registered during the raise
// waits for the next raise. Handlers may register, unregister and raise (T included) on the same
// thread. A handler that throws ends the raise; the failure reaches the raiser.
//
// The table lives in the running engine context (one client or one server), so contexts side by
// side in one process never see each other's events. Main thread only.
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/utils/EnumNames.h"
#include "core/utils/TypeName.h"
#include "platform/engine/Object.h"

namespace events_detail {

// The text form of a handler's owner for the debugger: a scene object's or component's name and
// its type, else its type alone.
template <class C>
std::string OwnerText(const void* owner) {
  if (!owner) return {};
  const C* c = static_cast<const C*>(owner);
  if constexpr (requires { c->name(); }) {
    return std::string(c->name()) + " (" + KDR::TypeFullName<C>() + ")";
  } else {
    return KDR::TypeFullName<C>();
  }
}

// The method part of "&Class::Method".
std::string_view MethodNameOf(std::string_view expression);

}  // namespace events_detail

// What every handler shares, whatever its event type: the owner and method that make its identity.
class EventHandlerBase {
 public:
  const void* owner() const { return owner_; }
  std::string_view methodName() const { return methodName_; }
  // The owner's text form; empty without an owner.
  std::string OwnerText() const { return ownerText_ ? ownerText_(owner_) : std::string(); }
  // "<owner> :: <method>", as the debugger writes it.
  std::string SubscriberText() const;

  // Same owner and same method.
  bool SameAs(const EventHandlerBase& o) const {
    if (owner_ != o.owner_ || methodType_ != o.methodType_) return false;
    if (methodType_ == nullptr) return methodName_ == o.methodName_;  // handlers known by name
    return methodSize_ == o.methodSize_ && std::memcmp(method_.data(), o.method_.data(), methodSize_) == 0;
  }

 protected:
  EventHandlerBase() = default;

  const void* owner_ = nullptr;
  std::string (*ownerText_)(const void*) = nullptr;
  // The method's identity: the bytes of a member or function pointer and its type; a null type means
  // the handler is known by its name alone.
  const std::type_info* methodType_ = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method_{};
  std::size_t methodSize_ = 0;
  // A literal for bound methods (registration allocates nothing); owned text for named handlers.
  std::string_view methodName_;
  std::shared_ptr<const std::string> ownedName_;
};

template <class T>
class EventHandler : public EventHandlerBase {
 public:
  // A member function of `owner`, taking the payload by value or by constant reference. The name
  // must outlive the handler (GAME_EVENT_HANDLER passes part of a literal).
  template <class C, class Arg>
  requires std::same_as<std::remove_cvref_t<Arg>, T>
  static EventHandler Bind(C* owner, void (C::*method)(Arg), std::string_view methodName = "handler") {
    using M = void (C::*)(Arg);
    static_assert(sizeof(M) <= sizeof(method_), "member pointer too large");
    EventHandler h;
    h.owner_ = owner;
    h.ownerText_ = &events_detail::OwnerText<C>;
    h.StoreMethod(method);
    h.methodName_ = methodName;
    h.invoke_ = [](const EventHandler& self, T payload) {
      M m;
      std::memcpy(&m, self.method_.data(), sizeof(M));
      C* target = static_cast<C*>(const_cast<void*>(self.owner_));
      (target->*m)(std::move(payload));
    };
    return h;
  }

  // A free function; it has no owner.
  template <class Arg>
  requires std::same_as<std::remove_cvref_t<Arg>, T>
  static EventHandler Bind(void (*function)(Arg), std::string_view functionName = "handler") {
    using F = void (*)(Arg);
    EventHandler h;
    h.StoreMethod(function);
    h.methodName_ = functionName;
    h.invoke_ = [](const EventHandler& self, T payload) {
      F f;
      std::memcpy(&f, self.method_.data(), sizeof(F));
      f(std::move(payload));
    };
    return h;
  }

  // Any callable, known by its owner and a name: equal to another handler of the same owner and name.
  template <class C, class F>
  requires std::invocable<F&, T>
  static EventHandler Named(C* owner, std::string_view name, F callable) {
    EventHandler h;
    h.owner_ = owner;
    h.ownerText_ = owner ? &events_detail::OwnerText<C> : nullptr;
    h.ownedName_ = std::make_shared<const std::string>(name);
    h.methodName_ = *h.ownedName_;
    h.callable_ = std::make_shared<std::function<void(T)>>(std::move(callable));
    h.invoke_ = [](const EventHandler& self, T payload) {
      auto keep = self.callable_;  // the list may move while the call runs
      (*keep)(std::move(payload));
    };
    return h;
  }

  void operator()(T payload) const { invoke_(*this, std::move(payload)); }

 private:
  template <class P>
  void StoreMethod(P pointer) {
    methodType_ = &typeid(P);
    methodSize_ = sizeof(P);
    std::memcpy(method_.data(), &pointer, sizeof(P));
  }

  void (*invoke_)(const EventHandler&, T) = nullptr;
  std::shared_ptr<std::function<void(T)>> callable_;
};

// A type's own name, without namespaces or enclosing classes: "A::B::OnDead" gives "OnDead".
std::string TypeShortName(const std::type_info& type);

// A handler of `owner`'s method named as written: GAME_EVENT_HANDLER(this, &Foo::OnBar).
#define GAME_EVENT_HANDLER(owner, method) ::MakeEventHandler((owner), (method), ::events_detail::MethodNameOf(#method))

template <class C, class Arg>
auto MakeEventHandler(C* owner, void (C::*method)(Arg), std::string_view name) {
  return EventHandler<std::remove_cvref_t<Arg>>::Bind(owner, method, name);
}
template <class Arg>
auto MakeEventHandler(std::nullptr_t, void (*function)(Arg), std::string_view name) {
  return EventHandler<std::remove_cvref_t<Arg>>::Bind(function, name);
}

// The text form of a payload for the debugger: the record's own text when it has one
// (a ToString() member), the member name of an enumeration, else the type's full name.
template <class T>
std::string EventPayloadText(const T& payload) {
  if constexpr (requires {
                  { payload.ToString() } -> std::convertible_to<std::string>;
                }) {
    return payload.ToString();
  } else if constexpr (KDR::GameEnum<T>) {
    return KDR::EnumName(payload);
  } else {
    return KDR::TypeFullName<T>();
  }
}

namespace events_detail {

struct RaiseFrame;

class HandlerListBase {
 public:
  virtual ~HandlerListBase() = default;
  virtual std::vector<std::shared_ptr<const EventHandlerBase>> Copy() const = 0;
  // The raises of this type now running, innermost first.
  RaiseFrame* frames = nullptr;
  // Registration serial of the next handler.
  std::uint64_t nextSerial = 0;
  // Keeps the position of every running raise when entry `index` goes.
  void NoteRemoved(std::size_t index);
};

struct RaiseFrame {
  RaiseFrame(HandlerListBase& l) : list(l), limit(l.nextSerial), outer(l.frames) { l.frames = this; }
  ~RaiseFrame() { list.frames = outer; }
  RaiseFrame(const RaiseFrame&) = delete;
  RaiseFrame& operator=(const RaiseFrame&) = delete;

  HandlerListBase& list;
  std::uint64_t limit;  // handlers registered from this serial on came during the raise
  std::size_t next = 0;
  RaiseFrame* outer;
};

template <class T>
class HandlerList final : public HandlerListBase {
 public:
  struct Entry {
    EventHandler<T> handler;
    std::uint64_t serial;
  };
  std::vector<Entry> entries;

  std::vector<std::shared_ptr<const EventHandlerBase>> Copy() const override {
    std::vector<std::shared_ptr<const EventHandlerBase>> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(std::make_shared<EventHandler<T>>(e.handler));
    return out;
  }
};

using Table = std::unordered_map<std::type_index, std::unique_ptr<HandlerListBase>>;
Table& CurrentTable();

// The debugger's side: whether one exists, the short name of a type, and the entries it writes.
bool DebuggerPresent();
void LogSubscription(const std::type_info& type, bool registered, const EventHandlerBase& handler);
void LogRaise(const std::type_info& type, const std::string& payloadText);

}  // namespace events_detail

class EventDispatcher {
 public:
  using SubscribersSnapshot = std::unordered_map<std::type_index, std::vector<std::shared_ptr<const EventHandlerBase>>>;

  template <class T>
  static void Register(EventHandler<T> handler) {
    auto& slot = events_detail::CurrentTable()[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<events_detail::HandlerList<T>>();
    auto& list = static_cast<events_detail::HandlerList<T>&>(*slot);
    list.entries.push_back({handler, list.nextSerial++});
    if (events_detail::DebuggerPresent()) events_detail::LogSubscription(typeid(T), true, handler);
  }

  template <class T>
  static void Unregister(const EventHandler<T>& handler) {
    if (auto* list = Find<T>()) {
      for (std::size_t i = 0; i < list->entries.size(); ++i) {
        if (!list->entries[i].handler.SameAs(handler)) continue;
        list->entries.erase(list->entries.begin() + static_cast<std::ptrdiff_t>(i));
        list->NoteRemoved(i);
        break;
      }
    }
    if (events_detail::DebuggerPresent()) {
      try {
        events_detail::LogSubscription(typeid(T), false, handler);
      } catch (...) {  // the removal has happened; a failed log entry changes nothing
      }
    }
  }

  template <class T>
  static void Raise(const T& payload) {
    auto* list = Find<T>();
    if (!list) return;
    {
      events_detail::RaiseFrame frame(*list);
      while (frame.next < list->entries.size()) {
        const auto& entry = list->entries[frame.next++];
        if (entry.serial >= frame.limit) continue;
        entry.handler(payload);  // a copy per handler
      }
    }
    if (events_detail::DebuggerPresent()) events_detail::LogRaise(typeid(T), EventPayloadText(payload));
  }

  // A copy of the table: new lists holding equal handlers; later registrations do not change it.
  static SubscribersSnapshot GetSubscribersSnapshot();

  // Handlers now registered for T (tests and diagnostics).
  template <class T>
  static std::size_t HandlerCount() {
    auto* list = Find<T>();
    return list ? list->entries.size() : 0;
  }

 private:
  template <class T>
  static events_detail::HandlerList<T>* Find() {
    auto& table = events_detail::CurrentTable();
    auto it = table.find(std::type_index(typeid(T)));
    return it == table.end() ? nullptr : static_cast<events_detail::HandlerList<T>*>(it->second.get());
  }
};
