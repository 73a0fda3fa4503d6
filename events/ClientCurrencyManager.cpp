/*
 * Keeps one balance for each watched currency and pushes changes to the bound widgets. A bus event
 * enters at ChangeObserver, which finds the observer of that currency; its SetValue stores the
 * amount and calls ReloadUI, which loads the matching widgets. The maxima take another path: they
 * are fetched when asked for, with the last fetched value as the fallback.
 */
#include "events/ClientCurrencyManager.h"

#include "core/log/BattleManagerLog.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "events/ClientManagerPorts.h"
#include "events/EventDispatcher.h"
#include "platform/engine/GameObject.h"

namespace KDR::Manager::Client {

namespace {

// The session's character once its data arrived; null before.
const ILocalPlayer* ReadyCharacter() {
  const ILocalPlayer* player = ClientManagerPorts::LocalCharacter();
  // A missing character and one still without data both become null, so callers need one check
  // before they refresh a maximum.
  return player && player->isInitialized() ? player : nullptr;
}

}  // namespace

ClientCurrencyManager* CurrencyListener::currencyManager() const {
  return dynamic_cast<ClientCurrencyManager*>(currencyManager_.get());
}

void ClientCurrencyManager::CurrencyDataObserver::SetValue(int32_t v) {
  // Stored before the push, so a widget that asks GetCurrencyValue from inside Load gets the new
  // amount. An unchanged amount is pushed as well.
  value_ = v;
  if (manager_) manager_->ReloadUI(*this);
}

ClientCurrencyManager* ClientCurrencyManager::Instance() {
  if (ClientCurrencyManager* kept = SingleInstance::Instance()) return kept;
  auto* manager = platform::GameObject::Create("ClientCurrencyManager")->AddComponent<ClientCurrencyManager>();
  // Names the same manager as Awake does, so the two calls agree.
  SetInstance(manager);
  return manager;
}

void ClientCurrencyManager::Awake() {
  // A second manager would subscribe a second time and split the widgets between two copies.
  if (ClientCurrencyManager* kept = SingleInstance::Instance(); kept && kept != this) {
    // Leaves before registering, so subscribed_ stays false and OnDestroy of this copy unregisters
    // nothing.
    platform::Destroy(this);
    return;
  }
  SetInstance(this);
  currencyObserver.clear();
  currencyObserver.reserve(std::size(kWatched));
  for (CurrencyID id : kWatched) currencyObserver.emplace_back(id, this);
  // Comes after the observers are built, so the first event already finds its currency.
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClientCurrencyManager::ChangeObserver));
  subscribed_ = true;
}

void ClientCurrencyManager::OnDestroy() {
  ClearInstanceIf(this);
  if (subscribed_) EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClientCurrencyManager::ChangeObserver));
  subscribed_ = false;
  for (auto& ui : currencyUIs)
    if (ui) ui->currencyManager_ = nullptr;
  currencyUIs.clear();
}

void ClientCurrencyManager::AddCurrencyListerner(CurrencyListener* currencyUI) {
  if (!currencyUI) return;
  // Set before Load, which may need the manager.
  currencyUI->currencyManager_ = platform::Ref<platform::Component>(this);
  currencyUIs.emplace_back(currencyUI);
  for (const auto& observer : currencyObserver)
    if (observer.currencyID() == currencyUI->currencyID) currencyUI->Load(observer.Value());
}

void ClientCurrencyManager::Remove(CurrencyListener* currencyUI) {
  if (!currencyUI) return;
  currencyUI->currencyManager_ = nullptr;
  for (auto it = currencyUIs.begin(); it != currencyUIs.end(); ++it) {
    if (it->get() == currencyUI) {
      currencyUIs.erase(it);
      // The erase invalidates the iterator, so the walk must end here.
      break;
    }
  }
}

int32_t ClientCurrencyManager::GetCurrencyValue(CurrencyID currencyID) const {
  for (const auto& observer : currencyObserver)
    if (observer.currencyID() == currencyID) return observer.Value();
  return 0;
}

int32_t ClientCurrencyManager::GetMaxReviveClan() {
  if (const ILocalPlayer* player = ReadyCharacter()) maxReviveClan = player->ClientGetMaxReviveClan();
  return maxReviveClan;
}

int32_t ClientCurrencyManager::GetMaxAutomationTile() {
  // Held as a float and cut on return: 12.9 gives 12.
  if (const ILocalPlayer* player = ReadyCharacter()) maxAutomationTile = player->GetTotalAutomationTileValue();
  return static_cast<int32_t>(maxAutomationTile);
}

int32_t ClientCurrencyManager::GetMaxNumberRollSkinCosmetic() {
  if (auto config = KDR::DataModels::BaseModels::TryGetGameDataConfig())
    maxNumberRollSkinCosmeticInDay = config->MaxNumberRollSkinCosmeticInDay;
  return maxNumberRollSkinCosmeticInDay;
}

void ClientCurrencyManager::ReloadUI(const CurrencyDataObserver& data) {
  // A widget may unbind or go away while it loads: walk a copy.
  const auto bound = currencyUIs;
  // Read once before the loop, since Load runs widget code that could touch the observer.
  const CurrencyID id = data.currencyID();
  const int32_t value = data.Value();
  for (const auto& ui : bound)
    if (ui && ui->currencyID == id) ui->Load(value);
}

void ClientCurrencyManager::ResetAllObservers() {
  // Goes through SetValue so that bound widgets show 0 too; the bindings stay.
  for (auto& observer : currencyObserver) observer.SetValue(0);
}

void ClientCurrencyManager::ChangeObserver(const CurrencyEventData& eventData) {
  for (auto& observer : currencyObserver) {
    if (observer.currencyID() == eventData.CurrencyID) {
      observer.SetValue(eventData.NewValue);
      return;
    }
  }
  // Reached when no observer matched: an unwatched currency changes no balance and is logged.
  BattleManagerLog::Log(BattleManagerLog::GameLogType::Error,
                        KDR::EnumName(eventData.CurrencyID) + " not found. Observer trigger fail");
}

}  // namespace KDR::Manager::Client
