#pragma once
// One row of a chat list: a bubble sized by a layout computed before the row is shown, the
// sender's name, the line's time and the sender's avatar. Item lines and position links keep
// their line and forward a click on the row. Rows are recycled, so the avatar is redrawn only
// when the sender or the sender's look changed since the row last drew it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/records/CharacterRecords.h"
#include "data/records/ChatRecords.h"
#include "data/records/Equipment.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/records/DateTime.h"
#include "platform/records/Nullable.h"

namespace platform {
class CloneMap;
class Image;
class RectTransform;
class Text;
class GameObject;
}  // namespace platform

// The precomputed look of one chat line in a list.
struct ChatCellLayout {
  std::string Text;              // with its rich-text tags
  platform::Vector2 BubbleSize;  // UI units
  float CellHeight = 0;          // the whole row
};

class ChatLink : public platform::Component {
 public:
  using ChatData = KDR::DataModels::BaseModels::ChatData;
  using CharacterBrief = KDR::DataModels::BaseModels::CharacterBrief;
  using ChatClick = std::function<void(const std::shared_ptr<ChatData>&)>;

  static constexpr uint64_t AvatarSignatureOffset = 14695981039346656037ull;
  static constexpr uint64_t AvatarSignaturePrime = 1099511628211ull;

  platform::Ref<platform::Text> message;
  platform::Ref<platform::Text> characterName;
  platform::Ref<platform::Text> time;
  platform::Ref<platform::Image> messageBubble;
  platform::Ref<platform::RectTransform> context;
  platform::Ref<platform::Component> avatar;  // an IAvatarWidget
  platform::Ref<platform::Image> questionMark;
  platform::Ref<platform::GameObject> avatarRect;
  float textTopPading = 20;
  float textLeftPading = 10;
  float textRightPading = 10;
  float highPerLine = 42;

  // ---- runtime
  std::shared_ptr<ChatData> chatData;
  ChatClick systemClickCallback;
  ChatClick positionClickCallback;
  std::string loadedAvatarKey;
  uint64_t loadedAvatarSignature = 0;
  // Times the avatar was drawn (a redraw of an animated layered avatar is the expensive part).
  int32_t avatarLoads = 0;

  float TextHorizontalPadding() const { return textLeftPading + textRightPading; }
  float SingleLineBubbleHeight() const { return highPerLine + textTopPading; }
  float MultiLineBubbleHeight(int32_t lineNumber) const {
    return highPerLine * static_cast<float>(lineNumber) + textTopPading;
  }

  void SetData(const std::shared_ptr<ChatData>& line, const ChatClick& systemClick, const ChatClick& positionClick,
               const std::shared_ptr<CharacterBrief>& senderBrief, const ChatCellLayout& layout);
  void OnClick();
  void InvalidateAvatarCache();

  // "[hh:mm]" for a line of today, "[dd/MM/yyyy]" for a line of an earlier day; days are compared
  // as calendar dates on the device's clock (the server's clock less its hour offset).
  static std::string CalculateTimeDisplay(std::string_view timeSend);
  static std::string CalculateTimeDisplay(std::string_view timeSend, platform::DateTime serverToday);
  // The server's clock as the lines' times are read: the hub's clock less its hour offset.
  static platform::DateTime ServerToday();

  static uint64_t AddAvatarSignatureValue(uint64_t signature, int32_t value) {
    return (signature ^ static_cast<uint64_t>(static_cast<uint32_t>(value))) * AvatarSignaturePrime;
  }
  static uint64_t GetAvatarSignature(
      const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::EquipmentVisual>>& equipments);
  static uint64_t GetAvatarSignature(
      const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>& equipments);

  // A copy of a row template's settings (the list makes its rows from the template).
  static platform::Component* Copy(const platform::Component& original, platform::GameObject& target,
                                   platform::CloneMap& map);

 protected:
  void OnDisable() override { InvalidateAvatarCache(); }

 private:
  void FillSystem(const ChatCellLayout& layout);
  void FillPlayer(const ChatData& line, const std::shared_ptr<CharacterBrief>& senderBrief,
                  const ChatCellLayout& layout);
  void ShowAvatar(bool shown);
  void DrawAvatar(const std::string& key, uint64_t signature,
                  const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::EquipmentVisual>>& looks);
};
