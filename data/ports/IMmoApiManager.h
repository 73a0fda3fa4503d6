#pragma once
// The client of the game web API (`MmoApiManager`, backend/): the remote configuration and the
// analytics events it posts. Reached through platform::Service<IMmoApiManager>::Get(); null while
// the web API is not running (a server, tests): requests then fail as for a client that has not
// been initialised, and events are not sent.
#include <functional>
#include <memory>
#include <string>

namespace KDR::Mmo::DataModels::Response {
struct GetRemoteConfigResponse;
}

class IMmoApiManager {
 public:
  using RemoteConfigResponse = KDR::Mmo::DataModels::Response::GetRemoteConfigResponse;
  virtual ~IMmoApiManager() = default;
  // The scene holds the web API's host component and the client is initialised.
  virtual bool CanRequest() const = 0;
  // Sends "GetRemoteConfig"; exactly one callback follows, on the main thread.
  virtual void GetRemoteConfig(std::function<void(const std::shared_ptr<RemoteConfigResponse>&)> onComplete,
                               std::function<void(int, const std::string&)> onError,
                               std::function<void()> onTimeout) = 0;
  // Posts an analytics event (name, detail text, numeric value).
  virtual void SendAnalyticsEvent(const std::string& eventName, const std::string& detail, double value) = 0;
};
