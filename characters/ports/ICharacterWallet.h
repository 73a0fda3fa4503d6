#pragma once
// The replicated vault of a player object (`CharacterWallet`, market/): a component beside the
// player object that mirrors the account's stored WalletData to the owner's client. The player
// object reaches it through this port to keep it in step with the hub's record and to read the
// premium balance and the first-state progress on the client. A player object may lack one.
#include <cstdint>

#include "data/ports/RecordsForward.h"

class ICharacterWallet {
 public:
  using WalletData = KDR::DataModels::BaseModels::WalletData;
  virtual ~ICharacterWallet() = default;

  // Server: the vault becomes the record as it is now (the login's load: emptied first, then
  // filled, so a reload leaves nothing stale behind).
  virtual void LoadWalletRecord(const WalletData& walletData) = 0;
  // Server: the record changed; only the entries and values that differ are sent on.
  virtual void SyncWalletRecord(const WalletData& walletData) = 0;
  // Client: the first state has been taken in whole and it carries the owner's record.
  virtual bool IsWalletInitialSyncCompleted() const = 0;
  // The replicated premium balance.
  virtual int32_t WalletToken() const = 0;
};
