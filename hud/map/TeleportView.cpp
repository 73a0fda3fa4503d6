#include "hud/map/TeleportView.h"

#include "hud/map/MapDialog.h"

#include "core/scene/SceneUtilsWidgets.h"
#include "data/records/CharacterData.h"
#include "data/records/QuestData.h"
#include "events/ports/ISession.h"
#include "platform/engine/Service.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// The beginner quest is paid out. Only a courtesy: the server checks it again.
bool BeginnerQuestRewarded(const ISession& session) {
  const auto character = session.myCharacterData();
  return character && character->beginnerQuestData &&
         character->beginnerQuestData->questState == BM::QuestState::Rewarded;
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
  if (!session || !BeginnerQuestRewarded(*session)) {
    Notify(MapDialog(0));
    return;
  }
  if (ILocalPlayer* me = session->myCharacter()) me->RequestTeleportToCenterLand(session->GetApiToken());
  Close();
}
