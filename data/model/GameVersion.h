#pragma once
// The version records of the data: the game version of a data set, one data type's version with its
// text, and the data-load timings kept in the preference store.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/utils/EnumNames.h"
#include "data/model/BaseModel.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels {

// The application's version text. The mains set it at start; a process that never does reads "".
const std::string& ApplicationVersion();
void SetApplicationVersion(std::string version);

}  // namespace KDR::DataModels

// The game version of a data set: the registry reads it from the data file "GameVersion".
struct GameVersion : KDR::DataModels::BaseModels::BaseModel {
  platform::Str version;             // app version
  platform::Str dataVersion;         // version of the data set
  platform::Str minVersion;          // lowest supported app version
  platform::Str recommendedVersion;  // recommended app version
  bool isForceUpdate = false;

  GAME_MODEL(GameVersion, KDR::DataModels::BaseModels::BaseModel, GAME_FIELD(version), GAME_FIELD(dataVersion),
             GAME_FIELD(minVersion), GAME_FIELD(recommendedVersion), GAME_FIELD(isForceUpdate))
};

// One data type with its version and its text.
struct GameDataVersion : KDR::DataModels::BaseModels::BaseModel {
  platform::Str version;
  platform::Str dataType;
  platform::Str data;

  GAME_MODEL(GameDataVersion, KDR::DataModels::BaseModels::BaseModel, GAME_FIELD(version), GAME_FIELD(dataType),
             GAME_FIELD(data))

  GameDataVersion(platform::Str version_, platform::Str dataType_, platform::Str data_) : GameDataVersion() {
    version = std::move(version_);
    dataType = std::move(dataType_);
    data = std::move(data_);
  }
};

// Data-load timings of one app version, stored as JSON text under PREF_KEY.
struct DataLoadBenchmark {
  GAME_NESTED_ENUM(LoadMode, int32_t, Undefined = 0, Singlethread = 1, Multithread = 2)

  struct DataLoadBenchmarkReport {
    LoadMode loadMode = LoadMode::Undefined;
    float loadElapsed = 0;
    GAME_RECORD(DataLoadBenchmarkReport, void, GAME_FIELD(loadMode), GAME_FIELD(loadElapsed))
  };

  static constexpr std::string_view PREF_KEY = "DATA_HOLDER_BENCHMARK";

  platform::Str lastVersion;  // the app version the figures belong to
  LoadMode mainMode = LoadMode::Undefined;
  int32_t attempt = 0;
  int32_t consecSingle = 0;
  int32_t consecMulti = 0;
  float totalSingle = 0;
  float totalMulti = 0;
  int32_t countSingle = 0;
  int32_t countMulti = 0;
  float lastSingle = 0;
  float lastMulti = 0;

  GAME_RECORD(DataLoadBenchmark, void, GAME_FIELD(lastVersion), GAME_FIELD(mainMode), GAME_FIELD(attempt),
              GAME_FIELD(consecSingle), GAME_FIELD(consecMulti), GAME_FIELD(totalSingle), GAME_FIELD(totalMulti),
              GAME_FIELD(countSingle), GAME_FIELD(countMulti), GAME_FIELD(lastSingle), GAME_FIELD(lastMulti))

  // For the current app version, every figure 0.
  DataLoadBenchmark();

  // The stored record, or a new one when none is stored or the stored one belongs to another app
  // version. A stored text that is not JSON fails with platform::JsonReadError.
  static DataLoadBenchmark LoadBM();
  // Stores `bm` for the current app version.
  static void SaveBM(DataLoadBenchmark bm);
};
