#pragma once
// The server's steps of later subsystems when a player's character is loaded (the market's reward
// and offer steps, market/RewardCommands), reached through platform::Service<IPlayerLoadSteps>.
// The load runs them after the character, its vault and its first request token went out.
#include <memory>

class PlayerBehavior;
namespace KDR::DataModels::BaseModels {
struct CharacterData;
}

class IPlayerLoadSteps {
 public:
  virtual ~IPlayerLoadSteps() = default;
  // `isNew`: the character was made by this load.
  virtual void OnCharacterLoaded(PlayerBehavior& player,
                                 const std::shared_ptr<KDR::DataModels::BaseModels::CharacterData>& record,
                                 bool isNew) = 0;
};
