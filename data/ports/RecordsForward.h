#pragma once
// The records most often named in other headers, as names only: a header that holds pointers or
// references to them does not pull in their field lists.

namespace KDR::DataModels::BaseModels {
struct AccountInfo;
struct Box;
struct Card;
struct CharacterData;
struct ClanData;
struct ClanRecruitment;
struct ClanMember;
struct CurrencyData;
struct Equipment;
struct GameDataConfig;
struct ItemPack;
struct MailData;
struct OrderData;
struct PlayerVipStat;
struct Quest;
struct QuestData;
struct QuestLevelData;
struct ServerConfig;
struct StatData;
struct VillageBuilding;
struct VillageData;
struct WalletData;
}  // namespace KDR::DataModels::BaseModels
