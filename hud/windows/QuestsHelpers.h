#pragma once
// The displayed progress of a quest for one character: what the daily-quest list and the suggested
// quest panel show as "current / require".
#include <cstdint>
#include <optional>

namespace KDR::DataModels::BaseModels {
struct CharacterData;
struct Quest;
struct QuestData;
}  // namespace KDR::DataModels::BaseModels

struct QuestDataProgress {
  bool done = false;
  int32_t current = 0;
  int32_t require = 0;
  friend bool operator==(const QuestDataProgress&, const QuestDataProgress&) = default;
};

// The counts a quest may need beyond the character record: the session's season counters, the
// client quest manager's score and the map component's counters (none while it is missing).
struct QuestProgressCounts {
  int32_t pvpCount = 0;
  int32_t clanWarCount = 0;
  int32_t seasonQMShop = 0;
  int32_t questScore = 0;
  std::optional<int32_t> todayHitMapNumber;
  std::optional<int32_t> mirraPurchase;
  std::optional<int32_t> mergeNumber;
};

class QuestsHelpers {
 public:
  using Quest = KDR::DataModels::BaseModels::Quest;
  using QuestData = KDR::DataModels::BaseModels::QuestData;
  using CharacterData = KDR::DataModels::BaseModels::CharacterData;

  // For the local player; off a client (no session with a character) a warning and (false, 0, 0).
  static QuestDataProgress ClientGetQuestDataProgress(const Quest& quest, QuestData& questData);
  // A Login quest fixes questData.requireValue at 1.
  static QuestDataProgress GetQuestDataProgress(const Quest& quest, QuestData& questData,
                                                const CharacterData& character, const QuestProgressCounts& counts);
};
