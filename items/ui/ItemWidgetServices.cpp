/*
 * Looks up the UI manager, notice manager, sound manager or local player anew on each call and
 * forwards to it. Nothing is kept between calls, so a provider that starts or stops later is
 * picked up by the next call.
 */
#include "items/ui/ItemWidgetServices.h"

#include "characters/PlayerBehavior.h"
#include "core/ports/ISoundManager.h"
#include "core/scene/SceneUtilsText.h"
#include "data/ports/INoticeManager.h"
#include "events/ports/ILocalPlayer.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "ui/UIManager.h"

namespace ItemWidgetServices {

PlayerBehavior* LocalPlayer() {
  platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
  return local ? local->GetComponent<PlayerBehavior>() : nullptr;
}

// An empty id returns null before any lookup. The UI manager's player is asked first and its
// answer is final, even a null; the player component serves only while the UI manager offers no
// player.
EquipmentPtr LiveEquipment(const std::string& id) {
  if (id.empty()) return nullptr;
  if (ILocalPlayer* player = UIManager::LocalPlayer()) return player->GetEquipment(id);
  PlayerBehavior* behavior = LocalPlayer();
  return behavior ? behavior->GetEquipment(id) : nullptr;
}

UIManager* Manager() { return UIManager::instance(); }

void Toast(int dialog) {
  if (INoticeManager* n = platform::Service<INoticeManager>::Get()) n->Toast(UIManager::GetDialog(dialog));
}

// Without a notice manager neither callback runs, so a caller can't count on being answered.
void Confirm(const std::string& text, std::function<void()> onOk, std::function<void()> onCancel) {
  if (INoticeManager* n = platform::Service<INoticeManager>::Get())
    n->Notify(text, std::move(onOk), std::move(onCancel));
}

void Confirm(int dialog, std::function<void()> onOk, std::function<void()> onCancel) {
  Confirm(UIManager::GetDialog(dialog), std::move(onOk), std::move(onCancel));
}

// Both callbacks are null because a notice has no answer to act on.
void Notice(int dialog) {
  if (INoticeManager* n = platform::Service<INoticeManager>::Get())
    n->Notify(UIManager::GetDialog(dialog), nullptr, nullptr);
}

void PlayUISound(const std::string& name) {
  if (ISoundManager* s = platform::Service<ISoundManager>::Get()) s->PlayUISound(name, 0);
}

void SetLastTimeClick() {
  if (UIManager* m = Manager()) m->SetLastTimeClick();
}

void SetIconFocus(platform::Component* cell) {
  if (UIManager* m = Manager()) m->SetIconFocus(cell);
}

bool IsInShipLand() {
  ILocalPlayer* player = UIManager::LocalPlayer();
  return player && player->IsInShipLand();
}

std::string EscapeTags(const std::string& text) { return KDR::Scene::SceneUtils::EscapeNoticeName(text); }

}  // namespace ItemWidgetServices
