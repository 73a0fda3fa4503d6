#pragma once
// The client of the game web API (`MmoApiManager`, backend/): the remote configuration and the
// analytics events it posts. Reached through platform::Service<IMmoApiManager>::Get(); null while
// the web API is not running (a server, tests): requests then fail as for a client that has not
// been initialised, and events are not sent.
#include <functional>
#include <memory>
#include <string>

#include "platform/records/Nullable.h"

namespace KDR::Mmo::DataModels::Response {
struct GetRemoteConfigResponse;
}
namespace KDR::Mmo::DataModels::Common {
struct GameNewsRecord;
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

  using GameNewsList = platform::List<KDR::Mmo::DataModels::Common::GameNewsRecord>;
  // Sends "GetGameNews"; exactly one callback follows, on the main thread. The completion gets null
  // for a missing answer and a null list for an answer without one. False (and no callback) when
  // this provider cannot send news requests.
  virtual bool GetGameNews(std::function<void(const std::shared_ptr<const GameNewsList>&)> onComplete,
                           std::function<void(int, const std::string&)> onError, std::function<void()> onTimeout) = 0;
  // The web API configuration's game name; empty without one.
  virtual std::string GameName() const = 0;
};
