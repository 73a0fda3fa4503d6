/*
 * Turns numbers, ids and server strings into display text in the current language.
 * RefreshDataCaches has to fill the tables first; until then lookups give empty text or null
 * records. Dialog lookups share the language and dialog table held per context, while the card,
 * title and quest tables belong to the instance. A language change stores the new id and then has
 * the views and shop panels rebuild their texts from it.
 */
#include "ui/manager/DialogTexts.h"

#include <climits>
#include <cmath>

#include "core/scene/SceneUtilsDevice.h"
#include "core/utils/Numeric.h"
#include "data/records/Card.h"
#include "data/records/CharacterTitle.h"
#include "data/records/Dialog.h"
#include "data/records/Quest.h"
#include "data/static/DataHolder.h"
#include "events/IShopPanel.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "ui/UIManager.h"

using KDR::DataModels::BaseModels::DataHolder;
using KDR::DataModels::BaseModels::DataTablePtr;
using KDR::DataModels::BaseModels::EquipmentType;
using KDR::DataModels::BaseModels::MemberRole;
using KDR::DataModels::BaseModels::RareType;
using platform::TimeSpan;
namespace Numeric = KDR::Numeric;

DialogTexts::DialogTexts(UIManager& m) : m_(m) { stringBuilder.reserve(20); }

namespace {

// The language and the dialog table, which the static text operations read without an instance.
struct TextState {
  int languageId = 0;
  DataTablePtr<KDR::DataModels::BaseModels::Dialog> dialogCache;
};

// The static dialog methods and the instance both go through here, so a language set by
// SetLanguageID is what GetDialog reads next in the same context.
TextState& Texts() {
  static const platform::ContextLocal<TextState> state;
  return state.Get();
}

// The record at `id` of a cached table, or null.
template <class T>
std::shared_ptr<T> Row(const DataTablePtr<T>& table, int id) {
  // The id is the index in the table. A missing table, a negative id or one past the end gives
  // null, which callers turn into empty text.
  if (!table || id < 0 || static_cast<std::size_t>(id) >= table->size()) return nullptr;
  return (*table)[static_cast<std::size_t>(id)];
}

template <class T>
std::pair<std::string, std::string> NameAndDescription(const std::shared_ptr<T>& row) {
  if (!row) return {"", ""};
  const int language = Texts().languageId;
  return {row->GetName(language), row->GetDescription(language)};
}

}  // namespace

std::string DialogTexts::GetDialog(int dialogId) {
  auto row = Row(Texts().dialogCache, dialogId);
  return row ? std::string(row->GetName(Texts().languageId)) : std::string();
}

std::pair<std::string, std::string> DialogTexts::GetFullDialog(int dialogId) {
  return NameAndDescription(Row(Texts().dialogCache, dialogId));
}

std::pair<std::string, std::string> DialogTexts::GetFullDialogMob(int mobId) const {
  return NameAndDescription(Row(cardCache, mobId));
}

std::pair<std::string, std::string> DialogTexts::GetFullDialogQuest(int questId) const {
  return NameAndDescription(Row(questCache, questId));
}

std::string DialogTexts::GetDialogStatVipBonus(KDR::DataModels::BaseModels::VipBonusType vipBonusType) const {
  const int32_t dialogId = vipBonusToDialog.GetDialogID(vipBonusType);
  // The mapper's -1 means that the kind has no dialog.
  return dialogId == -1 ? std::string() : GetDialog(dialogId);
}

std::string DialogTexts::FormatNumber(int value) { return value <= 999 ? std::to_string(value) : Bignumber(value); }

// Cuts to one decimal after a comma and does not round: 1234 gives 1 and 2, so "1,2k", and 1999
// gives "1,9k". A zero decimal is left out, so 1050 gives "1k".
std::string DialogTexts::Bignumber(int value) {
  const int hundreds = static_cast<int>(std::floor(static_cast<float>(value % 1000) / 100.0f));
  const int thousands = value / 1000;
  std::string out = std::to_string(thousands);
  if (hundreds >= 1) {
    out += ',';
    out += std::to_string(hundreds);
  }
  out += 'k';
  return out;
}

std::string DialogTexts::GetRoleDialog(MemberRole memberRole) const {
  switch (memberRole) {
    case MemberRole::Leader: return GetDialog(1113);
    case MemberRole::Coleader: return GetDialog(1114);
    case MemberRole::Member: return GetDialog(85);
  }
  // Reached only by a value outside the three roles, since each case returns.
  platform::Debug::LogError("[MemberUI] Member role not exist!");
  return "";
}

std::string DialogTexts::GetRareText(RareType rareType) const {
  switch (rareType) {
    case RareType::Common: return GetDialog(65);
    case RareType::Rare: return GetDialog(66);
    case RareType::Epic: return GetDialog(67);
    case RareType::Legendary: return GetDialog(111);
  }
  return "";
}

namespace {

// The first entry for the type wins; a type absent from the table gets the fallback dialog.
std::string EquipmentDialog(const std::vector<EquipmentTypeDialog>& table, EquipmentType type, int fallback) {
  for (const EquipmentTypeDialog& e : table)
    if (e.EquipmentType == type) return DialogTexts::GetDialog(e.DialogId);
  return DialogTexts::GetDialog(fallback);
}

}  // namespace

std::string DialogTexts::GetEquipmentTypeUse(EquipmentType equipmentType) const {
  return EquipmentDialog(m_.equipmentTypeUseTitle, equipmentType, 52);
}

std::string DialogTexts::GetEquipmentTypeUnUse(EquipmentType equipmentType) const {
  return EquipmentDialog(m_.equipmentTypeUnUseTitle, equipmentType, 55);
}

// Replaces each {DialogId=N} by that dialog's text in one pass. In "Hi {DialogId=85}!" the
// reference starts at 3 and its brace closes at 15, so "Hi " is copied, dialog 85 added, and the
// scan resumes at 16. Inserted text is not scanned again.
std::string DialogTexts::ParseServerDialog(std::string_view text) const {
  static constexpr std::string_view kOpen = "{DialogId=";
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = text.find(kOpen, pos);
    if (start == std::string_view::npos) break;
    std::size_t end = start + kOpen.size();
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    const bool digits = end > start + kOpen.size();
    if (!digits || end >= text.size() || text[end] != '}') {
      // Not a reference: keep the opening brace and look again after it.
      out.append(text.substr(pos, start + 1 - pos));
      // Moving on by one character lets a proper reference inside the broken one still be found,
      // as in "{DialogId={DialogId=85}".
      pos = start + 1;
      continue;
    }
    out.append(text.substr(pos, start - pos));
    std::string_view number = text.substr(start + kOpen.size(), end - start - kOpen.size());
    int64_t value = 0;
    bool fits = true;
    for (char c : number) {
      value = value * 10 + (c - '0');
      // Checked after each digit, so the 64-bit value cannot overflow however long the number is.
      // A number above INT32_MAX leaves the reference in the text as it was.
      if (value > INT32_MAX) {
        fits = false;
        break;
      }
    }
    if (fits)
      out += GetDialog(static_cast<int>(value));
    else
      out.append(text.substr(start, end + 1 - start));
    pos = end + 1;
  }
  out.append(text.substr(pos < text.size() ? pos : text.size()));
  return out;
}

// Cuts out every "_N", where N is the server index, not just one at the end: with index 1, "A_1
// B_1" becomes "A B". Without a data hub the index counts as 0.
std::string DialogTexts::RemoveRegionId(std::string_view input) const {
  if (input.empty()) return "";
  KDR::DataModels::BaseModels::IDataHub* battle = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  std::string suffix(1, '_');  // appended, not "_" + text: GCC 12 misreads that form in optimised builds
  suffix += std::to_string(battle ? battle->serverIndex() : 0);
  std::string out;
  std::size_t pos = 0;
  for (std::size_t hit; (hit = input.find(suffix, pos)) != std::string_view::npos; pos = hit + suffix.size())
    out.append(input.substr(pos, hit - pos));
  out.append(input.substr(pos));
  return out;
}

// Hours appear only from 3600 seconds on: 925 gives "15:25" and 36925 gives "10:15:25". Hours are
// not wrapped at 24. The shared builder is cleared first, and the caller gets a copy that later
// calls do not change.
std::string DialogTexts::GetTimeText(float timeRemain) {
  const int s = Numeric::ToInt32(static_cast<double>(timeRemain));
  std::string& sb = stringBuilder;
  sb.clear();
  if (s >= 3600) {
    Numeric::AppendD(sb, s / 3600, 2);
    sb += ':';
  }
  Numeric::AppendD(sb, (s % 3600) / 60, 2);
  sb += ':';
  Numeric::AppendD(sb, s % 60, 2);
  return sb;
}

void DialogTexts::UpdateTimeText(float timeRemain, platform::Text* text) {
  if (text) text->SetText(GetTimeText(timeRemain));
}

std::string DialogTexts::DisplayTime(TimeSpan t) {
  return Numeric::FormatText("{0:D2}h:{1:D2}m:{2:D2}s", t.Hours(), t.Minutes(), t.Seconds());
}

TimeSpan DialogTexts::GetTimeUntilNextDay() const {
  KDR::DataModels::BaseModels::IDataHub* battle = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  // The server's offset is subtracted from its time, so 09:00 with an offset of 7 counts as 02:00.
  // Without a data hub the device clock is used.
  platform::DateTime now =
      battle ? battle->CurrentTime().AddHours(-battle->serverOffsetTime()) : platform::DateTime::Now();
  now = now.ToUniversalTime();
  platform::DateTime nextMidnight = platform::DateTime::UtcNow().Date().AddDays(1);
  return TimeSpan(nextMidnight.ticks - now.ticks);
}

int DialogTexts::GetLanguageID() { return Texts().languageId; }

void DialogTexts::SetLanguageID(int index) {
  // Stored before OnChangeLanguage, because the views read their texts with this id.
  Texts().languageId = index;
  if (DeviceLocalSetting* setting = m_.deviceSetting()) setting->SetLanguageId(index);
  OnChangeLanguage();
}

void DialogTexts::OnChangeLanguage() {
  // A copy, so a view that changes the manager's list while it reloads does not upset the loop.
  // The shop panels below are copied for the same reason.
  const std::vector<platform::Ref<BaseView>> all = m_.Views();
  for (const auto& view : all)
    if (BaseView* v = view.get()) v->ChangeLanguage();
  for (const auto& shop : std::vector<platform::Ref<platform::Component>>(shopUIs))
    if (auto* panel = dynamic_cast<IShopPanel*>(shop.get())) panel->ReloadBoxPanels();
  platform::Debug::Log(
      Numeric::FormatText("[Debug][ShopUI] Refreshed shop titles for language {0}.", Texts().languageId));
}

// Works in two steps: the device's code gives an index in LanguageCode, then the position of that
// index in languageIDs is the result. With languageIDs 4, 2, 7 and index 2 the result is 1. A code
// or index that is not found gives 0.
int DialogTexts::GetSystemLanguageId() {
  const std::string code = KDR::Scene::SceneUtils::GetDeviveLanguageCode();
  int device = -1;
  for (std::size_t i = 0; i < DataHolder::kLanguageCount; ++i)
    if (DataHolder::LanguageCode[i] == code) device = static_cast<int>(i);
  if (device < 0) return 0;
  const auto& ids = DataHolder::Instance().languageIDs;
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (ids[i] == device) return static_cast<int>(i);
  return 0;
}

// A further call swaps in the current tables; records already handed out stay alive through their
// shared pointers.
void DialogTexts::RefreshDataCaches() {
  DataHolder& data = DataHolder::Instance();
  cardCache = data.GetDatas<Card>();
  titleCache = data.GetDatas<CharacterTitle>();
  Texts().dialogCache = data.GetDatas<KDR::DataModels::BaseModels::Dialog>();
  questCache = data.GetDatas<Quest>();
}

std::shared_ptr<DialogTexts::Card> DialogTexts::GetCard(int itemId) const { return Row(cardCache, itemId); }
std::shared_ptr<DialogTexts::CharacterTitle> DialogTexts::GetTitle(int itemId) const { return Row(titleCache, itemId); }
std::shared_ptr<DialogTexts::Quest> DialogTexts::GetQuest(int itemId) const { return Row(questCache, itemId); }

platform::Component* DialogTexts::GetShopUI(int id) const {
  for (const auto& shop : shopUIs)
    if (auto* panel = dynamic_cast<IShopPanel*>(shop.get()); panel && panel->shopId() == id) return shop.get();
  return nullptr;
}

void DialogTexts::AddShopUIs(platform::Component* shopUI) {
  if (shopUI) shopUIs.emplace_back(shopUI);
}
