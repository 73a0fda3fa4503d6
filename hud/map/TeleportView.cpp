#include "hud/map/TeleportView.h"

#include "hud/map/MapDialog.h"

#include "core/scene/SceneUtilsWidgets.h"
#include "data/ports/IClientQuestManager.h"
#include "data/records/CharacterData.h"
#include "data/records/QuestData.h"
#include "data/rules/BeginnerLine.h"
#include "events/ports/ISession.h"
#include "platform/engine/Service.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// The beginner line lets the character go (paid out, or at its last step, which the arrival
// counts), as the quest manager has it; without one, the session's record. Only a courtesy: the
// server checks it again.
bool BeginnerLineLetsLeave(const ISession& session) {
  if (const IClientQuestManager* quests = platform::Service<IClientQuestManager>::Get())
    return BM::BeginnerLineLetsLeave(quests->beginnerQuestData().get());
  const auto character = session.myCharacterData();
  return character && BM::BeginnerLineLetsLeave(character->beginnerQuestData.get());
}

}  // namespace

void TeleportView::OnLoadDataUI(BaseViewParamRef param) {
  if (UIElementHost* host = uiElementHost.get())
    KDR::Scene::SceneUtils::SetText(platform::Ref<platform::Text>(host->FindText(UIElementType::Description)),
                                    MapDialog(574));
  BaseView::OnLoadDataUI(std::move(param));
}

void TeleportView::OnClickTeleToCenterLand() {
  ISession* session = platform::Service<ISession>::Get();
  if (!session || !BeginnerLineLetsLeave(*session)) {
    Notify(MapDialog(0));
    return;
  }
  if (ILocalPlayer* me = session->myCharacter()) me->RequestTeleportToCenterLand(session->GetApiToken());
  Close();
}
