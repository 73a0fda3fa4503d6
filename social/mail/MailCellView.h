#pragma once
// One mail row of the mailbox: its title, its age, an icon and background by state, the claimed
// mark, and its reward area when the mail carries item packs.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "data/records/MailRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/media/Sprite.h"
#include "platform/records/DateTime.h"

namespace platform {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace platform

class MailCellView : public platform::Component {
 public:
  using MailData = KDR::DataModels::BaseModels::MailData;
  static constexpr int32_t kOneDayDialog = 1267;
  static constexpr int32_t kDaysDialog = 1268;

  std::shared_ptr<MailData> mailData;
  platform::Ref<platform::Component> rewardPopUpUI;  // an IRewardPopUp
  platform::Ref<platform::Button> openMailButton;
  platform::Ref<platform::GameObject> fadeGroup;
  platform::Ref<platform::GameObject> claimed;
  platform::Ref<platform::GameObject> rewards;
  platform::Ref<platform::Image> iconMail;
  platform::Ref<platform::Image> panelMail;
  std::array<platform::SpriteRef, 3> iconMails;   // New, Read, Claimed or Deleted
  std::array<platform::SpriteRef, 2> panelMails;  // New or Read, Claimed or Deleted
  platform::Ref<platform::Text> title;
  platform::Ref<platform::Text> time;
  std::function<void(MailCellView&)> onOpenMail;
  bool initOnAwake = true;

  void LoadDataUI(const std::shared_ptr<MailData>& mail);
  void ClearAndDeActive();
  void OnClickOpenMail();
  // The mail's age: "<days><dialog 1267 or 1268>", "MMm" under an hour, else "HHh:MMm".
  static std::string CalculateTimeCreateMail(std::string_view created);
  static std::string CalculateTimeCreateMail(std::string_view created, platform::DateTime serverNow);
  static bool IsHaveReward(const MailData& mail) { return !mail.itemPacks.empty(); }
  // The mail's attachments in `popUp` (an IRewardPopUp): with boxes, their contents as checkbox
  // rewards beside the direct cards and currencies; without, every pack's items and currencies.
  static void DisplayReward(const MailData& mail, platform::Component* popUp);

 protected:
  void Awake() override;
};
