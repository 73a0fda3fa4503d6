#pragma once
// The client's copy of the local player's balances of the fifteen watched currencies. Each change
// arrives on the bus (CharacterInventoryEvents::CurrencyEventData) and is pushed to the currency
// widgets bound to that currency; windows read balances here to check prices before they send a
// purchase. Some widgets show an amount over a maximum that the manager reads from the character
// and the game tuning values each time it is asked.
//
//   ClientCurrencyManager::Instance()->AddCurrencyListerner(widget);   // loads it at once
//   int32_t gold = ClientCurrencyManager::Instance()->GetCurrencyValue(CurrencyID::Gold);
//
// One per engine context. Instance() makes one when none exists; one placed in a scene takes the
// instance when it wakes, and a later one removes itself, so there is only ever one subscriber.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/model/CurrencyData.h"
#include "events/CharacterEvents.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"

namespace KDR::Manager::Client {

class ClientCurrencyManager;

// A widget that shows one currency (the currency label of the UI). The manager sets its manager
// when it binds it and calls Load with every new amount of its currency.
class CurrencyListener : public platform::Component {
 public:
  KDR::DataModels::BaseModels::CurrencyID currencyID = KDR::DataModels::BaseModels::CurrencyID::Gold;

  ClientCurrencyManager* currencyManager() const;
  virtual void Load(int32_t newValue) = 0;

 private:
  friend class ClientCurrencyManager;
  platform::Ref<platform::Component> currencyManager_;
};

class ClientCurrencyManager : public platform::Component, public platform::SingleInstance<ClientCurrencyManager> {
 public:
  using CurrencyID = KDR::DataModels::BaseModels::CurrencyID;
  using CurrencyData = KDR::DataModels::BaseModels::CurrencyData;
  using CurrencyEventData = CharacterInventoryEvents::CurrencyEventData;

  // The watched currencies, in observer order.
  static constexpr CurrencyID kWatched[] = {CurrencyID::Gold,
                                            CurrencyID::Diamond,
                                            CurrencyID::Shard,
                                            CurrencyID::ArenaCoin,
                                            CurrencyID::PlayerArena,
                                            CurrencyID::SkipAd,
                                            CurrencyID::ReviveClan,
                                            CurrencyID::Announcement,
                                            CurrencyID::ClanCoin,
                                            CurrencyID::AutomationTile,
                                            CurrencyID::QMCoin,
                                            CurrencyID::RexFang,
                                            CurrencyID::SkinExchange,
                                            CurrencyID::BonusV3TransferTicket,
                                            CurrencyID::NumberRollSkinCosmeticToday};

  // One watched currency's balance; setting it pushes it to the widgets of that currency.
  class CurrencyDataObserver {
   public:
    CurrencyDataObserver(CurrencyID currencyID, ClientCurrencyManager* manager)
        : manager_(manager), currencyID_(currencyID) {}
    int32_t Value() const { return value_; }
    void SetValue(int32_t v);
    CurrencyID currencyID() const { return currencyID_; }

   private:
    ClientCurrencyManager* manager_;
    CurrencyID currencyID_;
    int32_t value_ = 0;
  };

  // The context's manager; made on a new scene object "ClientCurrencyManager" when none exists.
  static ClientCurrencyManager* Instance();
  // The context's manager, or null: for code that must not make one (widgets going away).
  static ClientCurrencyManager* Existing() { return SingleInstance::Instance(); }
  // Binds a widget (no duplicate check) and loads it with the balance of its currency, when watched.
  void AddCurrencyListerner(CurrencyListener* currencyUI);
  // Unbinds the widget's first binding.
  void Remove(CurrencyListener* currencyUI);
  // 0 for a currency that is not watched.
  int32_t GetCurrencyValue(CurrencyID currencyID) const;
  int32_t GetCurrencyValue(const CurrencyData& currencyData) const {
    return GetCurrencyValue(static_cast<CurrencyID>(currencyData.currencyId));
  }
  // The maxima, refreshed first from the session's character once its data arrived; else the last
  // known ones.
  int32_t GetMaxReviveClan();
  int32_t GetMaxAutomationTile();
  int32_t GetMaxNumberRollSkinCosmetic();
  // Loads every bound widget of the observer's currency with its value, in binding order.
  void ReloadUI(const CurrencyDataObserver& data);
  // Every balance back to 0, pushed to the widgets (a return to the login window).
  void ResetAllObservers();
  // The bus handler.
  void ChangeObserver(const CurrencyEventData& eventData);

  // Scratch text for the widgets' amount-over-maximum labels.
  std::string& StringBuilder() { return stringBuilder_; }
  const std::vector<CurrencyDataObserver>& Observers() const { return currencyObserver; }
  std::size_t ListenerCount() const { return currencyUIs.size(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string stringBuilder_;
  std::vector<platform::Ref<CurrencyListener>> currencyUIs;
  std::vector<CurrencyDataObserver> currencyObserver;
  int32_t maxReviveClan = 0;
  float maxAutomationTile = 0;
  int32_t maxNumberRollSkinCosmeticInDay = 0;
  bool subscribed_ = false;
};

}  // namespace KDR::Manager::Client
