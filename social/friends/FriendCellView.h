#pragma once
// One row of the friends window: the friend's avatar, name and position, an online mark, a mask
// over an inactive account, and the buttons its tab shows (accept, delete, chat, gift).
#include <memory>

#include "data/records/CharacterRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"

namespace platform {
class Button;
class CloneMap;
class GameObject;
class Image;
class Text;
}  // namespace platform

class FriendCellView : public platform::Component {
 public:
  platform::Ref<platform::Component> avatarUI;  // an IAvatarWidget
  platform::Ref<platform::Image> onlineMark;
  platform::Ref<platform::Text> username;
  platform::Ref<platform::Text> position;
  platform::Ref<platform::GameObject> mask;
  platform::Ref<platform::Button> buttonAccept;
  platform::Ref<platform::Button> buttonDelete;
  platform::Ref<platform::Button> buttonChat;
  platform::Ref<platform::Button> buttonSendGift;
  platform::Color onlineColor = platform::Color(0.3f, 0.9f, 0.3f, 1);
  platform::Color offlineColor = platform::Color(0.5f, 0.5f, 0.5f, 1);
  bool initOnAwake = true;

  void SetDataToCell(const std::shared_ptr<KDR::DataModels::BaseModels::CharacterBrief>& characterBrief,
                     bool isActiveAccount, bool isRequest);
  void SetStatus(bool online);
  // "x,y" with each coordinate rounded to the nearest whole number, halves to the even one.
  static std::string PositionText(float x, float y);

  static platform::Component* Copy(const platform::Component& original, platform::GameObject& target,
                                   platform::CloneMap& map);

 protected:
  void Awake() override;
};
