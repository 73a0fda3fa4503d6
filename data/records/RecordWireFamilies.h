#pragma once
// The wire table entries of the record families whose records live in their own headers: the
// configuration-driven arena, items and their numbers, the account, the reply codes and auctions.
// Each adds its records, enumerations and list types; each is idempotent.
namespace KDR::DataModels::BaseModels {

void RegisterArenaConfigWireTypes();
void RegisterItemWireTypes();
void RegisterAccountWireTypes();
void RegisterReplyCodeWireTypes();
void RegisterAuctionWireTypes();

}  // namespace KDR::DataModels::BaseModels
