#pragma once
// The player object of a connected player (`PlayerBehavior`, characters/), as the server's data
// hub reaches it. The hub keeps the stored records (character, wallet) as the truth: it changes
// them first and then tells the live object, which brings its replicated state and containers in
// line and tells its client.
//
// The hub finds it among the components it registered for the user name
// (BattleManager::RegisterPlayerBehavior): a registered component that implements this port. A
// player with none (offline, or a player object without this port) is served from the stored
// records alone. Every operation defaults to doing nothing.
#include <cstdint>
#include <memory>

namespace KDR::DataModels::BaseModels {
struct CharacterData;
struct CurrencyData;
struct WalletData;
struct WorldConfig;
}  // namespace KDR::DataModels::BaseModels

class IPlayerBehavior {
 public:
  using CharacterData = KDR::DataModels::BaseModels::CharacterData;
  using CurrencyData = KDR::DataModels::BaseModels::CurrencyData;
  using WalletData = KDR::DataModels::BaseModels::WalletData;

  virtual ~IPlayerBehavior() = default;

  // The live state is loaded again from the record, which the hub changed in several places at
  // once (a box opened, a reward given).
  virtual void LogicLoadCharacterData(const std::shared_ptr<CharacterData>& record, bool isNew) {
    (void)record, (void)isNew;
  }
  // One balance changed by `change`; `balance` is the stored total now.
  virtual void OnCurrencyChanged(const CurrencyData& change, int32_t balance) { (void)change, (void)balance; }
  // The wallet's items or its premium-currency balance changed.
  virtual void OnWalletChanged(const WalletData& wallet) { (void)wallet; }

  // The world configuration download: the command a client sends and the targeted reply the
  // server sends back. The player object registers both remote calls and hands their bodies to
  // WorldConfigCommands.
  virtual void CmdRequestWorldConfig() {}
  virtual void TargetReceiveWorldConfig(std::shared_ptr<const KDR::DataModels::BaseModels::WorldConfig> config) {
    (void)config;
  }
};
