/*
 * Turns deployment settings into a running final-war manager, or into none. The four moments
 * travel through here as unparsed texts; the manager parses them itself once they are copied into
 * it. Creation keeps a fixed order: make the object, fill in the settings, validate, and only then
 * hand the manager out, so a caller has to expect null.
 */
#include "server/services/FinalWarSetup.h"

#include "data/records/GameEvent.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/savefile/DeploymentSettings.h"
#include "server/services/FinalWarManager.h"
#include "server/services/ServerSceneSetup.h"

namespace server {

namespace BM = KDR::DataModels::BaseModels;

namespace {

std::string FinalWarSettingText(const char* name) { return platform::DeploymentSetting(name).value_or(std::string()); }

// The id of the final war's record in the static game event table; 0 when it has none.
int32_t FinalWarGameEventConfigId() {
  // A missing table, an empty entry and a table without the event all lead to the same 0; with
  // several matching records the first one wins.
  if (auto events = SceneStaticData().GetDatas<BM::GameEvent>())
    for (const auto& event : *events)
      if (event && event->gameEventId == BM::GameEventId::FinalWar) return event->id;
  return 0;
}

}  // namespace

FinalWarSchedule FinalWarScheduleFromSettings() {
  return {FinalWarSettingText("GAME_FINAL_WAR_PREPARATION_START"), FinalWarSettingText("GAME_FINAL_WAR_SIEGE_START"),
          FinalWarSettingText("GAME_FINAL_WAR_PEACE_START"), FinalWarSettingText("GAME_FINAL_WAR_FORCE_RETURN_AT")};
}

FinalWarManager* CreateFinalWarManager(BM::ServerType serverType, const FinalWarSchedule& schedule) {
  if (serverType != BM::ServerType::FinalWar) return nullptr;
  platform::GameObject* object = platform::GameObject::Create("FinalWarManager");
  auto* manager = object->AddComponent<FinalWarManager>();
  manager->preparationStart = schedule.preparationStart;
  manager->siegeStart = schedule.siegeStart;
  manager->peaceStart = schedule.peaceStart;
  manager->forceReturnAt = schedule.forceReturnAt;
  manager->gameEventConfigId = FinalWarGameEventConfigId();
  // Validation reads the fields filled in above, so the copies have to stay before it. Its text
  // says what to configure, and an empty one means the war can run.
  if (const std::string problem = manager->ValidateConfiguration(); !problem.empty()) {
    platform::Debug::LogError("[GameServer] No final war runs: " + problem + " (GAME_FINAL_WAR_PREPARATION_START=\"" +
                              schedule.preparationStart + "\", GAME_FINAL_WAR_SIEGE_START=\"" + schedule.siegeStart +
                              "\", GAME_FINAL_WAR_PEACE_START=\"" + schedule.peaceStart +
                              "\", GAME_FINAL_WAR_FORCE_RETURN_AT=\"" + schedule.forceReturnAt + "\")");
    // The rejected manager goes together with its object, so no unconfigured component stays in
    // the scene behind the null.
    platform::DestroyImmediate(object);
    return nullptr;
  }
  platform::Debug::Log("[GameServer] The final war runs from " + schedule.preparationStart + " to " +
                       schedule.forceReturnAt);
  return manager;
}

}  // namespace server
