#pragma once
// The reward window: shows what the player has just received and records it in the reward history.
// Other windows borrow its pop-ups to preview possible rewards.
#include <memory>
#include <vector>

#include "data/model/CurrencyData.h"
#include "data/records/CharacterKinds.h"
#include "data/records/Equipment.h"
#include "ui/BaseView.h"
#include "ui/ports/IRewardPopUpWindow.h"

class RewardView : public BaseView, public IRewardPopUpWindow {
 public:
  using CurrencyData = KDR::DataModels::BaseModels::CurrencyData;
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using BoxSourceType = KDR::DataModels::BaseModels::BoxSourceType;

  // Components that implement IRewardPopUp: received rewards, possible rewards, and possible
  // rewards drawn above other windows.
  platform::Ref<platform::Component> rewardPopUpUI;
  platform::Ref<platform::Component> randomRewardPopUpUI;
  platform::Ref<platform::Component> randomRewardTopPopupUI;

  IRewardPopUp* GetRewardPopUpUI() override { return Take(rewardPopUpUI); }
  IRewardPopUp* GetRandomRewardPopUpUI() override { return Take(randomRewardPopUpUI); }
  IRewardPopUp* GetRandomRewardTopPopupUI() override { return Take(randomRewardTopPopupUI); }

  // Null lists count as empty.
  void Show(const std::vector<std::shared_ptr<CurrencyData>>* currencies,
            const std::vector<std::shared_ptr<Equipment>>* items, BoxSourceType source);
  void OnManagerReload() override;

 protected:
  platform::Routine OnInitialize() override;
  void OnClosed() override;

 private:
  static IRewardPopUp* PopUp(const platform::Ref<platform::Component>& component);
  // Binds the pop-up to this window, clears it and hands it over.
  IRewardPopUp* Take(const platform::Ref<platform::Component>& component);
};
