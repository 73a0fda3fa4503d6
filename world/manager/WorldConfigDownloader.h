#pragma once
// What the client has received of the world configuration: the newest reply, the one before the
// newest request, and whether a request is open.
#include <memory>

#include "data/records/WorldLandRecords.h"

class WorldConfigDownloader {
 public:
  using WorldConfig = KDR::DataModels::BaseModels::WorldConfig;

  // A request went out: the last reply becomes the fallback.
  void OnRequestWorldConfig() {
    dowloading = true;
    if (cache_2) cache_1 = cache_2;
    cache_2 = nullptr;
  }
  // The reply arrived (a null reply is kept as null).
  void ReceiveWorldConfig(std::shared_ptr<const WorldConfig> config) {
    cache_2 = std::move(config);
    dowloading = false;
  }
  bool IsDownloading() const { return dowloading; }
  // The newest reply, else the one before; null when nothing was received.
  std::shared_ptr<const WorldConfig> AvailableConfig() const { return cache_2 ? cache_2 : cache_1; }
  const std::shared_ptr<const WorldConfig>& Fallback() const { return cache_1; }

 private:
  std::shared_ptr<const WorldConfig> cache_1;
  std::shared_ptr<const WorldConfig> cache_2;
  bool dowloading = false;
};
