#pragma once
// The remote configuration: the game connection's transport, the game servers, the supported app
// versions and a data manifest; and the web API's answer that carries it.
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/download/ServerRegion.h"
#include "data/model/BaseModel.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

enum class TransmissionType : int32_t { UDP = 0, TCP = 1 };

// A value record; its empty value has no name and every version 0.
struct DataManifestEntry {
  platform::Str fileName = platform::Str::Null();
  int32_t currentVersion = 0;
  int32_t recommendVersion = 0;
  int32_t requireVersion = 0;

  GAME_RECORD(DataManifestEntry, void, GAME_FIELD(fileName), GAME_FIELD(currentVersion), GAME_FIELD(recommendVersion),
              GAME_FIELD(requireVersion))
};

// Entries by file name (exact comparison; the first of a name counts).
struct DataManifest {
  platform::Str baseURL = platform::Str::Null();
  platform::List<DataManifestEntry> files;

  static std::shared_ptr<DataManifest> BlankManifest() { return std::make_shared<DataManifest>(); }

  // A copy of the entry of that name; the empty value when there is none.
  DataManifestEntry Get(std::string_view fileName) const;
  // Replaces the entry of that name, or appends `value` as it is.
  void Set(std::string_view fileName, const DataManifestEntry& value);
  bool TryGetValue(std::string_view fileName, DataManifestEntry& entry) const;
  bool ContainsKey(std::string_view fileName) const;
  // Removes every entry of that name.
  void Remove(std::string_view fileName);
  // Appends unless an entry of its name exists.
  void Add(const DataManifestEntry& entry);

  GAME_RECORD(DataManifest, void, GAME_FIELD(baseURL), GAME_FIELD(files))
};

struct KdrRemoteConfig : BaseModel {
  TransmissionType transmissionType = TransmissionType::UDP;
  // None or empty leaves the client's own server list in place.
  platform::List<ServerRegion> serverRegions = platform::List<ServerRegion>::Null();
  platform::Str minimumSupportVersion = "1.0.0";
  platform::Str recomendedSupportVersion = "3.0.0";
  std::shared_ptr<DataManifest> manifest;

  GAME_MODEL(KdrRemoteConfig, BaseModel, GAME_FIELD(transmissionType), GAME_FIELD(serverRegions),
             GAME_FIELD(minimumSupportVersion), GAME_FIELD(recomendedSupportVersion), GAME_FIELD(manifest))
};

}  // namespace KDR::DataModels::BaseModels

namespace KDR::Mmo::DataModels::Response {

// The answer of the web API's "GetRemoteConfig".
struct GetRemoteConfigResponse : KDR::DataModels::BaseModels::BaseModel {
  std::shared_ptr<KDR::DataModels::BaseModels::KdrRemoteConfig> config;
  platform::Str countryCode = platform::Str::Null();
  platform::Str countryName = platform::Str::Null();

  GAME_MODEL(GetRemoteConfigResponse, KDR::DataModels::BaseModels::BaseModel, GAME_FIELD(config),
             GAME_FIELD(countryCode), GAME_FIELD(countryName))
};

}  // namespace KDR::Mmo::DataModels::Response
