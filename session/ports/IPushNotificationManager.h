#pragma once
// The push-messaging manager (`PushNotificationManager`, backend/): the dependency check and the registration run in the background
// when the boot asks. Reached through platform::Service<IPushNotificationManager>::Get(); null while that
// service is not running, and the boot then goes on without it.
class IPushNotificationManager {
 public:
  virtual ~IPushNotificationManager() = default;
  // Starts once; a second call does nothing.
  virtual void BeginInitialization() = 0;
};
