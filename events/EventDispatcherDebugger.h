#pragma once
// An optional scene component that records the bus's traffic for inspection: the last 200
// registrations, unregistrations and raises, and the number of raises per event type. The bus writes
// to it only while it exists; with or without it the bus behaves the same. One per engine context: a
// second one reports the duplicate and removes its scene object.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "core/utils/EnumNames.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/GameObject.h"
#include "platform/records/DateTime.h"
#include "platform/records/Nullable.h"

class EventDispatcherDebugger : public platform::Component, public platform::SingleInstance<EventDispatcherDebugger> {
 public:
  static constexpr std::size_t kMaxLogs = 200;

  GAME_NESTED_ENUM(DispatcherAction, int32_t, Register = 0, Unregister = 1, Raise = 2)

  struct EventLog {
    std::string EventType;
    DispatcherAction Action = DispatcherAction::Register;
    std::string Subscriber;
    platform::Str Param;  // null except for raises
    platform::DateTime Time;
  };

  // The living debugger of the running context, or null.
  static EventDispatcherDebugger* Instance() { return SingleInstance::Instance(); }

  const std::deque<EventLog>& Logs() const { return logs; }
  const std::map<std::string, int32_t>& RaiseCounters() const { return raiseCounters; }

  // Appends one entry (the oldest goes once there are more than 200); a raise also counts up its
  // type's counter. `param` null: no payload.
  void AddLog(std::string_view eventType, DispatcherAction action, std::string subscriber, platform::Str param);
  void Clear();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::deque<EventLog> logs;
  std::map<std::string, int32_t> raiseCounters;
};
