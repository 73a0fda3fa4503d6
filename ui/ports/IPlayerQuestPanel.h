#pragma once
// The clan member quest panel (`PlayerQuestPanel`, quests/ui/) as the clan window's quest tab opens
// it for one member: found among a scene object's components.
#include <memory>
#include <string>

#include "data/records/QuestWireRecords.h"
#include "events/ClientManagerRecords.h"

class IPlayerQuestPanel {
 public:
  virtual ~IPlayerQuestPanel() = default;
  virtual void Init() = 0;
  // Shows that member's record (null: keeps what it showed) and opens the panel.
  virtual void LoadMember(std::shared_ptr<ClanQuestData> data) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // The user name of the member shown; empty when none.
  virtual std::string UsernameSelected() const = 0;
  virtual void HandleReroll(const KDR::DataModels::BaseModels::RerollQuestResponse& response) = 0;
};
