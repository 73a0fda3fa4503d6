/*
 * Converts the arena records' stored time text to date-times and back, and writes the save state
 * as JSON. The getters share one helper that substitutes a boundary date for empty text, and the
 * setters overwrite the text field they belong to.
 */
#include "data/records/NewArenaRecords.h"

#include "core/storage/JsonConverters.h"
#include "core/time/DataUtilsTime.h"
#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

namespace DU = ::KDR::DataModel::Utils::DataUtils;

GAME_MODEL_DEFINE(NewArenaSaveData)
GAME_MODEL_DEFINE(MatchPlayerData)
GAME_MODEL_DEFINE(MatchTeamData)
GAME_MODEL_DEFINE(NewArenaMatchHistory)

namespace {
// The caller picks the fallback, because an unset arena end has to read as the far future and an
// unset match time as the far past. Only empty text takes it; other text goes to the parser.
platform::DateTime TimeOr(const platform::Str& text, platform::DateTime whenEmpty) {
  return text.empty() ? whenEmpty : DU::StringToTime(text);
}
}  // namespace

platform::DateTime NewArenaSaveData::ArenaEndUtc() const { return TimeOr(arenaEndUtc, platform::DateTime::MaxValue()); }

void NewArenaSaveData::SetArenaEndUtc(platform::DateTime dateTime) { arenaEndUtc = DU::TimeToString(dateTime); }

std::string NewArenaSaveData::ToJson() const {
  return platform::ToJsonText(*this, JsonConverters::SafeVectorSettings(false).indent);
}

platform::DateTime NewArenaMatchHistory::StartTimeUtc() const {
  return TimeOr(startTimeUtc, platform::DateTime::MinValue());
}

platform::DateTime NewArenaMatchHistory::EndTimeUtc() const {
  return TimeOr(endTimeUtc, platform::DateTime::MinValue());
}

void NewArenaMatchHistory::SetStartTimeUtc(platform::DateTime dateTime) { startTimeUtc = DU::TimeToString(dateTime); }

void NewArenaMatchHistory::SetEndTimeUtc(platform::DateTime dateTime) { endTimeUtc = DU::TimeToString(dateTime); }

}  // namespace KDR::DataModels::BaseModels
