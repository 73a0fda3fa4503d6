#pragma once
// The wallet (`WalletView`). The UI manager finds and opens it by this interface.
class IWalletWindow {
 public:
  virtual ~IWalletWindow() = default;
};
