#pragma once
// Small look-ups the HUD's feature parts share: the providers they ask (each may be missing) and
// the null-safe widget setters.
#include <string>

#include "data/ports/IDataHub.h"
#include "data/ports/INoticeManager.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Text.h"

namespace hudfeature {

inline ISession* Session() { return platform::Service<ISession>::Get(); }

inline ILocalPlayer* LocalPlayer() {
  ISession* session = Session();
  return session ? session->myCharacter() : nullptr;
}

inline KDR::DataModels::BaseModels::IDataHub* Hub() {
  return platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
}

// Dialog `id` in the player's language; "" without a UI.
inline std::string Dialog(int id) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->GetDialog(id) : std::string();
}

inline INoticeManager* Notices() { return platform::Service<INoticeManager>::Get(); }

// The request token the next command carries.
inline int32_t ApiToken() {
  const ISession* session = Session();
  return session ? session->GetApiToken() : 0;
}

inline void SetText(platform::Text* text, const std::string& value) {
  if (text && text->text() != value) text->SetText(value);
}

inline void SetActive(platform::GameObject* object, bool active) {
  if (object && object->activeSelf() != active) object->SetActive(active);
}

inline void SetActive(const platform::Component* component, bool active) {
  if (component) SetActive(&component->gameObject(), active);
}

}  // namespace hudfeature
