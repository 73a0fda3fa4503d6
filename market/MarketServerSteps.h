#pragma once
// The two steps every paid market command takes on the server: the wallet PIN checked off the
// frame, and the reply sent once the changed records are stored.
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "characters/PlayerBehavior.h"
#include "data/ports/IDataHub.h"
#include "platform/records/Nullable.h"

namespace MarketServerSteps {

// Runs `then(player)` once the account's PIN is known right, a frame or more later (the command
// runs again from the records of then, its PIN taken as checked). A wrong or locked-out PIN
// answers RpcWrongPassCode, then `refused(player)`.
inline void AfterWalletPin(PlayerBehavior& player, KDR::DataModels::BaseModels::IDataHub& hub, const std::string& name,
                           const platform::Str& passCode, std::string_view command,
                           std::function<void(PlayerBehavior&)> then,
                           std::function<void(PlayerBehavior&)> refused = {}) {
  player.ServerCheckWalletPin(hub, name, passCode.IsNull() ? std::string() : passCode.str(), command,
                              [then = std::move(then), refused = std::move(refused)](PlayerBehavior& p, bool right) {
                                if (right) return then(p);
                                p.RpcWrongPassCode();
                                if (refused) refused(p);
                              });
}

// `reply(player, stored)` once what the frame changed is stored, while the player object lives.
template <class F>
void ReplyOnceStored(PlayerBehavior& player, KDR::DataModels::BaseModels::IDataHub& hub, F reply) {
  hub.WhenStored([ref = platform::Ref<PlayerBehavior>(&player), reply = std::move(reply)](bool stored) mutable {
    if (PlayerBehavior* live = ref.get()) reply(*live, stored);
  });
}

}  // namespace MarketServerSteps
