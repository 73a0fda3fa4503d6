// The session's copies of the looks the server owns: what each reply brings replaces or mends them.
#include "data/records/CharacterData.h"
#include "platform/engine/Debug.h"
#include "platform/records/Json.h"
#include "session/ClientManager.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

bool IsKeptSkinSetIndex(int32_t index) {
  // The cast folds two tests into one: -1 becomes 4294967295 as an unsigned number and fails the
  // comparison just as an index past the end does.
  return static_cast<uint32_t>(index) < static_cast<uint32_t>(BM::CharacterData::MAX_SKIN_SETS);
}

// A JSON array of records; nothing for text that does not read as one (null included).
template <class T>
std::optional<std::vector<std::shared_ptr<T>>> ReadRecordArray(std::string_view text) {
  if (text.empty()) return std::nullopt;
  // Starts as null so that a JSON null can be told from an empty array: null gives no result,
  // while "[]" gives an empty vector, with which the callers replace what they hold.
  platform::List<std::shared_ptr<T>> list = nullptr;
  if (!platform::TryReadJsonText(text, list) || list.IsNull()) return std::nullopt;
  return std::vector<std::shared_ptr<T>>(list.begin(), list.end());
}

}  // namespace

bool ClientManager::OnGetSkinSets(std::string_view responseJson) {
  auto response = responseJson.empty() ? nullptr : platform::FromJsonText<BM::SkinSetsResponse>(responseJson);
  // An unreadable reply leaves the sets already held in place.
  if (!response) return false;
  skinSetData = std::move(response);
  return true;
}

bool ClientManager::OnSkinAddedToSet(int32_t setIndex, std::string_view setDataJson) {
  const auto set = ReadRecordArray<BM::Equipment>(setDataJson);
  // Both the text and the index are checked before anything is changed, so a refused reply creates
  // no empty skin sets either.
  if (!set || !IsKeptSkinSetIndex(setIndex)) return false;
  if (!skinSetData) skinSetData = std::make_shared<BM::SkinSetsResponse>();
  if (skinSetData->skinSets.IsNull()) skinSetData->skinSets = platform::List<BM::EquipmentList>();
  // Fills up with empty sets to the full number, so every index that passed the check exists
  // below. Sets already held keep their places.
  while (skinSetData->skinSets.size() < static_cast<std::size_t>(BM::CharacterData::MAX_SKIN_SETS))
    skinSetData->skinSets.push_back(BM::EquipmentList());
  // The set is replaced as a whole; a skin missing from the reply is gone from it.
  skinSetData->skinSets[static_cast<std::size_t>(setIndex)] = BM::EquipmentList(set->begin(), set->end());
  return true;
}

bool ClientManager::OnLockSkinInSkinSets(bool isSuccess, int32_t skinSetIndex,
                                         const std::shared_ptr<BM::Equipment>& equipment) {
  if (!isSuccess || !equipment) {
    platform::Debug::LogError("[ClientManager] - OnLockSkinInSkinSets is failure!");
    return false;
  }
  if (skinSetIndex < 0 || !skinSetData || static_cast<std::size_t>(skinSetIndex) >= skinSetData->skinSets.size())
    return false;
  // The match is by equipment type, not by id, and ends at the first hit. The set then shares the
  // caller's object instead of holding a copy.
  for (auto& skin : skinSetData->skinSets[static_cast<std::size_t>(skinSetIndex)])
    if (skin && skin->equipmentType == equipment->equipmentType) {
      skin = equipment;
      return true;
    }
  return false;
}

void ClientManager::ReplaceSkinInSkinSets(int32_t skinSetIndex, const BM::Equipment& changed) {
  if (!skinSetData || skinSetIndex < 0 || static_cast<std::size_t>(skinSetIndex) >= skinSetData->skinSets.size())
    return;
  // Here the match is by id, and each hit gets a fresh copy, so later changes to the caller's
  // object do not reach the set.
  for (auto& skin : skinSetData->skinSets[static_cast<std::size_t>(skinSetIndex)])
    if (skin && skin->id == changed.id) skin = std::make_shared<BM::Equipment>(changed);
}

bool ClientManager::OnGetEquipmentSets(std::string_view responseJson, std::string currentActiveSetId) {
  auto sets = ReadRecordArray<BM::EquipmentSetData>(responseJson);
  if (!sets) return false;
  // The list and the active id change together or, after an unreadable reply, not at all.
  equipmentSetDatas = std::move(*sets);
  activeEquipmentSetId = std::move(currentActiveSetId);
  return true;
}

int32_t ClientManager::GetIndexOfEquipmentSet(const std::string& setId) const {
  for (std::size_t i = 0; i < equipmentSetDatas.size(); ++i)
    if (equipmentSetDatas[i] && equipmentSetDatas[i]->id.str() == setId) return static_cast<int32_t>(i);
  return -1;
}

bool ClientManager::OnEquipmentsAddedToSet(const std::string& setId, std::string_view setDataJson) {
  const auto parsed = setDataJson.empty() ? nullptr : platform::FromJsonText<BM::EquipmentSetData>(setDataJson);
  const int32_t index = GetIndexOfEquipmentSet(setId);
  if (!parsed || index < 0 || index >= BM::CharacterData::MAX_EQUIPMENT_SETS) return false;
  auto& kept = equipmentSetDatas[static_cast<std::size_t>(index)];
  // A new list takes the place of the old one, and a reply without a list therefore empties the
  // set. The other fields of the kept record stay unchanged.
  kept->equipmentInSets = platform::List<std::shared_ptr<BM::EquipmentInSet>>();
  if (!parsed->equipmentInSets.IsNull())
    for (const auto& entry : parsed->equipmentInSets) kept->equipmentInSets.push_back(entry);
  return true;
}

void ClientManager::OnGetCosmeticSkinRollInfo(std::string_view responseJson) {
  // The record is created once and then overwritten in place, so holders of the pointer see the
  // new values. An empty or unreadable reply resets it to defaults.
  if (!cosmeticSkinRollInfo) cosmeticSkinRollInfo = std::make_shared<BM::CosmeticSkinRollInfo>();
  const auto info = responseJson.empty() ? nullptr : platform::FromJsonText<BM::CosmeticSkinRollInfo>(responseJson);
  *cosmeticSkinRollInfo = info ? *info : BM::CosmeticSkinRollInfo();
}
