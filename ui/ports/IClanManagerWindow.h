#pragma once
// The clan manager NPC window (`ClanManagerView`). The UI manager finds and opens it by this
// interface; the recruitment replies reach it through the methods below.
#include <memory>

#include "data/records/Clan.h"
#include "data/records/ClanResponses.h"
#include "platform/records/Nullable.h"

class IClanManagerWindow {
 public:
  using ClanSearchDataBriefList = KDR::DataModels::BaseModels::ClanSearchDataBriefList;
  virtual ~IClanManagerWindow() = default;
  virtual void ResetDataClanDetailInfoPanelUI() = 0;
  // The player's pending applications.
  virtual void HandleUpdateMyApplyClanData(const ClanSearchDataBriefList& applied) = 0;
  // Reload the applications when next shown.
  virtual void SetRequestApplyIsDirty(bool dirty) = 0;
  virtual void SearchClanCallback(const ClanSearchDataBriefList& clans,
                                  KDR::DataModels::BaseModels::ClanSearchType type, int32_t totalPage) = 0;
};
