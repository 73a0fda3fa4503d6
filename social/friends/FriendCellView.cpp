/*
 * Fills one friend row from a character brief and lets the row be cloned. SetDataToCell does the
 * main work and uses SetStatus for the online mark and PositionText for the coordinates. Widgets
 * that are not set are skipped, so the same class serves rows that lack some of them.
 */
#include "social/friends/FriendCellView.h"

#include <cmath>
#include <string>

#include "core/scene/SceneUtilsWidgets.h"
#include "core/utils/Numeric.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/ports/IAvatarWidget.h"

namespace BM = KDR::DataModels::BaseModels;

void FriendCellView::Awake() {
  // With initOnAwake set, all four buttons start hidden, and whoever owns the row turns on the
  // ones it needs. A row with the flag cleared keeps its buttons as they were laid out.
  if (!initOnAwake) return;
  for (platform::Button* b : {buttonAccept.get(), buttonDelete.get(), buttonChat.get(), buttonSendGift.get()})
    if (b) b->gameObject().SetActive(false);
}

std::string FriendCellView::PositionText(float x, float y) {
  auto whole = [](float v) {
    const double r = KDR::Numeric::Round(static_cast<double>(v), 0);
    // Casting NaN or infinity to an integer is undefined, so such a coordinate shows as 0. The
    // integer also drops a negative zero: -0.4 gives "0" and not "-0". For example, 12.5 and 13.5
    // give "12,14".
    return std::isfinite(r) ? static_cast<long long>(r) : 0LL;
  };
  return std::to_string(whole(x)) + "," + std::to_string(whole(y));
}

void FriendCellView::SetDataToCell(const std::shared_ptr<BM::CharacterBrief>& characterBrief, bool isActiveAccount,
                                   bool isRequest) {
  // A row without a brief still gets a blank name, an unknown position and the right mask, so a
  // reused row does not show the previous friend's text.
  if (!characterBrief) {
    if (platform::Text* name = username.get()) name->SetText("");
    if (platform::Text* at = position.get()) at->SetText("??,??");
    if (platform::GameObject* m = mask.get()) m->SetActive(!isActiveAccount);
    return;
  }
  if (auto* avatar = dynamic_cast<IAvatarWidget*>(avatarUI.get())) avatar->LoadData(characterBrief->equipments);
  SetStatus(characterBrief->isOnline);
  // Another player's name: never markup.
  if (platform::Text* name = username.get())
    name->SetText(KDR::Scene::SceneUtils::EscapeRichText(characterBrief->characterName.str()));
  std::string at = isRequest ? "??,??" : PositionText(characterBrief->posX, characterBrief->posY);
  if (!isActiveAccount) at = "??,??";
  if (platform::Text* text = position.get()) text->SetText(at);
  if (platform::GameObject* m = mask.get()) m->SetActive(!isActiveAccount);
}

void FriendCellView::SetStatus(bool online) {
  if (platform::Image* mark = onlineMark.get()) mark->SetColor(online ? onlineColor : offlineColor);
}

platform::Component* FriendCellView::Copy(const platform::Component& original, platform::GameObject& target,
                                          platform::CloneMap& map) {
  // The cast relies on the registration below, which ties this function to exactly this type.
  const auto& from = static_cast<const FriendCellView&>(original);
  auto* copy = target.AddComponent<FriendCellView>();
  // Plain values are copied right away. A new field has to be added here or in the callback below,
  // or clones keep its default.
  copy->onlineColor = from.onlineColor;
  copy->offlineColor = from.offlineColor;
  copy->initOnAwake = from.initOnAwake;
  const platform::Ref<FriendCellView> self(copy);
  const FriendCellView* source = &from;
  // References to other objects wait for the AfterCopy step, because they are looked up in the
  // clone map and not taken from the source as they stand. The source is held by plain pointer, so
  // it must live until this runs.
  map.AfterCopy([self, source](const platform::CloneMap& m) {
    FriendCellView* c = self.get();
    if (!c) return;
    c->avatarUI = m.CopyOrSelf(source->avatarUI.get());
    c->onlineMark = m.CopyOrSelf(source->onlineMark.get());
    c->username = m.CopyOrSelf(source->username.get());
    c->position = m.CopyOrSelf(source->position.get());
    c->mask = m.CopyOrSelf(source->mask.get());
    c->buttonAccept = m.CopyOrSelf(source->buttonAccept.get());
    c->buttonDelete = m.CopyOrSelf(source->buttonDelete.get());
    c->buttonChat = m.CopyOrSelf(source->buttonChat.get());
    c->buttonSendGift = m.CopyOrSelf(source->buttonSendGift.get());
  });
  return copy;
}

// The variable exists for its initialiser, which registers the copy function during static
// initialisation.
[[maybe_unused]] static const bool kFriendCellViewCopies =
    platform::ComponentCopies::Register(typeid(FriendCellView), &FriendCellView::Copy);
