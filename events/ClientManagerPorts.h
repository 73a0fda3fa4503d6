#pragma once
// The providers the client managers call, read from the running engine context: the session and
// its character, the UI manager's windows and the dot store. Each answers null (or does nothing)
// when that part is not running: the batch client and tests have no windows.
#include <cstdint>
#include <string>

#include "events/ClientWindows.h"
#include "events/ports/INotifyDotManager.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"

namespace ClientManagerPorts {

inline ISession* Session() { return platform::Service<ISession>::Get(); }
inline IUIManager* Ui() { return platform::Service<IUIManager>::Get(); }

// The local player object, or null without a session or character.
inline ILocalPlayer* LocalCharacter() {
  ISession* s = Session();
  return s ? s->myCharacter() : nullptr;
}
// The request token; 0 without a session.
inline int32_t ApiToken() {
  ISession* s = Session();
  return s ? s->GetApiToken() : 0;
}
// The first window that implements W, or null without a UI manager.
template <class W>
W* View() {
  IUIManager* ui = Ui();
  return ui ? ui->FindViewWith<W>() : nullptr;
}

// Dot store calls that do nothing without one.
inline void SetDot(const std::string& key, bool active) {
  if (INotifyDotManager* d = platform::Service<INotifyDotManager>::Get()) d->SetState(key, active);
}
inline void RefreshQuestDots() {
  if (INotifyDotManager* d = platform::Service<INotifyDotManager>::Get()) d->RefreshQuestNotifications();
}
inline void RefreshMailDots() {
  if (INotifyDotManager* d = platform::Service<INotifyDotManager>::Get()) d->RefreshMailNotifications();
}
inline void RefreshAllDots() {
  if (INotifyDotManager* d = platform::Service<INotifyDotManager>::Get()) d->RefreshAllNotifications();
}

}  // namespace ClientManagerPorts
