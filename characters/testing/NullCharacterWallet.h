#pragma once
// A provider of ICharacterWallet that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "characters/ports/ICharacterWallet.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullCharacterWallet : public ICharacterWallet {
 public:
  void LoadWalletRecord(const WalletData& walletData) override {}
  void SyncWalletRecord(const WalletData& walletData) override {}
  bool IsWalletInitialSyncCompleted() const override { return {}; }
  int32_t WalletToken() const override { return {}; }
};

#pragma GCC diagnostic pop
