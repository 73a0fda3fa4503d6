#pragma once
// One scrolled list of the leaderboard window: the clan ranking or the player ranking of a board,
// one row per ranked entry, clan rows from the clan template and player rows from the player
// template, all of one height. Every reload shows the list from its top.
#include <cstdint>
#include <memory>
#include <vector>

#include "clans/ui/ClanLeaderboardUI.h"
#include "data/model/BaseModel.h"
#include "social/chat/SocialListView.h"

class LeaderBoardController : public platform::Component, public ISocialListSource {
 public:
  using Entry = std::shared_ptr<KDR::DataModels::BaseModels::BaseModel>;

  // The ranked entries, each a ClanDataBrief or a CharacterBrief, in rank order (the window's).
  std::vector<Entry> _data;
  platform::Ref<SocialListView> scroller;
  platform::Ref<ClanLeaderboardUI> clanDataTemplate, playerDataTemplate;
  ClanLeaderboardUI::ViewReward lederboardView;
  ClanLeaderboardUI::ConfigPtr leaderboardConfig;
  float cellHeight = 0;

  void Init();
  void Load(ClanLeaderboardUI::ViewReward leaderboardView, ClanLeaderboardUI::ConfigPtr config);

  int32_t GetNumberOfCells() override { return static_cast<int32_t>(_data.size()); }
  float GetCellViewSize(int32_t) override { return cellHeight; }
  platform::GameObject* GetCellView(SocialListView& list, int32_t dataIndex) override;

 protected:
  void OnDestroy() override;
};
