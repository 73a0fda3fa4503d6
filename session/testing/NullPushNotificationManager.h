#pragma once
// A provider of IPushNotificationManager that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "session/ports/IPushNotificationManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullPushNotificationManager : public IPushNotificationManager {
 public:
  void BeginInitialization() override {}
};

#pragma GCC diagnostic pop
