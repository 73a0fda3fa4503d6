/*
 * Fills one leaderboard row from whichever source a list or panel has: a brief, loose values, a
 * live player, or the local player and clan. The brief forms unpack their record into the
 * loose-value forms, which show the row, write its texts, store the reward callback and config,
 * and end in UpdateRankAndIcon. An empty name goes through ResetUI instead of the texts. The
 * reward button reads the stored callback, config and data index when pressed, so its effect
 * depends on the latest Load that set them. Copy, registered at start-up, makes new rows from a
 * template.
 */
#include "clans/ui/ClanLeaderboardUI.h"

#include "characters/PlayerBehavior.h"
#include "data/ports/ICharacterVisual.h"
#include "data/ports/IClientClanManager.h"
#include "data/records/CharacterTitle.h"
#include "hud/windows/DialogText.h"
#include "hud/windows/LocalPlayerObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Tween.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/assets/UIResourceDatabase.h"
#include "ui/ports/IAvatarWidget.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

void SetRowText(const platform::Ref<platform::Text>& text, const std::string& value) {
  if (platform::Text* t = text.get()) t->SetText(value);
}

std::string WithoutRegionId(const std::string& id) {
  const UIManager* ui = UIManager::instance();
  return ui ? ui->RemoveRegionId(id) : id;
}

// Zero and negatives both read "0": -5 gives "0", 7 gives "7". The local player's and clan's own
// rows use this, while SetScore prints a negative value as it is.
std::string ScoreText(int32_t value) { return value < 1 ? std::string("0") : std::to_string(value); }

// Null entries are dropped here, so the avatar widget gets a list without gaps. A player with no
// ICharacterVisual component yields an empty list.
ClanLeaderboardUI::Visuals LooksOfLocalPlayer(const PlayerBehavior& me) {
  ClanLeaderboardUI::Visuals looks;
  if (const ICharacterVisual* visual = me.GetComponent<ICharacterVisual>())
    for (const auto& look : visual->EquipmentVisuals())
      if (look) looks.push_back(look);
  return looks;
}

}  // namespace

void ClanLeaderboardUI::Start() {
  if (platform::Button* button = btnViewReward.get()) {
    // The listener holds a Ref rather than a bare `this`, so a press that comes after the row is
    // gone finds null and does nothing.
    const platform::Ref<ClanLeaderboardUI> self(this);
    button->onClick.AddListener([self] {
      if (ClanLeaderboardUI* row = self.get()) row->OnClickViewReward();
    });
  }
}

void ClanLeaderboardUI::OnClickViewReward() {
  // Calling an empty std::function would throw, hence the test. The index passed on is the one
  // from SetDataIndex (0 until set), not the rank index given to Load.
  if (leaderboardView) leaderboardView(dataIndex_, leaderboardConfig);
}

// The region id is taken off here because the loose-value form writes the clan id exactly as it
// receives it. Code that calls that form directly has to strip it first.
void ClanLeaderboardUI::Load(const CharacterBrief& playerData, int32_t rankIndex, ViewReward view, ConfigPtr config) {
  Load(playerData.characterName.str(), WithoutRegionId(playerData.clanId.str()), playerData.trophy,
       playerData.equipments, playerData.titleId, rankIndex, std::move(view), std::move(config));
}

void ClanLeaderboardUI::Load(const std::string& characterName, const std::string& clanId, int32_t scoreValue,
                             const Visuals& equipments, int32_t titleId, int32_t rankIndex, ViewReward view,
                             ConfigPtr config) {
  gameObject().SetActive(true);
  if (characterName.empty()) {
    ResetUI();
  } else {
    SetRowText(playerName, characterName);
    SetRowText(clanName, clanId);
    SetScore(scoreValue);
    if (auto* face = dynamic_cast<IAvatarWidget*>(avatar.get())) face->LoadData(equipments);
    std::string titleText;
    // -1 means no title and leaves the text blank. Another id whose record can't be found shows
    // the missing-title dialog instead.
    if (titleId != -1) {
      const UIManager* ui = UIManager::instance();
      const auto record = ui ? ui->GetTitle(titleId) : nullptr;
      titleText = record ? record->GetName(0).str() : DialogText::Get(kMissingTitleDialog);
    }
    SetRowText(title, titleText);
  }
  leaderboardView = std::move(view);
  // Copied, not moved, because the next line still reads `config`; a moved-from pointer would be
  // null and the currency icon would fall back to the default.
  leaderboardConfig = config;
  UpdateRankAndIcon(rankIndex, config);
}

void ClanLeaderboardUI::Load(const ClanDataBrief& clanData, int32_t rankIndex, ViewReward view, ConfigPtr config) {
  Load(clanData.clanName.str(), clanData.trophy, clanData.level, clanData.numberMember, clanData.numberBuilding,
       rankIndex, std::move(view), std::move(config));
}

// The last five numbers share one type, so swapping two of them compiles without complaint. Unlike
// the player form, this one strips the region id itself and expects the full clan name.
void ClanLeaderboardUI::Load(const std::string& clan, int32_t clanTrophy, int32_t clanLevel, int32_t members,
                             int32_t buildings, int32_t rankIndex, ViewReward view, ConfigPtr config) {
  gameObject().SetActive(true);
  if (clan.empty()) {
    ResetUI();
  } else {
    SetRowText(clanName, WithoutRegionId(clan));
    SetScore(clanTrophy);
    // The clan form has no blank between the caption and the level.
    SetRowText(level, DialogText::Get(kLevelDialog) + std::to_string(clanLevel));
    SetRowText(numberMember, std::to_string(members));
    SetRowText(numberBuilding, std::to_string(buildings));
  }
  leaderboardView = std::move(view);
  leaderboardConfig = config;
  UpdateRankAndIcon(rankIndex, config);
}

// Rank, icon, title and reward callback are not touched and keep what an earlier load gave them.
void ClanLeaderboardUI::Load(const PlayerBehavior& playerBehavior) {
  SetRowText(playerName, playerBehavior.NetworkcharacterName().str());
  SetRowText(clanName, playerBehavior.NetworkclanId().str());
  SetRowText(score, "--");
  if (auto* face = dynamic_cast<IAvatarWidget*>(avatar.get())) face->LoadData(LooksOfLocalPlayer(playerBehavior));
  gameObject().SetActive(true);
}

// Changes name, score and avatar and nothing else. The row is not activated here, so a hidden one
// stays hidden.
void ClanLeaderboardUI::LoadPlayerTeamBattle(const CharacterBrief& playerData, int32_t scoreMember) {
  SetRowText(playerName, playerData.characterName.str());
  SetScore(scoreMember);
  if (auto* face = dynamic_cast<IAvatarWidget*>(avatar.get())) face->LoadData(playerData.equipments);
}

// With no local player the texts are blank, the score is "0" and the avatar is left as it was.
// `config` picks the icon but is not stored, so the reward button keeps its earlier callback and
// config.
void ClanLeaderboardUI::LoadPlayerDefault(ConfigPtr config) {
  const PlayerBehavior* me = HUDWindows::LocalPlayerObject();
  SetRowText(playerName, me ? me->NetworkcharacterName().str() : std::string());
  SetRowText(clanName, me ? WithoutRegionId(me->NetworkclanId().str()) : std::string());
  if (auto* face = dynamic_cast<IAvatarWidget*>(avatar.get()); face && me) face->LoadData(LooksOfLocalPlayer(*me));
  SetRowText(score, ScoreText(me ? me->GetTrophy() : 0));
  SetRowText(title, "");
  if (platform::Image* r = imageRank.get()) r->gameObject().SetActive(false);
  SetRowText(index, "???");
  UpdateRankAndIcon(-1, config);
}

void ClanLeaderboardUI::LoadClanDefault(ConfigPtr config) {
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  const std::shared_ptr<const BM::ClanData> clan = clans ? clans->clanData() : nullptr;
  // Without clan data the row keeps its previous content.
  if (!clan) return;
  const std::string name = clan->clanName.str();
  SetRowText(clanName, WithoutRegionId(name));
  int32_t value = clan->trophy;
  // Trophies are the fallback. A known amount replaces them even when it is 0: trophy 300 with an
  // amount of 0 shows "0". The lookup gets the full clan name, region id included.
  if (config && clanCurrency)
    if (const std::optional<int32_t> amount = clanCurrency(name, config->currencyType)) value = *amount;
  SetRowText(score, ScoreText(value));
  // The own clan's row puts a blank between the caption and the level.
  SetRowText(level, DialogText::Get(kLevelDialog) + " " + std::to_string(clan->GetClanLevel()));
  SetRowText(numberMember, std::to_string(clan->GetNumberMember()));
  SetRowText(numberBuilding, std::to_string(clan->GetBuildingNumber()));
  if (platform::Image* r = imageRank.get()) r->gameObject().SetActive(false);
  UpdateRankAndIcon(-1, config);
}

void ClanLeaderboardUI::UpdateRankAndIcon(int32_t rankIndex, const ConfigPtr& config) {
  // Any negative position (from data or the wire) is unranked.
  const int32_t shown = rankIndex < 0 ? -1 : rankIndex;
  int32_t used = shown;
  // With no rank sprites `used` stays the raw position, so the chest is picked by position, and -1
  // is kept out by the `used >= 0` test below.
  if (rank.empty()) {
    if (platform::Image* r = imageRank.get()) r->gameObject().SetActive(false);
  } else {
    const int32_t last = static_cast<int32_t>(rank.size()) - 1;
    used = shown == -1 || shown >= last ? last : shown;
    if (platform::Image* r = imageRank.get()) {
      if (used < last) r->SetSprite(rank[static_cast<std::size_t>(used)]);
      r->gameObject().SetActive(used < last);
    }
  }
  if (platform::Image* icon = imgIcon.get()) {
    platform::SpriteRef sprite;
    if (config) sprite = UIRes::FindUIElement<BM::CurrencyID, platform::SpriteRef>(config->currencyType);
    // The default icon covers both a missing config and a currency without a sprite. If there is
    // no database either, the icon is set to an empty sprite.
    if (!sprite)
      if (const UIResourceDatabase* db = UIRes::DB()) sprite = db->defaultIcon;
    icon->SetSprite(sprite);
  }
  // A slot beyond the end of `chest` leaves the chest image as it was.
  if (used >= 0 && static_cast<std::size_t>(used) < chest.size())
    if (platform::Image* c = imgChest.get()) c->SetSprite(chest[static_cast<std::size_t>(used)]);
  SetRowText(index, shown == -1 ? std::string("???") : std::to_string(shown + 1));
}

void ClanLeaderboardUI::SetScore(int32_t value) { SetRowText(score, std::to_string(value)); }

void ClanLeaderboardUI::ResetUI() {
  for (auto* text : {playerName.get(), clanName.get(), level.get(), numberMember.get(), numberBuilding.get(),
                     score.get(), title.get()})
    if (text) text->SetText("");
  if (auto* face = dynamic_cast<IAvatarWidget*>(avatar.get())) face->HideAvatar();
  if (platform::Image* r = imageRank.get()) r->gameObject().SetActive(false);
  SetRowText(index, "???");
  if (platform::Image* icon = imgIcon.get()) icon->SetSprite(nullptr);
  leaderboardConfig = nullptr;
}

void ClanLeaderboardUI::HightLight() {
  platform::Image* image = hightlight.get();
  if (!image) return;
  platform::Color c = image->color();
  // Starting from transparent makes the first fade visible even if an earlier highlight left some
  // alpha. With 0.2 s fades, the image is opaque at 0.2 s, starts to fade out at 0.4 s and is
  // clear at 0.6 s.
  c.a = 0;
  image->SetColor(c);
  platform::Tweens::Fade(image, 1, kFadeSeconds).SetLink(this);
  platform::Tweens::Fade(image, 0, kFadeSeconds).SetDelay(2 * kFadeSeconds).SetLink(this);
}

void ClanLeaderboardUI::DeActive() {
  gameObject().SetActive(false);
  // The alpha is cleared so that a row hidden in mid-highlight does not come back lit when it is
  // shown again.
  if (platform::Image* image = hightlight.get()) {
    platform::Color c = image->color();
    c.a = 0;
    image->SetColor(c);
  }
}

// Sprites, callbacks and config are plain values and are copied at once. Widget references wait
// for AfterCopy, because their counterparts in the new object may not exist yet. dataIndex_ is not
// carried over, so a new row starts at 0 until SetDataIndex is called.
platform::Component* ClanLeaderboardUI::Copy(const platform::Component& original, platform::GameObject& target,
                                             platform::CloneMap& map) {
  const auto& from = static_cast<const ClanLeaderboardUI&>(original);
  auto* copy = target.AddComponent<ClanLeaderboardUI>();
  copy->rank = from.rank;
  copy->chest = from.chest;
  copy->leaderboardView = from.leaderboardView;
  copy->leaderboardConfig = from.leaderboardConfig;
  copy->clanCurrency = from.clanCurrency;
  const platform::Ref<ClanLeaderboardUI> self(copy);
  // A raw pointer, so the original has to stay alive until the AfterCopy callbacks have run.
  const ClanLeaderboardUI* source = &from;
  map.AfterCopy([self, source](const platform::CloneMap& m) {
    ClanLeaderboardUI* c = self.get();
    if (!c) return;
    // Each braced list needs a single element type, so texts and images get their own loops, and
    // the avatar and button are set singly. A new widget field must be added here or copies will
    // have it unset.
    for (auto [to, of] : {std::pair{&c->clanName, &source->clanName}, std::pair{&c->score, &source->score},
                          std::pair{&c->level, &source->level}, std::pair{&c->numberMember, &source->numberMember},
                          std::pair{&c->numberBuilding, &source->numberBuilding}, std::pair{&c->index, &source->index},
                          std::pair{&c->playerName, &source->playerName}, std::pair{&c->title, &source->title}})
      *to = m.CopyOrSelf(of->get());
    for (auto [to, of] : {std::pair{&c->hightlight, &source->hightlight}, std::pair{&c->imageRank, &source->imageRank},
                          std::pair{&c->imgChest, &source->imgChest}, std::pair{&c->imgIcon, &source->imgIcon}})
      *to = m.CopyOrSelf(of->get());
    c->avatar = m.CopyOrSelf(source->avatar.get());
    c->btnViewReward = m.CopyOrSelf(source->btnViewReward.get());
  });
  return copy;
}

namespace {
// The constant exists for its initializer, which registers Copy for this type during static
// initialization.
[[maybe_unused]] const bool kClanLeaderboardUICopies =
    platform::ComponentCopies::Register(typeid(ClanLeaderboardUI), &ClanLeaderboardUI::Copy);
}  // namespace
