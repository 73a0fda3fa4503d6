/*
 * The parts of the bus that need no template: the handler table of the running context, the upkeep
 * that keeps running raises in step with removals, and the text handed to the debugger. Register,
 * Unregister and Raise reach their lists through CurrentTable and ask DebuggerPresent before they
 * build any log text.
 */
#include "events/EventDispatcher.h"

#include "events/EventDispatcherDebugger.h"
#include "platform/engine/Engine.h"

namespace events_detail {

std::string_view MethodNameOf(std::string_view expression) {
  // Cutting after the last "::" turns "&ClientMailManager::OnMailList" into "OnMailList". The
  // result is a view into the caller's text, so that text must outlive it.
  std::size_t colon = expression.rfind("::");
  std::string_view name = colon == std::string_view::npos ? expression : expression.substr(colon + 2);
  while (!name.empty() && (name.front() == '&' || name.front() == ' ')) name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

void HandlerListBase::NoteRemoved(std::size_t index) {
  // Raise advances `next` before it calls a handler. With next = 3, erasing entry 1 moves the
  // uncalled entry 3 to 2, so next drops to 2; erasing entry 3 itself needs no change. Nested
  // raises of the type each hold their own position, hence the walk outwards.
  for (RaiseFrame* f = frames; f; f = f->outer)
    if (index < f->next) --f->next;
}

Table& CurrentTable() {
  static const platform::ContextLocal<Table> table;
  return table.Get();
}

bool DebuggerPresent() { return EventDispatcherDebugger::Instance() != nullptr; }

void LogSubscription(const std::type_info& type, bool registered, const EventHandlerBase& handler) {
  auto* debugger = EventDispatcherDebugger::Instance();
  if (!debugger) return;
  using A = EventDispatcherDebugger::DispatcherAction;
  debugger->AddLog(TypeShortName(type), registered ? A::Register : A::Unregister, handler.SubscriberText(),
                   platform::Str(nullptr));
}

void LogRaise(const std::type_info& type, const std::string& payloadText) {
  auto* debugger = EventDispatcherDebugger::Instance();
  if (!debugger) return;
  debugger->AddLog(TypeShortName(type), EventDispatcherDebugger::DispatcherAction::Raise, std::string(),
                   platform::Str(payloadText));
}

}  // namespace events_detail

std::string TypeShortName(const std::type_info& type) {
  std::string full = KDR::Demangle(type.name());
  // The last name outside template arguments.
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < full.size(); ++i) {
    char c = full[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    // Only a "::" at depth 0 moves the start, so "A::B<C::D>" gives "B<C::D>".
    if (depth == 0 && c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
      start = i + 2;
      ++i;
    }
  }
  return full.substr(start);
}

std::string EventHandlerBase::SubscriberText() const {
  std::string text = OwnerText();
  text += " :: ";
  text += methodName_;
  return text;
}

EventDispatcher::SubscribersSnapshot EventDispatcher::GetSubscribersSnapshot() {
  SubscribersSnapshot copy;
  for (const auto& [type, list] : events_detail::CurrentTable())
    if (list) copy.emplace(type, list->Copy());
  return copy;
}
