/*
 * Shows a preview figure and pet in one of the map's labs, in front of cameraChar. Initialize
 * picks the lab and must run before the loads, which parent what they spawn to currentLab and
 * write to the labels found there. Each body load clears the previous preview, spawns a body from
 * the pool and draws the looks on its sprites; the player and set loads share DrawLooks, while
 * cosmetic skins are drawn directly. Clear hands body and pet back under the template names
 * remembered when they were spawned.
 */
#include "appearance/PreviewCharacterUi.h"

#include <algorithm>
#include <cmath>

#include "appearance/CharacterVisual.h"
#include "appearance/PetBehavior.h"
#include "characters/CharacterBodySprites.h"
#include "characters/CharacterResourceNames.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterEquipments.h"
#include "data/ports/IDataHolder.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/widgets/Canvas.h"
#include "session/ClientManager.h"
#include "ui/AnimationHelper.h"
#include "ui/UIManager.h"
#include "world/view/MapManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;

namespace {

std::shared_ptr<BM::Card> PreviewCard(int32_t itemId) {
  const BM::IDataHolder* data = platform::Service<BM::IDataHolder>::Get();
  return data ? data->GetCard(itemId) : nullptr;
}

// The card as the interface names it (pets are pooled under that name).
std::string PreviewCardName(int32_t itemId) {
  // The data holder's card is the fallback when the interface has no manager or no such card. An
  // empty result means no pet is spawned.
  if (const IUIManager* ui = platform::Service<IUIManager>::Get())
    if (const auto card = ui->GetCard(itemId)) return card->GetName(0).str();
  const auto card = PreviewCard(itemId);
  return card ? card->GetName(0).str() : std::string();
}

// Faces right: a mirrored template is turned back.
void PlaceInLab(platform::GameObject& object, platform::GameObject* lab, platform::Vector3 at) {
  platform::Transform& t = object.transform();
  // Parented before the position is written, because the position is local to the lab.
  if (lab) t.SetParent(&lab->transform(), false);
  t.SetLocalPosition(at);
  t.localRotation = platform::Quaternion::identity();
}

// Null entries are skipped and the first match wins. The returned pointer is borrowed from the
// list, so it must not outlive the items held there.
const BM::Equipment* FirstOfType(const std::vector<PreviewCharacterUi::EquipmentPtr>& items, EquipmentType type) {
  for (const auto& e : items)
    if (e && e->equipmentType == type) return e.get();
  return nullptr;
}

}  // namespace

PetBehavior* PreviewCharacterUi::Pet() const { return pet_.get(); }

PlayerBehavior* PreviewCharacterUi::LocalPlayer() const {
  const ClientManager* session = ClientManager::Instance();
  return session ? dynamic_cast<PlayerBehavior*>(session->myCharacterObject()) : nullptr;
}

CharacterBodySprites* PreviewCharacterUi::Sprites() const {
  platform::GameObject* body = characterBody.get();
  // Looked up from the current body on each call, so nothing stale is left after the body is
  // swapped; null once Clear has dropped it.
  return body ? body->GetComponentInChildren<CharacterBodySprites>(true) : nullptr;
}

void PreviewCharacterUi::OnDestroy() { Clear(); }

// ---- the lab

platform::Text* PreviewCharacterUi::FindTextLabel(platform::GameObject& parent, std::string_view name) {
  // Looks at direct children only, and the first child of that name decides: if it has no Text,
  // the result is null.
  for (const auto& child : parent.children())
    if (child->name() == name) return child->GetComponent<platform::Text>();
  return nullptr;
}

platform::GameObject* PreviewCharacterUi::FindHatchGlow(platform::GameObject& hatchLab) {
  for (platform::Canvas* canvas : hatchLab.GetComponentsInChildren<platform::Canvas>(true))
    for (const auto& child : canvas->gameObject().children())
      if (child->name() == "Glow") return child.get();
  return nullptr;
}

void PreviewCharacterUi::Initialize(LabType labType) {
  // The size is cached once, before a hatch tween can change it. Reading it again on a later call
  // could take a size from the middle of a tween as the normal one.
  if (platform::Camera* camera = cameraChar.get(); camera && !cameraInitialOrthographicSizeCached) {
    cameraInitialOrthographicSize = camera->orthographicSize;
    cameraInitialOrthographicSizeCached = true;
  }
  StopHatchCameraReset();
  MapManager* map = MapManager::Instance();
  if (!map) return;
  platform::GameObject* lab = nullptr;
  switch (labType) {
    case LabType::CollectionLab: lab = map->collectionLab.get(); break;
    case LabType::EquipmentSetLab: lab = map->equipmentSetLab.get(); break;
    case LabType::HatchPetLab: lab = map->hatchPetLab.get(); break;
    case LabType::CosmeticLab: lab = map->cosmeticLab.get(); break;
    // An unknown lab type, like a missing map or lab, leaves currentLab and the camera position as
    // they were.
    default: return;
  }
  if (!lab) return;
  currentLab = lab;
  if (platform::Camera* camera = cameraChar.get()) {
    const platform::Vector3 at = lab->transform().position();
    platform::Transform& t = camera->transform();
    // Only x and y follow the lab; the camera keeps its own depth. A lab at (20, 5) with an offset
    // of (1, 2) puts the camera at (21, 7).
    t.SetPosition({at.x + offset.x, at.y + offset.y, t.position().z});
  }
  if (labType == LabType::HatchPetLab) {
    hatchGlow = FindHatchGlow(*lab);
    if (platform::GameObject* glow = hatchGlow.get()) glow->SetActive(false);
    return;
  }
  playerNameText = FindTextLabel(*lab, "PlayerName");
  clanNameText = FindTextLabel(*lab, "ClanName");
  titleText = FindTextLabel(*lab, "Title");
  // Reset before the search, so an anchor from the previous lab is not kept when this one has
  // none.
  titleAnchor = nullptr;
  for (const auto& child : lab->children())
    if (child->name() == "TitleAnchors") titleAnchor = child.get();
}

// ---- spawning

std::string PreviewCharacterUi::BodyTemplateFor(const Equipment* horse) {
  // The mount decides the whole body template, which is pooled under the horse's card name.
  // Without a horse or its card the unmounted body is used.
  const auto card = horse ? PreviewCard(horse->itemId) : nullptr;
  return card ? card->GetName(0).str() : std::string(kUnmountedBody);
}

bool PreviewCharacterUi::SpawnBody(const std::string& templateName) {
  // Nothing changes when the spawn fails. On success characterBody is overwritten without being
  // returned, so callers run Clear first.
  platform::GameObject* body = CharacterResourceNames::Spawn(kBodyPool, templateName);
  if (!body) return false;
  characterBody = body;
  bodyTemplate_ = templateName;
  PlaceInLab(*body, currentLab.get(), {});
  const platform::Vector3 scale = body->transform().localScale();
  // Undoes mirroring but keeps the size: a scale of (-0.8, 0.8) becomes (0.8, 0.8).
  body->transform().SetLocalScale({std::fabs(scale.x), std::fabs(scale.y), 1});
  body->SetActive(true);
  animator_ = body->GetComponentInChildren<platform::Animator>(true);
  return true;
}

void PreviewCharacterUi::SpawnPetBeside(const Equipment& pet) {
  const std::string name = PreviewCardName(pet.itemId);
  platform::GameObject* object = name.empty() ? nullptr : CharacterResourceNames::Spawn(kPetPool, name);
  if (!object) return;
  characterPet = object;
  petTemplate_ = name;
  PlaceInLab(*object, currentLab.get(), {1.5f, -1, 0});
  object->SetActive(true);
  // LoadPetBody enlarges pets from the same pool to 1.5, so the scale is set back here.
  object->transform().SetLocalScale(platform::Vector3::one());
  object->SetName(name);
  pet_ = object->GetComponent<PetBehavior>();
  if (PetBehavior* behavior = pet_.get()) {
    if (behavior->body) behavior->body->SetActive(true);
    // PetBehavior::LoadData is not run for a preview pet, so its label is blanked instead of
    // showing text from an earlier use.
    if (behavior->nameText) behavior->nameText->SetText("");
  }
}

void PreviewCharacterUi::ReturnPet() {
  // A pet the pool does not take back is hidden, so it cannot stay visible in the lab. The fields
  // are reset either way, which makes a second call harmless.
  if (platform::GameObject* object = characterPet.get())
    if (!CharacterResourceNames::Return(kPetPool, petTemplate_, object)) object->SetActive(false);
  characterPet = nullptr;
  pet_ = nullptr;
  petTemplate_.clear();
}

// ---- the player's body

void PreviewCharacterUi::LoadPlayerBody() {
  Clear();
  PlayerBehavior* player = LocalPlayer();
  const ICharacterEquipments* worn = player ? player->GetComponent<ICharacterEquipments>() : nullptr;
  const EquipmentPtr horse = worn ? worn->GetEquipped(EquipmentType::Horse) : nullptr;
  // Without a local player this still shows the unmounted body, with no looks drawn and the labels
  // untouched.
  SpawnBody(BodyTemplateFor(horse.get()));
  if (const EquipmentPtr pet = worn ? worn->GetEquipped(EquipmentType::Pet) : nullptr) SpawnPetBeside(*pet);
  ReloadPlayerBody();
  if (player) LoadNames(*player);
}

// Redraws the worn items on the body already spawned. It does not choose a template, so a change
// of horse or pet needs LoadPlayerBody.
void PreviewCharacterUi::ReloadPlayerBody() {
  PlayerBehavior* player = LocalPlayer();
  const ICharacterEquipments* worn = player ? player->GetComponent<ICharacterEquipments>() : nullptr;
  std::vector<VisualPtr> looks;
  if (worn)
    for (const EquipmentPtr& e : worn->GetEquippedItems())
      if (e) looks.push_back(std::make_shared<EquipmentVisual>(*e));
  ReloadPlayerBodyEquipmentSet(looks);
}

void PreviewCharacterUi::LoadNames(PlayerBehavior& player) {
  if (platform::Text* name = playerNameText.get()) name->SetText(player.characterName.Value().str());
  if (platform::Text* clan = clanNameText.get()) {
    const std::string id = player.clanId.Value().str();
    const UIManager* ui = UIManager::instance();
    // Without the interface manager the clan id is shown whole.
    clan->SetText(ui ? ui->RemoveRegionId(id) : id);
  }
  LoadPlayerTitle();
}

void PreviewCharacterUi::LoadPlayerTitle() {
  platform::Text* title = titleText.get();
  if (!title) return;
  PlayerBehavior* player = LocalPlayer();
  const ICharacterEquipments* worn = player ? player->GetComponent<ICharacterEquipments>() : nullptr;
  const EquipmentPtr skinTitle = worn ? worn->GetEquipped(EquipmentType::SkinTitle) : nullptr;
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  title->SetText(skinTitle && hub ? hub->GetCurrentTitle(skinTitle->itemId) : std::string());
  const bool noClan = !player || player->clanId.Value().str().empty();
  // A player without a clan leaves the clan label empty, so the title takes that label's place;
  // otherwise it stands at the lab's title anchor. With neither found it stays where it is.
  platform::GameObject* anchor = noClan ? (clanNameText ? &clanNameText->gameObject() : nullptr) : titleAnchor.get();
  if (anchor) title->transform().SetPosition(anchor->transform().position());
}

// ---- an equipment set

void PreviewCharacterUi::LoadPlayerBodyEquipmentSet(const std::vector<EquipmentPtr>& equipmentsInSet) {
  Clear();
  // Horse and pet come from the set, not from what the player wears; only the names, the title and
  // the hide flags are still the local player's.
  SpawnBody(BodyTemplateFor(FirstOfType(equipmentsInSet, EquipmentType::Horse)));
  if (const Equipment* pet = FirstOfType(equipmentsInSet, EquipmentType::Pet)) SpawnPetBeside(*pet);
  std::vector<VisualPtr> looks;
  for (const EquipmentPtr& e : equipmentsInSet)
    if (e) looks.push_back(std::make_shared<EquipmentVisual>(*e));
  ReloadPlayerBodyEquipmentSet(looks);
  if (PlayerBehavior* player = LocalPlayer()) LoadNames(*player);
}

bool PreviewCharacterUi::IsSkinHorseValid(const std::vector<VisualPtr>& equipmentVisuals) {
  const EquipmentVisual* skin = nullptr;
  for (const VisualPtr& v : equipmentVisuals)
    if (v && v->equipmentType == EquipmentType::SkinHorse) {
      skin = v.get();
      break;
    }
  const EquipmentVisual* horse = GetHorseInSet(equipmentVisuals);
  if (!skin || !horse) return false;
  const auto card = PreviewCard(skin->itemId);
  // A horse skin fits one horse only: the first entry of its card's craftOutputIds, at the same
  // rarity. With outputs 40 and 41, it fits horse 40 of equal rareType but never horse 41.
  return card && !card->craftOutputIds.empty() && card->craftOutputIds.front() == horse->itemId &&
         skin->rareType == horse->rareType;
}

const PreviewCharacterUi::EquipmentVisual* PreviewCharacterUi::GetHorseInSet(
    const std::vector<VisualPtr>& equipmentVisuals) {
  for (const VisualPtr& v : equipmentVisuals)
    if (v && v->equipmentType == EquipmentType::Horse) return v.get();
  return nullptr;
}

void PreviewCharacterUi::ReloadPlayerBodyEquipmentSet(const std::vector<VisualPtr>& equipmentsInSet) {
  CharacterBodySprites* sprites = Sprites();
  // Cleared first, because an item missing from the new list would otherwise keep its old sprite.
  if (sprites) sprites->ResetAllEquipmentSprite();
  if (platform::GameObject* body = characterBody.get())
    animator_ = body->GetComponentInChildren<platform::Animator>(true);
  DrawLooks(equipmentsInSet);
}

void PreviewCharacterUi::DrawLooks(const std::vector<VisualPtr>& looks) {
  CharacterBodySprites* sprites = Sprites();
  if (!sprites) return;
  // Worked out over the whole list before drawing, since whether the horse is drawn depends on a
  // skin that may come later in the list.
  const bool skinHorseValid = IsSkinHorseValid(looks);
  const EquipmentVisual* horse = GetHorseInSet(looks);
  bool hideHelmet = false, hideFaceHair = false, hideHair = false;
  // The hide choices are the local player's and apply to a previewed set as well; without a player
  // nothing is hidden.
  if (PlayerBehavior* player = LocalPlayer())
    if (const CharacterVisual* visual = player->GetComponent<CharacterVisual>()) {
      hideHelmet = visual->hideHelmet.Value();
      hideFaceHair = visual->hidenFaceHair.Value();
      hideHair = visual->hideHair.Value();
    }
  for (const VisualPtr& look : looks) {
    if (!look) continue;
    const auto card = PreviewCard(look->itemId);
    if (!card) continue;
    const EquipmentType type = look->equipmentType;
    // Collection items are not drawn as looks, with the horse skin as the one exception.
    if (card->IsCollection() && card->equipmentType != EquipmentType::SkinHorse) continue;
    if (type == EquipmentType::SkinTitle) continue;
    // The pet is an object of its own, placed by SpawnPetBeside, and is not part of the body's
    // sprites.
    if (card->equipmentType == EquipmentType::Pet || card->equipmentType == EquipmentType::Artifact) continue;
    // This line and the next keep horse and skin from both being drawn: a fitting skin replaces
    // the horse, and one that does not fit leaves the horse showing.
    if (type == EquipmentType::SkinHorse && !skinHorseValid) continue;
    if (type == EquipmentType::Horse && skinHorseValid) continue;
    if (type == EquipmentType::SkinHorse) {
      if (horse) sprites->LoadSkinHorse(*look, look->rareType);
    } else {
      sprites->LoadEquipment(*look, hideHelmet, hideFaceHair, hideHair);
    }
  }
}

// ---- cosmetic skins

bool PreviewCharacterUi::LoadCosmeticSkins(const std::vector<VisualPtr>* skins) {
  // Runs before the checks, so a refused call still removes the previous preview.
  Clear();
  if (!skins || !currentLab) return false;
  SpawnBody(kUnmountedBody);
  // Must be set before the refresh, which does nothing without it. It also tells Clear to reset
  // the sprites.
  cosmeticSkinsLoaded = true;
  RefreshCosmeticSkins(skins);
  for (platform::Text* label : {playerNameText.get(), clanNameText.get(), titleText.get()})
    if (label) label->SetText("");
  if (platform::Animator* a = animator_.get()) a->Play(AnimationHelper::HashIdle);
  return true;
}

bool PreviewCharacterUi::RefreshCosmeticSkins(const std::vector<VisualPtr>* skins) {
  CharacterBodySprites* sprites = Sprites();
  if (!cosmeticSkinsLoaded || !characterBody || !skins) return false;
  // A body without sprites counts as refreshed; false is kept for a missing skin list, a missing
  // body or cosmetic skins that were never loaded.
  if (!sprites) return true;
  sprites->ResetAllEquipmentSprite();
  for (const VisualPtr& skin : *skins)
    if (skin && skin->IsSkin()) sprites->LoadEquipment(*skin, false, false, false);
  return true;
}

// ---- a pet alone

void PreviewCharacterUi::LoadPetBody(const Equipment* pet) {
  if (!pet) return;
  const std::string name = PreviewCardName(pet->itemId);
  platform::GameObject* object = name.empty() ? nullptr : CharacterResourceNames::Spawn(kPetPool, name);
  // The new pet is spawned before the old one is returned, so a failed spawn leaves the old pet on
  // show. A body already in the lab is not cleared.
  if (!object) return;
  // Has to come before petTemplate_ is set, because ReturnPet uses the old name and then clears
  // it.
  if (characterPet) ReturnPet();
  characterPet = object;
  petTemplate_ = name;
  PlaceInLab(*object, currentLab.get(), {0, 0.5f, 0});
  object->SetActive(true);
  object->transform().SetLocalScale({1.5f, 1.5f, 1.5f});
  object->SetName(name);
  pet_ = object->GetComponent<PetBehavior>();
  if (PetBehavior* behavior = pet_.get()) {
    if (behavior->body) behavior->body->SetActive(true);
    if (behavior->nameText) behavior->nameText->SetText("");
  }
  if (platform::Animator* a = object->GetComponentInChildren<platform::Animator>(true))
    a->Play(AnimationHelper::HashRun);
}

// ---- the hatch glow and camera move

void PreviewCharacterUi::SetHatchGlowActive(bool active) {
  if (platform::GameObject* glow = hatchGlow.get()) glow->SetActive(active);
}

void PreviewCharacterUi::StopHatchCameraReset() {
  if (hatchCameraResetCO_) StopCoroutine(hatchCameraResetCO_);
  hatchCameraResetCO_ = {};
  // Restores the size even when no coroutine was running, so a stopped tween never leaves the
  // camera part way.
  if (platform::Camera* camera = cameraChar.get(); camera && cameraInitialOrthographicSizeCached)
    camera->orthographicSize = cameraInitialOrthographicSize;
}

void PreviewCharacterUi::PlayHatchCameraReset(std::function<void()> onCompleted) {
  platform::Camera* camera = cameraChar.get();
  if (!camera) {
    // Completes at once without a camera, so a caller waiting for the callback is not left
    // hanging.
    if (onCompleted) onCompleted();
    return;
  }
  if (!cameraInitialOrthographicSizeCached) {
    cameraInitialOrthographicSize = camera->orthographicSize;
    cameraInitialOrthographicSizeCached = true;
  }
  // Only one reset may drive the camera. A run stopped here does not reach its own onCompleted.
  StopHatchCameraReset();
  hatchCameraResetCO_ = StartCoroutine(HatchCameraResetCO(std::move(onCompleted)));
}

platform::Routine PreviewCharacterUi::HatchCameraResetCO(std::function<void()> onCompleted) {
  const float stage = std::max(hatchCameraResetDuration, kMinStageDuration);
  const float initial = cameraInitialOrthographicSize;
  const float current = cameraChar ? cameraChar->orthographicSize : initial;
  // Three stages of equal length. With an initial size of 5, the view closes in to
  // minHatchCameraSize, then widens from kHatchMiddleSize to 6, then settles back to 5.
  co_yield TweenCameraSizeCO(current, minHatchCameraSize, stage);
  co_yield TweenCameraSizeCO(kHatchMiddleSize, initial + 1, stage);
  co_yield TweenCameraSizeCO(initial + 1, initial, stage);
  if (platform::Camera* camera = cameraChar.get()) camera->orthographicSize = initial;
  // Cleared before the callback: if that starts a new reset or calls Clear, this finished run is
  // not stopped and the new handle is not overwritten.
  hatchCameraResetCO_ = {};
  if (onCompleted) onCompleted();
}

platform::Routine PreviewCharacterUi::TweenCameraSizeCO(float from, float to, float duration) {
  float elapsed = 0;
  while (true) {
    // Fetched again each frame, since the camera may be gone after a yield. The caller then still
    // runs on to its callback.
    platform::Camera* camera = cameraChar.get();
    if (!camera) co_return;
    // Tested before the division below, so a duration of 0 sets the final size at once and never
    // divides by zero.
    if (elapsed >= duration) {
      camera->orthographicSize = to;
      co_return;
    }
    elapsed += platform::Time::deltaTime();
    // From 5 to 3 over 2 seconds, the size at 0.5 seconds is 4.5. The clamp keeps a long frame
    // from overshooting.
    camera->orthographicSize = from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f);
    co_yield nullptr;
  }
}

// ---- clearing

void PreviewCharacterUi::Clear() {
  StopHatchCameraReset();
  SetHatchGlowActive(false);
  if (platform::GameObject* body = characterBody.get()) {
    // Cosmetic sprites are wiped before the body goes back to the pool, so its next user does not
    // get them. This needs characterBody still set, as Sprites reads it.
    if (cosmeticSkinsLoaded)
      if (CharacterBodySprites* sprites = Sprites()) sprites->ResetAllEquipmentSprite();
    if (!CharacterResourceNames::Return(kBodyPool, bodyTemplate_, body)) body->SetActive(false);
  }
  characterBody = nullptr;
  bodyTemplate_.clear();
  cosmeticSkinsLoaded = false;
  // currentLab and the labels are kept, so another load can follow without a new Initialize.
  ReturnPet();
  animator_ = nullptr;
}
