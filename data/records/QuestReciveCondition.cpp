/*
 * Turns quest conditions into JSON objects and back, and hands their evaluation to the installed
 * quest rules. One private table pairs each creatable class name with a factory, and both the
 * published name list and the lookup draw on it. Reading goes from "$type" through that lookup to
 * a fresh condition, which then fills its own fields. Writing stores the name the object reports,
 * so a class's TypeName() and its table entry must spell the same name.
 */
#include "data/records/QuestReciveCondition.h"

#include <array>
#include <functional>
#include <string>

#include "data/model/BaseModelImpl.h"
#include "data/model/RefusedRowError.h"
#include "data/ports/IQuestManager.h"
#include "platform/engine/Service.h"

namespace KDR::QuestModule {

GAME_MODEL_DEFINE(QuestReciveConditionBase)
GAME_MODEL_DEFINE(CanDoQuestCondition)
GAME_MODEL_DEFINE(ClanCondition)
GAME_MODEL_DEFINE(DailyCondition)
GAME_MODEL_DEFINE(DefaultCondition)
GAME_MODEL_DEFINE(HaveCurrencyCondition)
GAME_MODEL_DEFINE(HaveEquipmentCondition)
GAME_MODEL_DEFINE(HaveIngredientCondition)
GAME_MODEL_DEFINE(IsTournamentCondition)
GAME_MODEL_DEFINE(MeetAreaCondition)
GAME_MODEL_DEFINE(MeetZoneCondition)
GAME_MODEL_DEFINE(ProgressCondition)
GAME_MODEL_DEFINE(SeasonCondition)

namespace {

struct Kind {
  std::string_view name;
  std::shared_ptr<QuestReciveConditionBase> (*make)();
};

// Gives each class a plain function with one common signature, so that it fits Kind::make.
template <class T>
std::shared_ptr<QuestReciveConditionBase> Make() {
  return std::make_shared<T>();
}

#define GAME_QUEST_CONDITION_KIND_(T) \
  Kind { "KDR.QuestModule." #T, &Make<T> }
// Keep the 12 equal to the number of entries: more entries do not compile, and fewer leave a Kind
// whose make is null. QuestReciveConditionBase is not listed, so a "$type" naming it is refused.
const std::array<Kind, 12> kKinds = {
    GAME_QUEST_CONDITION_KIND_(CanDoQuestCondition),     GAME_QUEST_CONDITION_KIND_(ClanCondition),
    GAME_QUEST_CONDITION_KIND_(DailyCondition),          GAME_QUEST_CONDITION_KIND_(DefaultCondition),
    GAME_QUEST_CONDITION_KIND_(HaveCurrencyCondition),   GAME_QUEST_CONDITION_KIND_(HaveEquipmentCondition),
    GAME_QUEST_CONDITION_KIND_(HaveIngredientCondition), GAME_QUEST_CONDITION_KIND_(IsTournamentCondition),
    GAME_QUEST_CONDITION_KIND_(MeetAreaCondition),       GAME_QUEST_CONDITION_KIND_(MeetZoneCondition),
    GAME_QUEST_CONDITION_KIND_(ProgressCondition),       GAME_QUEST_CONDITION_KIND_(SeasonCondition),
};
#undef GAME_QUEST_CONDITION_KIND_

// Must stay below kKinds, which it copies from. Its static storage keeps the span from
// QuestReciveConditionTypeNames valid.
const std::array<std::string_view, kKinds.size()> kNames = [] {
  std::array<std::string_view, kKinds.size()> out{};
  for (std::size_t i = 0; i < kKinds.size(); ++i) out[i] = kKinds[i].name;
  return out;
}();

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

// No listed class overrides this, so the rules get a base reference and must tell the class apart
// themselves.
bool QuestReciveConditionBase::Check(const QuestProperties& properties) const {
  const BM::IQuestManager* quests = platform::Service<BM::IQuestManager>::Get();
  return quests && quests->Check(*this, properties);
}

std::span<const std::string_view> QuestReciveConditionTypeNames() { return kNames; }

// "KDR.QuestModule.ClanCondition , Game" is cut at the comma and trimmed to
// "KDR.QuestModule.ClanCondition". Without a comma the whole text is the name. The module part is
// not compared.
std::shared_ptr<QuestReciveConditionBase> CreateQuestReciveCondition(std::string_view typeName) {
  std::string_view name = typeName.substr(0, typeName.find(','));
  name = Trim(name);
  for (const Kind& kind : kKinds)
    if (kind.name == name) return kind.make();
  return nullptr;
}

}  // namespace KDR::QuestModule

namespace platform {

using ConditionPtr = std::shared_ptr<::KDR::QuestModule::QuestReciveConditionBase>;

void JsonCodec<ConditionPtr, void>::Write(Json& j, const ConditionPtr& v) {
  if (!v) {
    j = nullptr;
    return;
  }
  // The fields go to a separate object first, because ordered JSON keeps insertion order and
  // "$type" has to come before them.
  Json fields;
  v->WriteJson(fields);
  j = Json::object();
  j["$type"] = std::string(v->TypeName()) + ", " + std::string(::KDR::QuestModule::kQuestConditionModuleName);
  for (auto it = fields.begin(); it != fields.end(); ++it) j[it.key()] = it.value();
}

void JsonCodec<ConditionPtr, void>::Read(const Json& j, ConditionPtr& v) {
  if (j.is_null()) {
    v.reset();
    return;
  }
  // Only the listed classes are ever made; any other entry refuses the quest that holds it.
  using ::KDR::DataModels::BaseModels::RefusedRowError;
  if (!j.is_object()) throw RefusedRowError("expected a quest condition object");
  auto type = j.find("$type");
  if (type == j.end() || !type->is_string()) throw RefusedRowError("a quest condition without \"$type\"");
  const auto& name = type->get_ref<const std::string&>();
  auto condition = ::KDR::QuestModule::CreateQuestReciveCondition(name);
  if (!condition) throw RefusedRowError("unknown quest condition class '" + name + "'");
  condition->ReadJson(j);
  // Assigned last, so v keeps its earlier value when a check or ReadJson throws.
  v = std::move(condition);
}

}  // namespace platform
