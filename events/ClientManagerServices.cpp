/*
 * Looks up the services installed for the running engine context on each call, so a slot filled or
 * emptied later takes effect at once and an empty one turns the call into null, 0 or nothing.
 */
#include "events/ClientManagerServices.h"

#include "platform/engine/Engine.h"

ClientManagerServices& ClientManagerServices::Current() {
  // The static is shared by all contexts; Get() picks the running context's own instance.
  static const platform::ContextLocal<ClientManagerServices> slot;
  return slot.Get();
}

IPlayerRequests* ClientManagerServices::LocalCharacter() {
  IClientSession* s = Current().session;
  return s ? s->myCharacter() : nullptr;
}

int32_t ClientManagerServices::ApiToken() {
  IClientSession* s = Current().session;
  return s ? s->GetApiToken() : 0;
}

void ClientManagerServices::SetDot(const std::string& key, bool active) {
  if (IClientDots* d = Current().dots) d->SetState(key, active);
}

void ClientManagerServices::RefreshQuestDots() {
  if (IClientDots* d = Current().dots) d->RefreshQuestNotifications();
}

void ClientManagerServices::RefreshMailDots() {
  if (IClientDots* d = Current().dots) d->RefreshMailNotifications();
}

void ClientManagerServices::RefreshAllDots() {
  if (IClientDots* d = Current().dots) d->RefreshAllNotifications();
}
