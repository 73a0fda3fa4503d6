#pragma once
// One row of a leaderboard list or of an arena team panel: a player (name, clan, score, avatar,
// title) or a clan (name, score, level, member and building counts), with the rank position, a
// rank sprite for the top positions, a chest sprite, the icon of the board's currency and a
// button that shows the rank's reward. Every text and image is optional.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/CharacterRecords.h"
#include "data/records/Clan.h"
#include "data/records/LeaderboardConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/Instantiate.h"
#include "platform/media/Sprite.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"

class PlayerBehavior;

class ClanLeaderboardUI : public platform::Component {
 public:
  using CharacterBrief = KDR::DataModels::BaseModels::CharacterBrief;
  using ClanDataBrief = KDR::DataModels::BaseModels::ClanDataBrief;
  using LeaderboardConfig = KDR::DataModels::BaseModels::LeaderboardConfig;
  using ConfigPtr = std::shared_ptr<const LeaderboardConfig>;
  using Visuals = platform::List<std::shared_ptr<KDR::DataModels::BaseModels::EquipmentVisual>>;
  // The leaderboard window's "show the reward of this rank".
  using ViewReward = std::function<void(int32_t dataIndex, const ConfigPtr& config)>;
  static constexpr int32_t kLevelDialog = 112, kMissingTitleDialog = 1193;
  static constexpr float kFadeSeconds = 0.2f;

  platform::Ref<platform::Text> clanName, score, level, numberMember, numberBuilding, index;
  platform::Ref<platform::Component> avatar;  // an IAvatarWidget
  platform::Ref<platform::Text> playerName, title;
  platform::Ref<platform::Image> hightlight, imageRank, imgChest, imgIcon;
  std::vector<platform::SpriteRef> rank, chest;
  platform::Ref<platform::Button> btnViewReward;
  ViewReward leaderboardView;
  ConfigPtr leaderboardConfig;
  // The local clan's amount of a clan currency, when the client knows it.
  std::function<std::optional<int32_t>(const std::string& clanName, KDR::DataModels::BaseModels::CurrencyID)>
      clanCurrency;

  void Start() override;
  void OnClickViewReward();
  void SetDataIndex(int32_t dataIndex) { dataIndex_ = dataIndex; }
  int32_t DataIndex() const { return dataIndex_; }

  void Load(const CharacterBrief& playerData, int32_t rankIndex, ViewReward view, ConfigPtr config);
  void Load(const std::string& characterName, const std::string& clanId, int32_t scoreValue, const Visuals& equipments,
            int32_t titleId, int32_t rankIndex, ViewReward view, ConfigPtr config);
  void Load(const ClanDataBrief& clanData, int32_t rankIndex, ViewReward view, ConfigPtr config);
  void Load(const std::string& clan, int32_t clanTrophy, int32_t clanLevel, int32_t members, int32_t buildings,
            int32_t rankIndex, ViewReward view, ConfigPtr config);
  // A live player of an arena team: name, raw clan id, score "--", avatar.
  void Load(const PlayerBehavior& playerBehavior);
  void LoadPlayerTeamBattle(const CharacterBrief& playerData, int32_t scoreMember);
  // The local player's and the local clan's own rows.
  void LoadPlayerDefault(ConfigPtr config);
  void LoadClanDefault(ConfigPtr config);
  void UpdateRankAndIcon(int32_t rankIndex, const ConfigPtr& config);
  void SetScore(int32_t value);
  void ResetUI();
  void HightLight();
  void DeActive();

  // The copy of a row template (a list's new row), its widgets those of the copied object.
  static platform::Component* Copy(const platform::Component& original, platform::GameObject& target,
                                   platform::CloneMap& map);

 private:
  int32_t dataIndex_ = 0;
};
