/*
 * Keeps the bounded log and the raise counters that the bus fills through AddLog, and lets one
 * debugger per context register itself in Awake and withdraw in OnDestroy.
 */
#include "events/EventDispatcherDebugger.h"

#include "core/utils/Numeric.h"
#include "platform/engine/Debug.h"

void EventDispatcherDebugger::AddLog(std::string_view eventType, DispatcherAction action, std::string subscriber,
                                     platform::Str param) {
  EventLog entry;
  entry.EventType = std::string(eventType);
  entry.Action = action;
  entry.Subscriber = std::move(subscriber);
  entry.Param = std::move(param);
  entry.Time = platform::DateTime::Now();
  logs.push_back(std::move(entry));
  // Counters outlive the trimmed entries, so a count can exceed the raises still in the log; Clear
  // resets both together.
  if (action == DispatcherAction::Raise) {
    int32_t& count = raiseCounters[std::string(eventType)];
    count = KDR::Numeric::WrapAdd(count, 1);
  }
  while (logs.size() > kMaxLogs) logs.pop_front();
}

void EventDispatcherDebugger::Clear() {
  logs.clear();
  raiseCounters.clear();
}

void EventDispatcherDebugger::Awake() {
  EventDispatcherDebugger* current = Instance();
  if (current && current != this) {
    platform::Debug::LogError("[EventDispatcherDebugger] Duplicate instance on '" + gameObject().name() +
                              "'. Only one allowed!");
    platform::Destroy(&gameObject());
    // Returning here keeps the duplicate from replacing the registered instance while its scene
    // object is being removed.
    return;
  }
  SetInstance(this);
}

void EventDispatcherDebugger::OnDestroy() { ClearInstanceIf(this); }
