/*
 * Holds the application version text, defines the version records' overrides and keeps load
 * timings in LocalPrefs as JSON. SetApplicationVersion has to run before LoadBM and SaveBM, which
 * compare or stamp records with that text.
 */
#include "data/model/GameVersion.h"

#include "core/storage/LocalPrefs.h"
#include "data/model/BaseModelImpl.h"
#include "platform/records/Json.h"

namespace KDR::DataModels {

namespace {
// Built on first use, so it is ready even for calls made during static initialisation.
std::string& AppVersionSlot() {
  static std::string version;
  return version;
}
}  // namespace

const std::string& ApplicationVersion() { return AppVersionSlot(); }
void SetApplicationVersion(std::string version) { AppVersionSlot() = std::move(version); }

}  // namespace KDR::DataModels

GAME_MODEL_DEFINE(GameVersion)
GAME_MODEL_DEFINE(GameDataVersion)

DataLoadBenchmark::DataLoadBenchmark() : lastVersion(KDR::DataModels::ApplicationVersion()) {}

DataLoadBenchmark DataLoadBenchmark::LoadBM() {
  platform::Str stored = LocalPrefs::Load<platform::Str>(std::string(PREF_KEY), platform::Str(""));
  if (stored.empty()) return DataLoadBenchmark();
  DataLoadBenchmark bm;
  try {
    platform::JsonRead(platform::ParseJson(stored.str()), bm);
  } catch (const platform::JsonReadError&) {
    throw;
  } catch (const std::exception& e) {
    // Other standard exceptions are converted, so callers see one error type for unreadable text.
    throw platform::JsonReadError(e.what());
  }
  if (!(bm.lastVersion == KDR::DataModels::ApplicationVersion())) return DataLoadBenchmark();
  return bm;
}

void DataLoadBenchmark::SaveBM(DataLoadBenchmark bm) {
  // The stamp goes on the by-value copy; the caller's record keeps its own lastVersion.
  bm.lastVersion = KDR::DataModels::ApplicationVersion();
  LocalPrefs::Save<platform::Str>(std::string(PREF_KEY), platform::Str(platform::ToJsonText(bm)));
}
