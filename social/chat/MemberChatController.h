#pragma once
// Drives one scrolled chat list (world, clan system, clan members, a friend): keeps the lines,
// measures each one once, feeds the recycling list, keeps the list short, turns the lines of one
// frame into one update of the view, follows the bottom while the reader is there, and reports
// rows whose sender it does not know yet.
//
// The lines live in a double-ended store, so dropping the oldest lines of a long burst costs what
// it removes. A list fed with a maximum of 100 grows to 110 lines and drops back to 100 (with one
// full reload of the view) on the 111th.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "data/records/CharacterRecords.h"
#include "data/records/ChatRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/records/Nullable.h"
#include "platform/routines/Routine.h"
#include "social/chat/ChatLink.h"
#include "social/chat/SocialListView.h"

class MemberChatController : public platform::Component, public ISocialListSource {
 public:
  using ChatData = KDR::DataModels::BaseModels::ChatData;
  using CharacterBrief = KDR::DataModels::BaseModels::CharacterBrief;
  using ChatCellLayout = ::ChatCellLayout;
  using ChatClick = ChatLink::ChatClick;
  using ChatLines = platform::List<std::shared_ptr<ChatData>>;
  // The text of a line as a list shows it (coloured system texts, escaped typed texts).
  using ChatValueSource = std::string (*)(const ChatData&);

  static constexpr float BottomScrollThreshold = 0.98f;
  static constexpr int32_t ChatHistoryPruneBatchSize = 10;
  static constexpr int32_t kDefaultMaxHistory = 100;

  // ---- set with the scene
  platform::Ref<SocialListView> scroller;
  platform::Ref<ChatLink> chatTemplate;
  platform::Ref<ChatLink> myChatTemplate;
  float maxLineWidth = 480;
  float lineHeight = 42;
  float defaultCellHeight = 110;

  ChatClick systemClickCallback;
  ChatClick positionClickCallback;
  std::function<void(int32_t)> missingCharacterBriefCallback;
  float scrolledPosition = 1;

  // The program's source of line texts (the data hub's); without one a typed text is shown escaped.
  // Answers the source it replaces.
  static ChatValueSource SetChatValueSource(ChatValueSource source);
  static std::string ChatValue(const ChatData& line);

  void Init();
  void GetAction(ChatClick systemClick, ChatClick positionClick);
  void SetCharacterBriefs(const platform::List<std::shared_ptr<CharacterBrief>>& briefs);
  void AddCharacterBriefs(const platform::List<std::shared_ptr<CharacterBrief>>& briefs);
  void AddCharacterBrief(const std::shared_ptr<CharacterBrief>& brief);
  void ClearCharacterBriefs() { characterBriefs.clear(); }
  std::shared_ptr<CharacterBrief> GetCharacterBrief(const std::string& characterName) const;

  void SetData(const ChatLines& chatDatas);
  void Load();
  void Reload();
  void AppendChat(const std::shared_ptr<ChatData>& chatData, int32_t maxHistory);
  void JumpToLast();

  const ChatCellLayout& GetOrCreateLayout(const std::shared_ptr<ChatData>& chatData);
  bool IsMyChat(const std::string& senderName) const;
  static std::string RemoveHtmlTags(std::string_view text);
  static std::string GetPetStableChatValue(const ChatData& chatData, const std::string& rawText);

  int32_t Count() const { return static_cast<int32_t>(_data.size()); }
  const std::shared_ptr<ChatData>& LineAt(int32_t index) const { return _data[static_cast<std::size_t>(index)]; }
  std::size_t CachedLayouts() const { return chatLayoutCache.size(); }
  bool IsFlushPending() const { return pendingAppendCoroutine.IsRunning(); }

  // ---- the list's source
  int32_t GetNumberOfCells() override { return Count(); }
  float GetCellViewSize(int32_t dataIndex) override;
  platform::GameObject* GetCellView(SocialListView& list, int32_t dataIndex) override;

 protected:
  void OnDestroy() override;

 private:
  bool IsNearBottom() const;
  bool PruneOldHistory(int32_t maxHistory);
  platform::Routine FlushPendingAppend();
  ChatCellLayout ComputeLayout(const ChatData& chatData) const;
  bool IsActiveAndShown() const;

  std::deque<std::shared_ptr<ChatData>> _data;
  std::map<std::string, std::shared_ptr<CharacterBrief>, std::less<>> characterBriefs;
  std::unordered_map<std::shared_ptr<ChatData>, ChatCellLayout> chatLayoutCache;
  int32_t pendingAppendCount = 0;
  bool pendingReload = false;
  bool pendingJumpToBottom = false;
  platform::RoutineHandle pendingAppendCoroutine;
};
