#pragma once
// The package purchase window: one time-limited package offer (BoxSuggestion) with its price in QM
// coins and the time it has left, bought after a confirmation and then, when the account has a
// wallet PIN not yet entered, the PIN. It closes itself when the offer runs out or names an item or
// box the tables do not hold. The server judges the purchase again.
#include <memory>

#include "data/records/CharacterRecords.h"
#include "platform/records/DateTime.h"
#include "platform/widgets/UIEvent.h"
#include "ui/BaseView.h"
#include "ui/ports/IPackagePurchaseWindow.h"

namespace platform {
class Button;
class CanvasGroup;
class Text;
}  // namespace platform

class PackagePurchaseView : public BaseView, public IPackagePurchaseWindow {
 public:
  using BoxSuggestion = KDR::DataModels::BaseModels::BoxSuggestion;
  static constexpr int32_t ConfirmDialog = 699;

  std::shared_ptr<BoxSuggestion> boxSuggest;
  platform::Ref<platform::CanvasGroup> qmCoin;
  platform::Ref<platform::Text> timePack, pricePackQMCoin;
  platform::Ref<platform::Button> purchaseButton;
  // What the offer's box may give (an IRewardPopUp).
  platform::Ref<platform::Component> rewardPopUpUI;

  PackagePurchaseView();

  void SetSelectedBox(std::shared_ptr<BoxSuggestion> boxSuggestion) { boxSuggest = std::move(boxSuggestion); }
  void OpenOffer(std::shared_ptr<BoxSuggestion> offer) override;
  void CloseWindow() override { Close(); }
  // The time text of the offer at that server time: "00:00:00" once it ran out (`expired` set),
  // else the hours, minutes and seconds left as "01h02m05s".
  static std::string TimeLeftText(const BoxSuggestion& offer, platform::DateTime serverNow, bool& expired);
  void UpdatePackDuration();
  void OnClickPurchasePackage();
  void CheckPinPurchasePackage();
  void RequestPurchasePackageByQM();

 protected:
  platform::Routine OnInitialize() override;
  void CachingUIElementType() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnUpdate() override;

 private:
  platform::UIListenerId purchaseListener_;
};
