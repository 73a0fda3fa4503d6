#pragma once
// A provider of IAccountIdentityWindow that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IAccountIdentityWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullAccountIdentityWindow : public IAccountIdentityWindow {
 public:
  void SetEmailVerified(bool verified) override {}
  void SetPhoneVerified(bool verified) override {}
  void SetIdentityChanged(bool changed) override { (void)changed; }
};

#pragma GCC diagnostic pop
