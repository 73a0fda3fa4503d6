#pragma once
// The quest progress check that every quest window, dot and claim starts from: one progress record
// (QuestData) and its definition (Quest, by the record's quest id) against a snapshot of the player
// (QuestProperties) give a QuestCheckResult: Success when the current step's goal is met, else the
// reason, with the progress shown to the player. The check only reads; on the server the same check
// decides every claim, over the server's own snapshot of the character.
//
// One per engine context (the first one made wins); it is the context's IQuestManager provider.
// Main thread only. A snapshot is valid from one mapping (ClientGetInstance / ServerGetInstance /
// Prepare) to the next: callers map once, then check.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/ports/IQuestManager.h"
#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Object.h"
#include "platform/engine/Service.h"
#include "quests/rules/QuestProperties.h"

class PlayerBehavior;

class QuestManager : public platform::Component,
                     public platform::SingleInstance<QuestManager>,
                     public KDR::DataModels::BaseModels::IQuestManager {
 public:
  using CharacterData = KDR::DataModels::BaseModels::CharacterData;
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using Quest = KDR::DataModels::BaseModels::Quest;
  using QuestCheckResult = KDR::DataModels::BaseModels::QuestCheckResult;
  using QuestData = KDR::DataModels::BaseModels::QuestData;
  using QuestLevelData = KDR::DataModels::BaseModels::QuestLevelData;
  using QuestProperties = KDR::QuestModule::QuestProperties;
  using RuntimeAreaType = KDR::DataModels::BaseModels::RuntimeAreaType;
  using RuntimeZoneType = KDR::DataModels::BaseModels::RuntimeZoneType;

  // A stat requirement passes up to 1 % above the stat it is compared with.
  static constexpr float kStatTolerance = 1.01f;
  // Checked as a count of crafted potions whatever its type.
  static constexpr int32_t kCraftedPotionQuestId = 324;

  // Server: while one lives, the snapshots of its player's record read that player object's
  // counters, place and stats: the command being decided came from it, whether or not the hub has
  // it among the online players.
  class ServingScope {
   public:
    explicit ServingScope(PlayerBehavior& player);
    ~ServingScope();
    ServingScope(const ServingScope&) = delete;
    ServingScope& operator=(const ServingScope&) = delete;

   private:
    platform::Ref<PlayerBehavior> previous_;
  };

  // The context's manager with its snapshot mapped from the local player; null without a manager.
  static QuestManager* ClientGetInstance();
  // The context's manager with its snapshot mapped from that character (and its player object when
  // the player is online); null without a manager.
  static QuestManager* ServerGetInstance(const CharacterData& characterData);

  // The check of the record's current step. Callers without an item, answer, area or zone pass
  // null, the empty text and none.
  QuestCheckResult CheckQuest(const QuestData& questData, const Equipment* equipment, std::string_view answer,
                              std::optional<RuntimeAreaType> runtimeArea = std::nullopt,
                              std::optional<RuntimeZoneType> runtimeZoneType = std::nullopt);
  // The login gift rows' check of one level: continuous logins, or the premium currency used in
  // the shop; any other kind is UnknownError 0/0.
  QuestCheckResult CheckLogin(const QuestLevelData& level) const;
  // Server: gives a fresh record of that quest its goal for the record's current step, from the
  // step's level (or the quest itself) and the snapshot's counters: the values the count rules
  // start from and reach, the typed answer, the stat and rarity requirements. Logs an error when a
  // multi-level quest has no level at the record's index.
  void SetQuestValue(QuestData& questData, const Quest& quest);

  QuestProperties& questProperties() { return questProperties_; }
  const QuestProperties& questProperties() const { return questProperties_; }

  // ---- IQuestManager
  void Prepare(const CharacterData& characterData) override;
  void PrepareLocalPlayer() override;
  QuestCheckResult CheckQuest(const QuestData& questData) override;
  QuestCheckResult CheckItemQuest(const QuestData& questData, const Equipment& equipment) override;
  const QuestProperties* Properties() const override { return &questProperties_; }
  bool Check(const KDR::QuestModule::QuestReciveConditionBase& condition,
             const QuestProperties& properties) const override;
  void CheckKillMobProgress(IPlayerBehavior& killer, int32_t mobId) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // The level of a quest that has none of its own: its goal copied over, the level, currency, area
  // and zone requirements left at their defaults.
  static std::shared_ptr<QuestLevelData> LevelFromQuest(const Quest& quest);

  QuestProperties questProperties_;
  platform::Ref<PlayerBehavior> serving_;
  bool isInstance_ = false;
  std::optional<platform::ServiceBinding<KDR::DataModels::BaseModels::IQuestManager>> binding_;
};

// "Error: <code name> (<current>/<require>)".
std::string ToString(const KDR::DataModels::BaseModels::QuestCheckResult& result);
