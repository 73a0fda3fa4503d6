/*
 * Holds one application to join a clan as a model whose fields can be filled one by one or all at
 * once through the long constructor.
 */
#pragma once
// A player's application to join a clan, with the player's summary and statistics.
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/model/BaseModel.h"
#include "data/records/CharacterRecords.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

struct RequestJoinClanData : BaseModel {
  platform::Str username = "";
  std::shared_ptr<CharacterBrief> characterBrief;
  platform::Str clanName = "";
  int32_t playerTrophy = 0;
  int32_t mobNumber = 0;
  int32_t bossNumber = 0;
  bool isActiveAccount = false;

  // This list is separate from the declarations above, so a new field has to be added in both
  // places.
  GAME_MODEL(RequestJoinClanData, BaseModel, GAME_FIELD(username), GAME_FIELD(characterBrief), GAME_FIELD(clanName),
             GAME_FIELD(playerTrophy), GAME_FIELD(mobNumber), GAME_FIELD(bossNumber), GAME_FIELD(isActiveAccount))

  RequestJoinClanData(std::string_view user, std::shared_ptr<CharacterBrief> brief, std::string_view clan,
                      int32_t trophy, int32_t mobs, int32_t bosses, bool activeAccount)
      : RequestJoinClanData() {
    // The default constructor has already run by delegation, so these assignments replace the
    // field defaults.
    username = platform::Str(user);
    // The pointer is moved in, not the summary cloned, so the request shares the object with any
    // other holder.
    characterBrief = std::move(brief);
    clanName = platform::Str(clan);
    playerTrophy = trophy;
    mobNumber = mobs;
    bossNumber = bosses;
    isActiveAccount = activeAccount;
  }
};

}  // namespace KDR::DataModels::BaseModels
