#pragma once
// The quest rules' test world: an engine context with an empty registry and the in-memory data hub
// (the record tests' fixture), the context's quest manager, and quick makers of quests, levels,
// progress records and items. A quest is made at the registry position of its id, as the game's
// data keeps them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/model/BaseItem.h"
#include "data/model/ItemPack.h"
#include "data/records/Dialog.h"
#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "data/static/DataHolder.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "platform/engine/GameObject.h"
#include "quests/rules/QuestManager.h"

namespace quest_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::QuestType;

class QuestRulesTest : public records_test::RecordServicesTest {
 protected:
  QuestRulesTest() { manager = platform::GameObject::Create("QuestManager")->AddComponent<QuestManager>(); }

  // The quest of that id, made (with rows offered to no one before it) when the table does not
  // reach it yet.
  std::shared_ptr<BM::Quest> QuestAt(int32_t id) {
    while (registry.GetDataCount<BM::Quest>() <= id) registry.AddData<BM::Quest>()->isAvailable = false;
    auto quest = registry.GetData<BM::Quest>(id);
    quest->isAvailable = true;
    return quest;
  }
  std::shared_ptr<BM::Quest> MakeQuest(int32_t id, QuestType type, BM::QuestCategory category) {
    auto quest = QuestAt(id);
    quest->questType = type;
    quest->questCategory = category;
    return quest;
  }
  // A multi-level quest whose single level asks for that kind of step.
  std::shared_ptr<BM::QuestLevelData> SingleLevel(BM::Quest& quest, QuestType type) {
    auto level = std::make_shared<BM::QuestLevelData>();
    level->questType = type;
    quest.isMultiLevel = true;
    quest.levels = {level};
    return level;
  }
  static BM::QuestData Progress(int32_t questId, int32_t requireValue, int32_t initialValue = 0) {
    BM::QuestData q;
    q.questId = questId;
    q.requireValue = requireValue;
    q.initialValue = initialValue;
    q.questState = BM::QuestState::Inprogress;
    return q;
  }
  static std::shared_ptr<BM::Equipment> Item(int32_t itemId, BM::EquipmentType type, const char* madeBy = "") {
    auto e = std::make_shared<BM::Equipment>();
    e->itemId = itemId;
    e->equipmentType = type;
    e->madeBy = madeBy;
    return e;
  }
  static std::shared_ptr<BM::StatValue> Stat(BM::StatType type, float value) {
    auto v = std::make_shared<BM::StatValue>();
    v->statType = type;
    v->value = value;
    return v;
  }

  KDR::QuestModule::QuestProperties& snapshot() { return manager->questProperties(); }

  QuestManager* manager = nullptr;
};

// A server's quest table for the loopback tests: eight daily quests asking for `killsAsked` kills and
// paying a box of `goldPerBox` gold, an achievement and a login gift. Answers the box's id.
inline int32_t AddDailyQuestTable(int32_t killsAsked, int32_t goldPerBox) {
  auto& data = BM::DataHolder::Instance();
  auto box = data.AddData<BM::Box>();
  box->randomType = BM::RandomType::CheckBox;
  auto gold = std::make_shared<BM::RandomPack>();
  gold->itemClass = BM::ItemClass::Currency;
  gold->itemId = static_cast<int32_t>(BM::CurrencyID::Gold);
  gold->chance = 100;
  gold->minNumber = gold->maxNumber = goldPerBox;
  box->randomPacks = {gold};
  for (int i = 0; i < 8; ++i) {
    auto quest = data.AddData<BM::Quest>();
    quest->questCategory = BM::QuestCategory::DailyQuest;
    quest->questType = BM::QuestType::KillMobNumber;
    quest->minNumber = quest->maxNumber = killsAsked;
    quest->boxId = box->id;
  }
  data.AddData<BM::Quest>()->questCategory = BM::QuestCategory::Achivement;
  auto login = data.AddData<BM::Quest>();
  login->questCategory = BM::QuestCategory::ContinuousLogin;
  login->questType = BM::QuestType::ContinuosLogin;
  return box->id;
}

// Dialog rows 0 .. count - 1 named "d<number>", so a test reads which dialog a text came from.
inline void AddNumberedDialogs(BM::DataHolder& data, int count) {
  for (int i = 0; i < count; ++i) {
    auto text = std::make_shared<BM::LanguageItem>();
    text->Name = "d" + std::to_string(i);
    data.AddData<BM::Dialog>()->languageItem = {text};
  }
}

}  // namespace quest_test
