#include "hud/windows/MyCharacterInfoView.h"

#include <algorithm>

#include "characters/PlayerBehavior.h"
#include "core/scene/SceneUtilsWidgets.h"
#include "core/utils/Numeric.h"
#include "data/records/CharacterRecords.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "hud/windows/DialogText.h"
#include "hud/windows/LocalPlayerObject.h"

namespace SceneUtils = KDR::Scene::SceneUtils;
using KDR::DataModels::BaseModels::RewardState;

platform::Routine MyCharacterInfoView::OnInitializeSpecific() {
  if (VipInfo* vip = vipInfo.get()) {
    vip->isShownOnVipTab = [this] { return IsOpen() && currentTab_ == TAB_VIP; };
    vip->onClaimAllRefresh = [this] { RefreshVipClaimAllButton(); };
    vip->OnInitialize();
  }
  if (ProtectionTimeUI* protection = protectionTimeUI.get()) protection->Init(myCharacter());
  if (platform::Slider* slider = progressSlider.get()) {
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
  }
  if (platform::Button* b = claimAllButton.get()) b->onClick.AddListener([this] { OnClickVipClaimAll(); });
  RefreshVipClaimAllButton();
  co_return;
}

void MyCharacterInfoView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  currentChar = HUDWindows::LocalPlayerObject();
  if (const PlayerBehavior* me = currentChar.get()) LoadCommonData(*me);
  OnTabChange(TAB_CHARACTER);
}

void MyCharacterInfoView::OnUpdate() {
  BaseCharacterInfoView::OnUpdate();
  if (!IsOpen()) return;
  if (ProtectionTimeUI* protection = protectionTimeUI.get()) protection->UpdateProtectionTime(myCharacter());
}

void MyCharacterInfoView::OnManagerReload() {
  if (VipInfo* vip = vipInfo.get()) vip->ResetData();
  BaseCharacterInfoView::OnManagerReload();
}

void MyCharacterInfoView::ReloadAll(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>&) {}

void MyCharacterInfoView::OnTabChange(int index) { currentTab_ = index; }

void MyCharacterInfoView::OnTabChangeComplete(int index) {
  if (index != TAB_VIP) return;
  if (VipInfo* vip = vipInfo.get()) vip->Refresh();
  RefreshVipClaimAllButton();
}

void MyCharacterInfoView::RefreshVipClaimAllButton() {
  platform::Button* button = claimAllButton.get();
  if (!button) return;
  ISession* session = platform::Service<ISession>::Get();
  const auto rewards = session ? session->dailyRewards()
                               : std::vector<std::shared_ptr<KDR::DataModels::BaseModels::PlayerDailyReward>>{};
  button->SetInteractable(std::any_of(rewards.begin(), rewards.end(),
                                      [](const auto& r) { return r && r->rewardState == RewardState::Ready; }));
}

void MyCharacterInfoView::OnClickVipClaimAll() {
  ISession* session = platform::Service<ISession>::Get();
  if (ILocalPlayer* me = session ? session->myCharacter() : nullptr)
    me->RequestClaimDailyReward(session->GetApiToken(), -1);
}

void MyCharacterInfoView::OnGetVipProgress(int32_t trophies) {
  ISession* session = platform::Service<ISession>::Get();
  const int32_t level = session ? session->myVipLevel() : 0;
  const float exp = session ? session->myVipExp() : 0;
  const float next = session ? session->myVipNextExp() : 0;
  SceneUtils::SetText(progressTitle, DialogText::Get(1233) + std::to_string(level));
  if (platform::Slider* slider = progressSlider.get()) {
    slider->SetMinValue(0);
    slider->SetMaxValue(next);
    slider->SetValue(exp);
  }
  SceneUtils::SetText(progressText, KDR::Numeric::ToText(exp) + "/" + KDR::Numeric::ToText(next));
  if (VipInfo* vip = vipInfo.get()) vip->SetPlayerVipLevel(static_cast<float>(level));
  SceneUtils::SetText(trophyText, trophies < 1 ? std::string("0") : std::to_string(trophies));
  if (currentTab_ == TAB_VIP)
    if (VipInfo* vip = vipInfo.get()) vip->Refresh();
}
