/*
 * Shows currency amounts as text and runs the flight of a pooled coin. CurrencyUI registers as a
 * listener and receives its amounts through Load, while UiCurrencyComponent reads the local
 * player's balances itself on each Update. CurrencyObject moves to a target, runs its callback and
 * then returns itself to the pool.
 */
#include "ui/widgets/CurrencyUI.h"

#include "core/scene/SceneUtilsText.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectPool.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"

using KDR::DataModels::BaseModels::CurrencyID;
using KDR::Manager::Client::ClientCurrencyManager;

void CurrencyUI::Awake() {
  if (!uiBehavior) uiBehavior = GetComponent<UIElementHost>();
  UIElementHost* host = uiBehavior.get();
  if (!host) return;
  if (platform::Image* icon = host->FindImage(UIElementType::Icon))
    icon->SetSprite(UIRes::FindUIElement<CurrencyID, platform::SpriteRef>(currencyID));
  // Amounts are written only through this reference, so a widget without a host or a Label element
  // shows none.
  text_ = host->FindText(UIElementType::Label);
  if (text_) text_->SetColor(UIRes::FindUIElement<CurrencyID, platform::Color>(currencyID));
}

void CurrencyUI::OnEnable() { ClientCurrencyManager::Instance()->AddCurrencyListerner(this); }

void CurrencyUI::OnDisable() {
  // Going away must not make a manager anew (the scene may be closing).
  if (ClientCurrencyManager* manager = currencyManager() ? currencyManager() : ClientCurrencyManager::Existing())
    manager->Remove(this);
}

void CurrencyUI::ShowOverMaximum(int32_t value, int32_t maximum) {
  ClientCurrencyManager* manager = currencyManager() ? currencyManager() : ClientCurrencyManager::Instance();
  // The builder belongs to the manager and is shared, so it is cleared before use and its text is
  // handed to the label straight away. A value of 3 with a maximum of 10 reads "3/10".
  std::string& sb = manager->StringBuilder();
  sb.clear();
  sb += std::to_string(value);
  sb += '/';
  sb += std::to_string(maximum);
  if (text_) text_->SetText(sb);
}

void CurrencyUI::Load(int32_t newValue) {
  ClientCurrencyManager* manager = currencyManager() ? currencyManager() : ClientCurrencyManager::Instance();
  switch (currencyID) {
    case CurrencyID::ReviveClan: ShowOverMaximum(newValue, manager->GetMaxReviveClan()); return;
    case CurrencyID::AutomationTile: ShowOverMaximum(newValue, manager->GetMaxAutomationTile()); return;
    case CurrencyID::NumberRollSkinCosmeticToday:
      ShowOverMaximum(newValue, manager->GetMaxNumberRollSkinCosmetic());
      return;
    case CurrencyID::Announcement:
      // Below 1 the label keeps its former text and the announcement view is told that none are
      // left; from 1 up, the break leads to the plain number at the end.
      if (newValue < 1) {
        UIManager* ui = UIManager::instance();
        if (!ui) {
          platform::Debug::LogWarning("[CurrencyUI] UIManager is missing - running in headless mode?");
          return;
        }
        if (auto* view = ui->FindViewWith<IAnnouncementAmount>()) view->LoadAmountAnnouncement(false);
        return;
      }
      break;
    default:
      // The short form applies only to currencies without a case of their own; amounts with a
      // maximum and announcements ignore useSuffixValue.
      if (useSuffixValue) {
        if (text_) text_->SetText(KDR::Scene::SceneUtils::AddSuffixValue(static_cast<float>(newValue), false));
        return;
      }
      break;
  }
  if (text_) text_->SetText(std::to_string(newValue));
}

void UiCurrencyComponent::DisplayCurrency() {
  // The local character's balances; nothing while there is no local player object.
  const ILocalPlayer* player = UIManager::LocalPlayer();
  if (!player) return;
  SetTextUI(UIElementType::Gold, player->GetCurrency(CurrencyID::Gold));
  SetTextUI(UIElementType::Diamond, player->GetCurrency(CurrencyID::Diamond));
  SetTextUI(UIElementType::Shard, player->GetCurrency(CurrencyID::Shard));
  SetTextUI(UIElementType::ArenaPoint, player->GetCurrency(CurrencyID::ArenaCoin));
}

void UiCurrencyComponent::SetTextUI(::UIElementType type, int32_t value) {
  // Only an entry with index 0 is written, and a role without one is skipped, so a panel may leave
  // out some of the four currencies.
  if (platform::Text* label = FindText(type, 0)) label->SetText(std::to_string(value));
}

platform::Text* UiCurrencyComponent::FindText(::UIElementType textID, int32_t id) {
  for (const auto& e : textElements)
    if (e.TextID == textID && e.Id == id) return e.Text.get();
  return nullptr;
}

void CurrencyObject::Init(float delay, platform::Vector3 target, std::function<void()> callback) {
  // Both fields must be set before the animation starts, because CollectionAnimation reads the
  // delay and the finished tween uses the callback.
  delay_ = delay;
  onComplete_ = std::move(callback);
  CollectionAnimation(target);
}

void CurrencyObject::CollectionAnimation(platform::Vector3 target) {
  // If the coin is destroyed in flight, this reference turns null and the end of the tween does
  // nothing.
  platform::Ref<CurrencyObject> self(this);
  platform::Tweens::Move(&transform(), target, Duration).SetEase(SpawnEase).SetDelay(delay_).OnComplete([self] {
    if (CurrencyObject* coin = self.get()) coin->OnComplete();
  });
}

void CurrencyObject::OnComplete() {
  // The callback is moved out and the member cleared before the call, so it runs at most once for
  // each Init and a pooled coin holds on to nothing it captured.
  auto callback = std::move(onComplete_);
  onComplete_ = nullptr;
  if (callback) callback();
  // Comes last, because once returned the coin may be handed out again.
  platform::ObjectPools::Current().Return(poolName, &gameObject());
}
