/*
 * Filling a row starts by forgetting the previous line, then looks up a rule for the line's kind
 * that decides how it is drawn and whether a click is forwarded. Typed lines build on the plain
 * fill and add name, time and avatar. The avatar is guarded by a key for who is shown and a
 * signature for what they wear, and it is loaded again only when one of them differs. Row copies
 * take over settings and widget references but no line, callback or avatar state.
 */
#include "social/chat/ChatLink.h"

#include "core/scene/SceneUtilsWidgets.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "events/ports/ISession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "ui/ports/IAvatarWidget.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::ChatID;

namespace {

enum class ChatRowForm { System, Player, Unknown, None };

// No kind sets both flags, so a row holds at most one of the two callbacks.
struct ChatRowRule {
  ChatRowForm form;
  bool keepForSystemClick;
  bool keepForPositionClick;
};

// There is no default case: a value outside the listed kinds leaves the switch and reaches the
// return at the end. A new kind needs a case here, or its lines are drawn as unknown ones.
ChatRowRule ChatRowRuleOf(ChatID kind) {
  switch (kind) {
    case ChatID::TakeItemFromStorage:
    case ChatID::MoveItemToStorage:
    case ChatID::PutEggToPetStable:
    case ChatID::CarePetStableEgg:
    case ChatID::TakePetFromPetStable:
    case ChatID::HatchPetStableEgg: return {ChatRowForm::System, true, false};
    case ChatID::WatchTower:
    case ChatID::StartProtect:
    case ChatID::EndProtect:
    case ChatID::HatchPetStableEggFailed: return {ChatRowForm::System, false, false};
    case ChatID::Player:
    case ChatID::Friend:
    case ChatID::Global: return {ChatRowForm::Player, false, false};
    case ChatID::PlayerPosition: return {ChatRowForm::Player, false, true};
    case ChatID::None:
    case ChatID::System:
    case ChatID::Local:
    case ChatID::Emote: return {ChatRowForm::None, false, false};
  }
  // Kinds come off the wire; one this build does not know is drawn as a typed line.
  return {ChatRowForm::Unknown, false, false};
}

// Only times marked as UTC are converted; any other kind is taken as local already.
platform::DateTime ChatLinkLocalClock(platform::DateTime t) {
  return t.kind == platform::DateTimeKind::Utc ? t.ToLocalTime() : t;
}

// Both look lists (worn items, a brief's looks) sign the fields the avatar draws.
template <class Look>
uint64_t ChatLinkSignatureOf(const platform::List<std::shared_ptr<Look>>& equipments) {
  // A null list signs -1 where a list signs its size, so null and empty give different signatures.
  if (equipments.IsNull()) return ChatLink::AddAvatarSignatureValue(ChatLink::AvatarSignatureOffset, -1);
  uint64_t signature =
      ChatLink::AddAvatarSignatureValue(ChatLink::AvatarSignatureOffset, static_cast<int32_t>(equipments.size()));
  for (const auto& entry : equipments) {
    // A null entry signs 0 and a present one 1, so a gap in the list counts too. Each step
    // multiplies after mixing in its value, which makes the result depend on the order of the
    // entries.
    signature = ChatLink::AddAvatarSignatureValue(signature, entry ? 1 : 0);
    if (!entry) continue;
    signature = ChatLink::AddAvatarSignatureValue(signature, static_cast<int32_t>(entry->equipmentType));
    signature = ChatLink::AddAvatarSignatureValue(signature, entry->itemId);
    signature = ChatLink::AddAvatarSignatureValue(signature, static_cast<int32_t>(entry->rareType));
  }
  return signature;
}

}  // namespace

void ChatLink::SetData(const std::shared_ptr<ChatData>& line, const ChatClick& systemClick,
                       const ChatClick& positionClick, const std::shared_ptr<CharacterBrief>& senderBrief,
                       const ChatCellLayout& layout) {
  // Cleared before the null check, so a reused row given no line cannot forward a click to its old
  // one.
  chatData = nullptr;
  systemClickCallback = nullptr;
  positionClickCallback = nullptr;
  if (!line) return;
  const ChatRowRule rule = ChatRowRuleOf(line->ChatId);
  switch (rule.form) {
    case ChatRowForm::None:
      platform::Debug::Log("Chat Data Error: " + std::string(KDR::EnumName(line->ChatId)));
      return;
    case ChatRowForm::System: FillSystem(layout); break;
    case ChatRowForm::Unknown:
      platform::Debug::LogWarning("Chat Data Error: unknown kind " +
                                  std::to_string(static_cast<int32_t>(line->ChatId)) + ", shown as a typed line");
      FillPlayer(*line, senderBrief, layout);
      break;
    case ChatRowForm::Player: FillPlayer(*line, senderBrief, layout); break;
  }
  // The line is kept only for kinds that react to a click; for the others chatData stays null and
  // OnClick does nothing.
  if (rule.keepForSystemClick) {
    chatData = line;
    systemClickCallback = systemClick;
  }
  if (rule.keepForPositionClick) {
    chatData = line;
    positionClickCallback = positionClick;
  }
}

void ChatLink::FillSystem(const ChatCellLayout& layout) {
  if (platform::RectTransform* rect = context.get()) rect->SetSizeDelta(layout.BubbleSize);
  // The text comes from the layout, not from the line, so it matches the bubble size computed with
  // it.
  if (platform::Text* text = message.get()) text->SetText(layout.Text);
  // A reused row would otherwise name the sender and time of the line it showed before.
  for (platform::Text* stale : {characterName.get(), time.get()})
    if (stale) stale->SetText("");
}

void ChatLink::FillPlayer(const ChatData& line, const std::shared_ptr<CharacterBrief>& senderBrief,
                          const ChatCellLayout& layout) {
  // Sets bubble and message and blanks the name and time, which are then written below.
  FillSystem(layout);
  // Names are other players' texts: never markup.
  if (platform::Text* name = characterName.get())
    name->SetText(KDR::Scene::SceneUtils::EscapeRichText(line.SenderCharacterName.str()));
  if (platform::Text* when = time.get()) when->SetText(CalculateTimeDisplay(line.TimeSend.str()));

  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* me = session ? session->myCharacter() : nullptr;
  const std::string& sender = line.SenderCharacterName.str();
  // The player's own lines are recognised by character name and take precedence over any brief.
  // They show what is worn now, so a change of equipment changes the signature and redraws the
  // avatar.
  if (me && !sender.empty() && me->characterName() == sender) {
    const auto worn = me->GetContainerItems(ILocalPlayer::ItemContainer::Equipped);
    platform::List<std::shared_ptr<BM::Equipment>> items(worn.begin(), worn.end());
    platform::List<std::shared_ptr<BM::EquipmentVisual>> looks;
    for (const auto& item : worn)
      if (item) looks.push_back(std::make_shared<BM::EquipmentVisual>(*item));
    // The "me:" and "brief:" prefixes keep the two sources apart, so the same name drawn from the
    // other source loads again.
    DrawAvatar("me:" + sender, GetAvatarSignature(items), looks);
    return;
  }
  if (senderBrief) {
    // A brief without an id is told apart by its character name instead.
    const std::string id = senderBrief->id.empty() ? senderBrief->characterName.str() : senderBrief->id.str();
    DrawAvatar("brief:" + id, GetAvatarSignature(senderBrief->equipments), senderBrief->equipments);
    return;
  }
  // With no look to draw, the question mark stands in. Clearing the cache makes the next drawable
  // sender load afresh.
  InvalidateAvatarCache();
  ShowAvatar(false);
}

void ChatLink::ShowAvatar(bool shown) {
  if (platform::GameObject* rect = avatarRect.get()) rect->SetActive(shown);
  if (platform::Image* mark = questionMark.get()) mark->gameObject().SetActive(!shown);
}

void ChatLink::DrawAvatar(const std::string& key, uint64_t signature,
                          const platform::List<std::shared_ptr<BM::EquipmentVisual>>& looks) {
  // Comes before the early return, because an unchanged avatar still has to be visible.
  ShowAvatar(true);
  if (key == loadedAvatarKey && signature == loadedAvatarSignature) return;
  loadedAvatarKey = key;
  loadedAvatarSignature = signature;
  ++avatarLoads;
  // The cast gives null for an unset reference or a component that is no avatar widget, and the
  // load is then skipped.
  if (auto* widget = dynamic_cast<IAvatarWidget*>(avatar.get())) widget->LoadData(looks);
}

// An empty key matches no sender, since the keys passed to DrawAvatar start with a prefix.
// OnDisable calls this too, so a row that was switched off loads its avatar again at the next
// typed line with a look.
void ChatLink::InvalidateAvatarCache() {
  loadedAvatarKey.clear();
  loadedAvatarSignature = 0;
}

void ChatLink::OnClick() {
  if (!chatData) return;
  // The local pointer keeps the line alive, and the same for both calls, even if a callback
  // refills this row and replaces chatData.
  const std::shared_ptr<ChatData> line = chatData;
  if (systemClickCallback) systemClickCallback(line);
  if (positionClickCallback) positionClickCallback(line);
}

platform::DateTime ChatLink::ServerToday() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // With the hub at 20:00 and an offset of 7 this gives 13:00. Without a hub the device's clock is
  // used as it is.
  return hub ? hub->CurrentTime().AddHours(-hub->serverOffsetTime()) : platform::DateTime::Now();
}

std::string ChatLink::CalculateTimeDisplay(std::string_view timeSend) {
  return CalculateTimeDisplay(timeSend, ServerToday());
}

std::string ChatLink::CalculateTimeDisplay(std::string_view timeSend, platform::DateTime serverToday) {
  // Both times are brought to local time before their dates are compared. A line sent at 23:50
  // shows its date from midnight on, even when it is only minutes old.
  const platform::DateTime sent = ChatLinkLocalClock(KDR::DataModel::Utils::DataUtils::StringToTime(timeSend));
  const platform::DateTime today = ChatLinkLocalClock(serverToday);
  // Whole calendar dates, so a line of the 28th of last month is not taken for today on the 3rd.
  if (sent.Date().ticks < today.Date().ticks)
    return KDR::Numeric::FormatText("[{0:D2}/{1:D2}/{2:D2}]", sent.Day(), sent.Month(), sent.Year());
  // Also reached by a line dated later than today, as only earlier days show a date.
  return KDR::Numeric::FormatText("[{0:D2}:{1:D2}]", sent.Hour(), sent.Minute());
}

uint64_t ChatLink::GetAvatarSignature(const platform::List<std::shared_ptr<BM::EquipmentVisual>>& equipments) {
  return ChatLinkSignatureOf(equipments);
}

// Signs the same fields as the overload for looks, so worn items can be signed without converting
// them first.
uint64_t ChatLink::GetAvatarSignature(const platform::List<std::shared_ptr<BM::Equipment>>& equipments) {
  return ChatLinkSignatureOf(equipments);
}

platform::Component* ChatLink::Copy(const platform::Component& original, platform::GameObject& target,
                                    platform::CloneMap& map) {
  // The cast is unchecked: the original must be a ChatLink, which the registration under this
  // type's typeid provides for.
  const auto& from = static_cast<const ChatLink&>(original);
  auto* copy = target.AddComponent<ChatLink>();
  copy->textTopPading = from.textTopPading;
  copy->textLeftPading = from.textLeftPading;
  copy->textRightPading = from.textRightPading;
  copy->highPerLine = from.highPerLine;
  const platform::Ref<ChatLink> self(copy);
  const ChatLink* source = &from;
  // The references are resolved in this later step, since the widgets they name may not have been
  // copied yet. The new row is held by a Ref and checked, as it may be gone by then; the source is
  // a raw pointer and must outlive the callback.
  map.AfterCopy([self, source](const platform::CloneMap& m) {
    ChatLink* c = self.get();
    if (!c) return;
    c->message = m.CopyOrSelf(source->message.get());
    c->characterName = m.CopyOrSelf(source->characterName.get());
    c->time = m.CopyOrSelf(source->time.get());
    c->messageBubble = m.CopyOrSelf(source->messageBubble.get());
    c->context = m.CopyOrSelf(source->context.get());
    c->avatar = m.CopyOrSelf(source->avatar.get());
    c->questionMark = m.CopyOrSelf(source->questionMark.get());
    c->avatarRect = m.CopyOrSelf(source->avatarRect.get());
  });
  return copy;
}

// Registers the copy function during static initialisation. The variable exists only to run that
// call and is never read, hence the attribute.
[[maybe_unused]] static const bool kChatLinkCopies =
    platform::ComponentCopies::Register(typeid(ChatLink), &ChatLink::Copy);
