/*
 * Keeps the lines of one chat list and passes them to a SocialListView, which calls back for
 * heights and rows. New lines go into _data at once, while the view is updated one frame later by
 * a single flush that either appends rows or reloads. Heights and texts come from a layout cache
 * keyed by the line's pointer, so whatever drops lines must drop their layouts too. SetData
 * changes only the stored lines; Load must follow to show them. The scroll position is learned
 * through the list's callback set in Init, so Init has to run before the list is used.
 */
#include "social/chat/MemberChatController.h"

#include <algorithm>
#include <atomic>

#include "core/scene/SceneUtilsWidgets.h"
#include "core/utils/Numeric.h"
#include "data/records/Card.h"
#include "data/static/DataHolder.h"
#include "events/ports/ISession.h"
#include "hud/windows/DialogText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextMetrics.h"
#include "social/chat/ChatMeasureSize.h"
#include "ui/UIManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::ChatID;

namespace {

std::atomic<MemberChatController::ChatValueSource> memberChatValueSource{nullptr};

// Tests by numeric range, so an id whose value lies between the two ends counts as a pet stable
// kind; new ids placed there are included without a change here.
bool MemberChatIsPetStable(ChatID kind) {
  const auto k = static_cast<int32_t>(kind);
  return k >= static_cast<int32_t>(ChatID::PutEggToPetStable) &&
         k <= static_cast<int32_t>(ChatID::HatchPetStableEggFailed);
}

bool MemberChatShowsTimeInText(ChatID kind) {
  switch (kind) {
    case ChatID::TakeItemFromStorage:
    case ChatID::MoveItemToStorage:
    case ChatID::WatchTower:
    case ChatID::StartProtect:
    case ChatID::EndProtect: return true;
    default: return MemberChatIsPetStable(kind);
  }
}

}  // namespace

// Layouts already cached keep the text of the earlier source until their entries are dropped.
MemberChatController::ChatValueSource MemberChatController::SetChatValueSource(ChatValueSource source) {
  return memberChatValueSource.exchange(source);
}

std::string MemberChatController::ChatValue(const ChatData& line) {
  // The pointer is loaded once into a local, so an exchange on another thread cannot turn it null
  // between the test and the call.
  if (ChatValueSource source = memberChatValueSource.load()) return source(line);
  switch (line.ChatId) {
    case ChatID::Player:
    case ChatID::Friend:
    case ChatID::Global:
    case ChatID::PlayerPosition: return KDR::Scene::SceneUtils::EscapeRichText(line.PlayerChat.str());
    default: return {};
  }
}

void MemberChatController::Init() {
  _data.clear();
  chatLayoutCache.clear();
  if (SocialListView* list = scroller.get()) {
    list->SetSource(this);
    // The callback holds a Ref and tests it instead of capturing a raw this, because the list may
    // outlive this controller.
    const platform::Ref<MemberChatController> self(this);
    list->scrolled = [self](float position) {
      if (MemberChatController* c = self.get()) c->scrolledPosition = position;
    };
  }
}

void MemberChatController::OnDestroy() {
  // The list is detached only if it still points here; by now another controller may have become
  // its source.
  if (SocialListView* list = scroller.get())
    if (list->source() == this) list->SetSource(nullptr);
  if (pendingAppendCoroutine) StopCoroutine(pendingAppendCoroutine);
}

void MemberChatController::GetAction(ChatClick systemClick, ChatClick positionClick) {
  systemClickCallback = std::move(systemClick);
  positionClickCallback = std::move(positionClick);
}

void MemberChatController::SetCharacterBriefs(const platform::List<std::shared_ptr<CharacterBrief>>& briefs) {
  characterBriefs.clear();
  AddCharacterBriefs(briefs);
}

void MemberChatController::AddCharacterBriefs(const platform::List<std::shared_ptr<CharacterBrief>>& briefs) {
  for (const auto& brief : briefs) AddCharacterBrief(brief);
}

// Briefs are keyed by name, so a later brief replaces the earlier one for the same name. Null or
// nameless briefs are skipped.
void MemberChatController::AddCharacterBrief(const std::shared_ptr<CharacterBrief>& brief) {
  if (!brief || brief->characterName.empty()) return;
  characterBriefs[brief->characterName.str()] = brief;
}

std::shared_ptr<MemberChatController::CharacterBrief> MemberChatController::GetCharacterBrief(
    const std::string& characterName) const {
  if (characterName.empty()) return nullptr;
  auto it = characterBriefs.find(characterName);
  return it == characterBriefs.end() ? nullptr : it->second;
}

void MemberChatController::SetData(const ChatLines& chatDatas) {
  _data.clear();
  chatLayoutCache.clear();
  // Null lines are dropped here and in AppendChat, which lets GetCellView dereference a line
  // without a test.
  for (const auto& line : chatDatas)
    if (line) _data.push_back(line);
}

void MemberChatController::Load() {
  if (SocialListView* list = scroller.get()) list->ReloadData(scrolledPosition);
}

// Empties the list and the view and returns to the top; the known briefs stay.
void MemberChatController::Reload() {
  _data.clear();
  chatLayoutCache.clear();
  scrolledPosition = 0;
  if (SocialListView* list = scroller.get()) list->ReloadData(0);
}

bool MemberChatController::IsActiveAndShown() const {
  return scroller.get() != nullptr && gameObject().activeInHierarchy();
}

bool MemberChatController::IsNearBottom() const {
  const SocialListView* list = scroller.get();
  // A list that fits its view reports position 0, which would read as the top, so short lists
  // count as being at the bottom. With a scroll size of 1000, the reader is near the bottom from
  // offset 980 on.
  if (_data.size() < 2 || !list || list->ScrollSize() <= 0) return true;
  return list->NormalizedPosition() >= BottomScrollThreshold;
}

void MemberChatController::AppendChat(const std::shared_ptr<ChatData>& chatData, int32_t maxHistory) {
  if (!chatData) return;
  // Both values depend on the size of _data, so they are read before the push.
  const bool nearBottom = IsNearBottom();
  const bool wasEmpty = _data.empty();
  _data.push_back(chatData);
  const bool pruned = PruneOldHistory(maxHistory);
  // While hidden, the line is only stored; the view needs a Load to show it.
  if (!IsActiveAndShown()) return;
  // The flags add up over the frame: one line that arrived near the bottom is enough to jump, and
  // one prune turns the whole flush into a reload, since pruning shifts every index.
  pendingJumpToBottom |= nearBottom;
  pendingReload |= wasEmpty || pruned;
  if (!pruned) ++pendingAppendCount;
  if (!pendingAppendCoroutine.IsRunning()) pendingAppendCoroutine = StartCoroutine(FlushPendingAppend());
}

bool MemberChatController::PruneOldHistory(int32_t maxHistory) {
  if (maxHistory <= 0) return false;
  const auto keep = static_cast<std::size_t>(maxHistory);
  // Pruning waits for a surplus so that full reloads stay rare. With a maximum of 20, nothing
  // happens up to 30 lines; the 31st drops the oldest 11. A maximum of zero or less means no
  // limit.
  if (_data.size() <= keep + static_cast<std::size_t>(ChatHistoryPruneBatchSize)) return false;
  const std::size_t drop = _data.size() - keep;
  // Layouts go first, while _data still holds the pointers that are their keys; a leftover entry
  // would also keep its line alive.
  for (std::size_t i = 0; i < drop; ++i) chatLayoutCache.erase(_data[i]);
  _data.erase(_data.begin(), _data.begin() + static_cast<std::ptrdiff_t>(drop));
  return true;
}

platform::Routine MemberChatController::FlushPendingAppend() {
  co_yield nullptr;
  // The handle and the counters are reset before the list is touched, so a line appended during
  // the update starts a flush of its own.
  pendingAppendCoroutine = platform::RoutineHandle();
  const int32_t count = pendingAppendCount;
  const bool reload = pendingReload;
  const bool jump = pendingJumpToBottom;
  pendingAppendCount = 0;
  pendingReload = false;
  pendingJumpToBottom = false;
  if (!IsActiveAndShown()) co_return;
  SocialListView* list = scroller.get();
  if (reload)
    list->ReloadData(scrolledPosition);
  else if (count > 0)
    list->AppendRows(count);
  // The jump comes last because the list clamps the index to the rows it already knows.
  if (jump) JumpToLast();
}

void MemberChatController::JumpToLast() {
  SocialListView* list = scroller.get();
  if (!list || _data.empty()) return;
  list->JumpToDataIndex(Count() - 1);
}

bool MemberChatController::IsMyChat(const std::string& senderName) const {
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* me = session ? session->myCharacter() : nullptr;
  return me && !senderName.empty() && me->characterName() == senderName;
}

std::string MemberChatController::RemoveHtmlTags(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      // A '<' starts a tag only if a '>' follows before the next line break. "a <b>x</b>" gives "a
      // x", while "1 < 2" stays whole.
      const std::size_t close = text.find_first_of(">\n", i + 1);
      if (close != std::string_view::npos && text[close] == '>') {
        i = close + 1;
        continue;
      }
    }
    out.push_back(text[i++]);
  }
  return out;
}

// The failed-hatch kind needs only the dialog text. The other kinds need both the equipment and
// its card, and give an empty text without them.
std::string MemberChatController::GetPetStableChatValue(const ChatData& chatData, const std::string& rawText) {
  UIManager* ui = UIManager::instance();
  if (!ui) return {};
  if (chatData.ChatId == ChatID::HatchPetStableEggFailed) return ui->ParseServerDialog(rawText);
  if (!chatData.Equipment) return {};
  const auto card = BM::DataHolder::Instance().GetData<BM::Card>(chatData.IndexDataHolder);
  if (!card) return {};
  const int language = ui->GetLanguageID();
  std::string itemName;
  if (chatData.ChatId == ChatID::HatchPetStableEgg)
    itemName = card->GetDescription(language).str();
  else if (card->equipmentType == BM::EquipmentType::Pet)
    itemName = DialogText::Get(125);
  else if (card->equipmentType == BM::EquipmentType::Egg)
    itemName = DialogText::Get(1553);
  else
    itemName = card->GetName(language).str();
  const platform::Color c = ui->GetColor(chatData.Equipment->rareType);
  // Rounds to the nearest byte: 0.5 becomes 128, written as 80 in hex.
  auto byte = [](float v) { return static_cast<int32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  const std::string hex = KDR::Numeric::FormatText("{0:X2}{1:X2}{2:X2}", byte(c.r), byte(c.g), byte(c.b));
  const std::string item =
      KDR::Numeric::FormatText("<color=#{0}>{1} Lv {2}</color>", hex, itemName, chatData.Equipment->level + 1);
  // Levels are stored from zero, so a stored level of 4 is shown as "Lv 5".
  std::string text = ui->ParseServerDialog(rawText);
  static constexpr std::string_view kMarker = "{PetStableItem}";
  // The search resumes behind the inserted text, so an item name that contains the marker cannot
  // cause an endless loop.
  for (std::size_t at = text.find(kMarker); at != std::string::npos; at = text.find(kMarker, at + item.size()))
    text.replace(at, kMarker.size(), item);
  return text;
}

// The text is built in order: base text, pet stable replacement, then the time prefix, so that the
// measured width includes all of it. The result is cached, so the time prefix stays as first
// computed until the entry is dropped.
MemberChatController::ChatCellLayout MemberChatController::ComputeLayout(const ChatData& chatData) const {
  std::string raw = ChatValue(chatData);
  if (MemberChatIsPetStable(chatData.ChatId)) raw = GetPetStableChatValue(chatData, raw);
  if (MemberChatShowsTimeInText(chatData.ChatId))
    raw = ChatLink::CalculateTimeDisplay(chatData.TimeSend.str()) + " " + raw;
  // Measured as the label shows it: tags take no room, escaped player text keeps its characters.
  const std::string measured = platform::TextMetrics::StripTags(raw);
  const ChatLink* style = chatTemplate.get();
  const platform::Text* text = style ? style->message.get() : nullptr;
  const int32_t lines = ChatMeasureSize::GetLineCount(text, measured, maxLineWidth);
  ChatCellLayout layout;
  if (lines > 1) {
    layout.BubbleSize = {maxLineWidth, style ? style->MultiLineBubbleHeight(lines) : 0};
    // The default height already holds one line. With the default sizes, three lines give 110 + 2
    // * 42 = 194.
    layout.CellHeight = defaultCellHeight + lineHeight * static_cast<float>(lines - 1);
  } else {
    const platform::Vector2 size = ChatMeasureSize::GetSize(text, measured, maxLineWidth);
    layout.BubbleSize = {size.x + (style ? style->TextHorizontalPadding() : 0),
                         style ? style->SingleLineBubbleHeight() : 0};
    layout.CellHeight = defaultCellHeight;
  }
  layout.Text = std::move(raw);
  return layout;
}

// The reference stays valid while other entries are added, but not after this line is pruned or
// the cache is cleared. A line changed after its first layout is not measured again.
const MemberChatController::ChatCellLayout& MemberChatController::GetOrCreateLayout(
    const std::shared_ptr<ChatData>& chatData) {
  static const ChatCellLayout kNone;
  if (!chatData) return kNone;
  auto it = chatLayoutCache.find(chatData);
  if (it == chatLayoutCache.end()) it = chatLayoutCache.emplace(chatData, ComputeLayout(*chatData)).first;
  return it->second;
}

float MemberChatController::GetCellViewSize(int32_t dataIndex) {
  if (dataIndex < 0 || dataIndex >= Count()) return 0;
  return GetOrCreateLayout(LineAt(dataIndex)).CellHeight;
}

platform::GameObject* MemberChatController::GetCellView(SocialListView& list, int32_t dataIndex) {
  if (dataIndex < 0 || dataIndex >= Count()) return nullptr;
  // A copy of the shared pointer keeps the line alive even if the callback below changes the list.
  const std::shared_ptr<ChatData> line = LineAt(dataIndex);
  ChatLink* rowTemplate =
      IsMyChat(line->SenderCharacterName.str()) && myChatTemplate ? myChatTemplate.get() : chatTemplate.get();
  if (!rowTemplate) return nullptr;
  platform::GameObject* row = list.TakeRow(rowTemplate->gameObject());
  if (!row) return nullptr;
  row->SetName("Cell " + std::to_string(dataIndex));
  std::shared_ptr<CharacterBrief> brief = GetCharacterBrief(line->SenderCharacterName.str());
  // The row is still filled, with a null brief. The report repeats whenever the row is built again
  // while the sender is unknown, so the receiver has to cope with repeats.
  if (!brief && missingCharacterBriefCallback) missingCharacterBriefCallback(dataIndex);
  if (ChatLink* link = row->GetComponent<ChatLink>())
    link->SetData(line, systemClickCallback, positionClickCallback, brief, GetOrCreateLayout(line));
  return row;
}
