/*
 * Keeps a character's drawn look in step with the replicated list, and builds that list on the
 * server. There, Update calls ServerRefreshVisuals until it reports that it may sleep. On a
 * client, the list callback leads through QueueVisualDelta and CoFlushVisualDelta to the add, set
 * and remove handlers, which update localEquipmentVisual and pass the look to the doll, mount, pet
 * or title code. LoadEquipment draws nothing until CoInitialize has found playerBody and
 * isInitialize is set. A mount change runs as a routine of its own and redraws the looks from the
 * replicated list afterwards.
 */
#include "appearance/CharacterVisual.h"

#include <algorithm>
#include <optional>
#include <string>

#include "appearance/PetBehavior.h"
#include "characters/CharacterBodySprites.h"
#include "characters/CharacterResourceNames.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerBody.h"
#include "characters/ports/ICharacterEquipments.h"
#include "core/ports/ISoundManager.h"
#include "core/storage/LocalPrefs.h"
#include "data/records/Card.h"
#include "data/records/Equipment.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/replication/SideGuards.h"
#include "session/ClientManager.h"
#include "ui/ports/ICharacterInfoWindow.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;

namespace {

// LoadPet spawns from this pool, and both LoadPet and UnloadPet return objects to it, so the paths
// must share one name.
constexpr const char* kPetPool = "Pets";

// Builds the full signature under which GuardClient knows the operation. Callers pass the method
// name with its parameter types, and those that do work give up on false.
bool LookGuardClient(std::string_view operation) {
  return platform::GuardClient("System.Void CharacterVisual::" + std::string(operation));
}

IUIManager* LookUi() { return platform::Service<IUIManager>::Get(); }

// Null both without a UI manager and when it has no such card, so callers test one pointer for the
// two cases.
std::shared_ptr<BM::Card> LookCard(int32_t itemId) {
  const IUIManager* ui = LookUi();
  return ui ? ui->GetCard(itemId) : nullptr;
}

CharacterBodySprites* DollOf(const PlayerBody* body) { return body ? body->bodySprites.get() : nullptr; }

// The cast also gives null when the body's pet is something other than a PetBehavior.
PetBehavior* PetOf(const PlayerBody* body) {
  return body ? dynamic_cast<PetBehavior*>(body->petBehavior.get()) : nullptr;
}

// Known equipment types only: a number that names no type is dropped from the wire.
bool IsKnownVisualType(EquipmentType type) {
  // The upper bound relies on Trap having the highest number. A type numbered above it would be
  // skipped by QueueVisualDelta, with a warning, until this bound moves.
  const auto value = static_cast<int32_t>(type);
  return value >= 0 && value <= static_cast<int32_t>(EquipmentType::Trap);
}

}  // namespace

CharacterVisual::CharacterVisual() = default;
CharacterVisual::~CharacterVisual() = default;

void CharacterVisual::Awake() {
  playerBehavior = GetComponent<PlayerBehavior>();
  // Changes that arrive before the body is known are not lost for drawing: CoInitialize queues the
  // whole list again once it has found the body.
  equipmentVisuals.Callback = [this](ListOperation op, int index, const VisualPtr& oldItem, const VisualPtr& newItem) {
    OnEquipmentChange(op, index, oldItem, newItem);
  };
}

void CharacterVisual::OnStartClient() {
  // Cleared so that LoadEquipment holds back until a body has been loaded for this start.
  isInitialize = false;
  // No client manager queues the other players' looks yet, so every copy starts its own.
  Initialize();
}

// ---- queries

CharacterVisual::VisualPtr CharacterVisual::GetEquipment(EquipmentType type) const {
  // Searches the replicated list, which can be ahead of localEquipmentVisual until the
  // end-of-frame flush has run. Null when nothing of the type is worn.
  for (const VisualPtr& v : equipmentVisuals)
    if (v && v->equipmentType == type) return v;
  return nullptr;
}

// The result -1 means no mount, the same value that CoInitialize and OnRemoveItemList use to ask
// for the body without one.
int32_t CharacterVisual::GetMountCard() const {
  const VisualPtr horse = GetEquipment(EquipmentType::Horse);
  return horse ? horse->itemId : -1;
}

// Answers from the replicated switches, not from the caches of what was last applied. A type
// without a switch counts as visible.
bool CharacterVisual::IsEquipmentHidden(EquipmentType type) const {
  switch (type) {
    case EquipmentType::Hair: return hideHair;
    case EquipmentType::FaceHair: return hidenFaceHair;
    case EquipmentType::Helmet: return hideHelmet;
    default: return false;
  }
}

// A mount skin fits one mount: the first craft output of the skin's card must be the worn mount,
// with an equal rare type. If that output is 500, a worn mount 500 of the same rare type fits,
// while mount 501, or 500 of another rare type, does not.
bool CharacterVisual::IsSkinHorseValid() const {
  const VisualPtr skin = GetEquipment(EquipmentType::SkinHorse);
  const VisualPtr horse = GetEquipment(EquipmentType::Horse);
  if (!skin || !horse) return false;
  const std::shared_ptr<BM::Card> card = LookCard(skin->itemId);
  return card && !card->craftOutputIds.empty() && card->craftOutputIds[0] == horse->itemId &&
         skin->rareType == horse->rareType;
}

// Searches what this client has applied, where GetEquipment searches what the server sent. A miss
// sets the out parameter to null, so no earlier value survives in it.
bool CharacterVisual::TryGetLocalEquipmentByType(EquipmentType type, VisualPtr& record) const {
  for (const VisualPtr& v : localEquipmentVisual)
    if (v && v->equipmentType == type) {
      record = v;
      return true;
    }
  record = nullptr;
  return false;
}

// Defines a look change for both sides: a difference outside these four fields causes neither a
// redraw on the client nor a new record from the server. Two nulls are not the same look.
bool CharacterVisual::IsSameVisual(const EquipmentVisual* a, const EquipmentVisual* b) {
  return a && b && a->equipmentType == b->equipmentType && a->itemId == b->itemId && a->rareType == b->rareType &&
         a->level == b->level;
}

// Gates what concerns the player at this machine: the item sound, the info window and the saved
// hide preferences.
bool CharacterVisual::IsOwnCharacter() const { return isClient() && isLocalPlayer(); }

// ---- the list changes, coalesced per type

void CharacterVisual::OnEquipmentChange(ListOperation op, int index, const VisualPtr& oldItem,
                                        const VisualPtr& newItem) {
  switch (op) {
    case ListOperation::Add:
    case ListOperation::Insert:
    // The three share one delta because the position in the list does not matter here.
    // ApplyAddOrSetVisual tells an addition from a change by looking in localEquipmentVisual.
    case ListOperation::Set: QueueVisualDelta(VisualDeltaOp::AddOrSet, newItem); break;
    case ListOperation::RemoveAt: QueueVisualDelta(VisualDeltaOp::Remove, oldItem); break;
    case ListOperation::Clear:
      // Adding a helmet, clearing and adding a body look in one frame leaves this flag and the
      // body delta, so the flush empties the local list and then adds the body look alone.
      pendingClearVisuals = true;
      pendingVisualDeltas.clear();
      pendingOrder_.clear();
      EnsureFlushVisualDeltaRoutine();
      break;
    default: break;
  }
  (void)index;
}

void CharacterVisual::QueueVisualDelta(VisualDeltaOp op, const VisualPtr& record) {
  if (!record) {
    platform::Debug::LogWarning("[CharacterVisual] a look change without a record was skipped");
    return;
  }
  if (!IsKnownVisualType(record->equipmentType)) {
    platform::Debug::LogWarning("[CharacterVisual] a look of unknown equipment type " +
                                std::to_string(static_cast<int32_t>(record->equipmentType)) + " was skipped");
    return;
  }
  // A repeated type takes the new delta but keeps its first place in the order. Setting a helmet,
  // setting a body look and then removing the helmet in one frame gives the helmet's removal first
  // and the body look second.
  auto [it, added] = pendingVisualDeltas.insert_or_assign(record->equipmentType, VisualDelta{op, record});
  // The order list and the map must hold the same types, because the flush looks each one up with
  // at(), which throws for a missing key.
  if (added) pendingOrder_.push_back(record->equipmentType);
  EnsureFlushVisualDeltaRoutine();
}

void CharacterVisual::EnsureFlushVisualDeltaRoutine() {
  // A routine that is still waiting for the end of the frame will pick up what was just queued, so
  // it needs no second one.
  if (flush_ && flush_.IsRunning()) return;
  flush_ = StartCoroutine(CoFlushVisualDelta());
}

platform::Routine CharacterVisual::CoFlushVisualDelta() {
  co_yield platform::WaitForEndOfFrame{};
  // The clear comes before the deltas because those still pending were queued after it. Emptying
  // the list later would drop the records they add.
  if (pendingClearVisuals) {
    localEquipmentVisual.clear();
    pendingClearVisuals = false;
  }
  if (!pendingVisualDeltas.empty()) {
    // The deltas are copied out and the containers emptied before any handler runs, so nothing a
    // handler does can disturb the walk over them.
    std::vector<VisualDelta> deltas;
    deltas.reserve(pendingOrder_.size());
    for (EquipmentType type : pendingOrder_) deltas.push_back(pendingVisualDeltas.at(type));
    pendingVisualDeltas.clear();
    pendingOrder_.clear();
    for (const VisualDelta& d : deltas) {
      if (d.Op == VisualDeltaOp::Remove)
        OnRemoveItemList(d.Data);
      else
        ApplyAddOrSetVisual(d.Data);
    }
  }
  // Dropping the handle lets the next queued change start a new routine.
  flush_ = {};
}

void CharacterVisual::ApplyAddOrSetVisual(const VisualPtr& record) {
  VisualPtr applied;
  // A look equal to the applied one ends here, so a list rewritten with the same contents costs no
  // redraw and no pet animation refresh.
  if (TryGetLocalEquipmentByType(record->equipmentType, applied)) {
    if (IsSameVisual(applied.get(), record.get())) return;
    OnSetItemList(record);
  } else {
    OnAddItemList(record);
  }
  RefreshPetCollectionAnimationIfNeeded(record->equipmentType);
}

void CharacterVisual::OnAddItemList(const VisualPtr& record) {
  if (!LookGuardClient("OnAddItemList(KDR.DataModels.BaseModels.EquipmentVisual)") || !LookUi() || !record) return;
  // Replacing a record of the same type instead of appending keeps localEquipmentVisual at one
  // record per type, which the searches by type depend on.
  auto same = std::find_if(localEquipmentVisual.begin(), localEquipmentVisual.end(),
                           [&](const VisualPtr& v) { return v && v->equipmentType == record->equipmentType; });
  if (same != localEquipmentVisual.end())
    *same = record;
  else
    localEquipmentVisual.push_back(record);

  switch (record->equipmentType) {
    // Not forced: if this mount is already the loaded body, CoChangeBodySprites ends without a
    // redraw.
    case EquipmentType::Horse: ChangeBodySprites(record->itemId, false); break;
    case EquipmentType::Key:
    case EquipmentType::Scroll:
    case EquipmentType::Summon:
      if (IsOwnCharacter())
        if (ISoundManager* sound = platform::Service<ISoundManager>::Get())
          sound->PlaySounds({"FoundItem"}, 0, 1, false, false);
      break;
    case EquipmentType::SkinTitle:
      if (PlayerBody* body = playerBody.get()) body->ReloadAnchorChatWithTitle();
      break;
    // Wearing a skin can change whether the mount or its skin is drawn, so the list is gone
    // through again instead of loading this one record.
    case EquipmentType::SkinHorse: ReloadEquipmentVisuals(); break;
    default: LoadEquipment(record); break;
  }
}

void CharacterVisual::OnSetItemList(const VisualPtr& record) {
  if (!LookGuardClient("OnSetItemList(KDR.DataModels.BaseModels.EquipmentVisual)") || !LookUi() || !record) return;
  auto same = std::find_if(localEquipmentVisual.begin(), localEquipmentVisual.end(),
                           [&](const VisualPtr& v) { return v && v->equipmentType == record->equipmentType; });
  if (same != localEquipmentVisual.end()) {
    if (IsSameVisual(same->get(), record.get())) return;
    *same = record;
  }
  // Titles are handled ahead of the card lookup, so they refresh even when the item's card is not
  // found.
  if (record->equipmentType == EquipmentType::SkinTitle) {
    if (PlayerBody* body = playerBody.get()) body->ReloadAnchorChatWithTitle();
    return;
  }
  const std::shared_ptr<BM::Card> card = LookCard(record->itemId);
  if (!card) return;
  // The mount change is forced because the item id may be the same as before. Mount 40 going from
  // level 1 to level 2 still matches bodyId 40, and without the force the old look would stay.
  if (record->equipmentType == EquipmentType::SkinHorse)
    ReloadEquipmentVisuals();
  else if (card->equipmentType == EquipmentType::Horse)
    ChangeBodySprites(record->itemId, true);
  else
    LoadEquipment(record);
}

void CharacterVisual::OnRemoveItemList(const VisualPtr& record) {
  if (!LookGuardClient("OnRemoveItemList(KDR.DataModels.BaseModels.EquipmentVisual)") || !LookUi() || !record) return;
  // The match is by type alone; the item id of the removed record is not compared.
  auto same = std::find_if(localEquipmentVisual.begin(), localEquipmentVisual.end(),
                           [&](const VisualPtr& v) { return v && v->equipmentType == record->equipmentType; });
  if (same != localEquipmentVisual.end()) localEquipmentVisual.erase(same);

  PlayerBody* body = playerBody.get();
  switch (record->equipmentType) {
    // Asks for the body without a mount. When that swaps the body, the remaining looks are drawn
    // on it again.
    case EquipmentType::Horse: ChangeBodySprites(-1, false); break;
    case EquipmentType::Pet: UnloadPet(); break;
    case EquipmentType::SkinTitle:
      if (body) body->ReloadAnchorChatWithTitle();
      break;
    case EquipmentType::SkinHorse: ReloadEquipmentVisuals(); break;
    default:
      // Types without a case of their own lose their sprite on the paper doll, if the body has
      // one.
      if (CharacterBodySprites* doll = DollOf(body)) doll->ResetEquipmentSprite(*record);
      break;
  }
  RefreshPetCollectionAnimationIfNeeded(record->equipmentType);
  if (IsOwnCharacter()) TellInfoView(record);
}

void CharacterVisual::OnClearItemList(const VisualPtr& record) {
  (void)record;
  // The clearing itself is done through pendingClearVisuals in CoFlushVisualDelta, so nothing is
  // changed here.
  LookGuardClient("OnClearItemList(KDR.DataModels.BaseModels.EquipmentVisual)");
}

void CharacterVisual::TellInfoView(const VisualPtr& record) {
  if (IUIManager* ui = LookUi())
    if (ICharacterInfoWindow* info = ui->FindViewWith<ICharacterInfoWindow>()) info->OnVisualEquipmentChange(record);
}

void CharacterVisual::Reset() {
  localEquipmentVisual.clear();
  // The replicated list belongs to the server, so a client drops its applied records and leaves
  // that list as it is.
  if (isServer()) equipmentVisuals.Clear();
}

// ---- drawing

void CharacterVisual::LoadEquipment(const VisualPtr& record) {
  if (!LookGuardClient("LoadEquipment(KDR.DataModels.BaseModels.EquipmentVisual)")) return;
  // Returning before the body is loaded loses nothing: CoInitialize and CoChangeBodySprites both
  // set isInitialize first and then queue or redraw the list.
  if (!record || !playerBody || !isInitialize || !LookUi()) return;
  if (const std::shared_ptr<BM::Card> card = LookCard(record->itemId)) LogicLoadEquipment(record, *card);
}

void CharacterVisual::LogicLoadEquipment(const VisualPtr& record, const Card& card) {
  const EquipmentType type = record->equipmentType;
  if (type == EquipmentType::Item || type == EquipmentType::Key || type == EquipmentType::Artifact) return;
  // Mount skins are the one kind of collection card let through to the drawing below.
  if (card.IsCollection() && card.equipmentType != EquipmentType::SkinHorse) return;
  if (type == EquipmentType::SkinTitle) return;
  PlayerBody* body = playerBody.get();
  if (type == EquipmentType::Pet) {
    // A pet with the same id keeps its object and just reloads its data, as after a level change;
    // another id swaps the object. This stands before the character type check, so pets are not
    // limited to the Player type.
    PetBehavior* pet = PetOf(body);
    if (pet && pet->id == record->itemId) {
      if (PlayerBehavior* owner = playerBehavior.get()) pet->LoadData(*owner, *record);
    } else {
      LoadPet(record, pet != nullptr);
    }
    return;
  }
  const PlayerBehavior* player = playerBehavior.get();
  if (!player || player->characterType != BM::CharacterType::Player) return;
  CharacterBodySprites* doll = DollOf(body);
  if (!doll) return;
  if (type == EquipmentType::SkinHorse) {
    // A mount skin is drawn with the rare type of the mount it covers. Without a mount in the list
    // it falls through to the general load.
    if (const VisualPtr horse = GetEquipment(EquipmentType::Horse)) {
      doll->LoadSkinHorse(*record, horse->rareType);
      return;
    }
  }
  // The hide switches go along with each load, so loading the worn item again is enough to show or
  // hide it. OnHideValueChange relies on this.
  doll->LoadEquipment(*record, hideHelmet, hidenFaceHair, hideHair);
  if (IsOwnCharacter()) TellInfoView(record);
}

void CharacterVisual::ReloadEquipmentVisuals() {
  if (!DollOf(playerBody.get())) return;
  const bool skinValid = IsSkinHorseValid();
  // A copy: a load may not change the list, but the list is the server's.
  const std::vector<VisualPtr> visuals = equipmentVisuals.items();
  for (const VisualPtr& v : visuals) {
    if (!v) continue;
    // Mount and mount skin exclude each other: a fitting skin is drawn in place of the mount, and
    // a skin that does not fit is passed over in favour of the mount.
    if (v->equipmentType == EquipmentType::SkinHorse && !skinValid) continue;
    if (v->equipmentType == EquipmentType::Horse && skinValid) continue;
    LoadEquipment(v);
  }
}

void CharacterVisual::ChangeBodySprites(int32_t cardId, bool forceReloadEquipment) {
  if (!LookGuardClient("ChangeBodySprites(System.Int32,System.Boolean)")) return;
  // Of two mount changes in a row the later one decides; stopping the first keeps it from
  // finishing afterwards with the older card.
  if (bodyChange_ && bodyChange_.IsRunning()) StopCoroutine(bodyChange_);
  bodyChange_ = StartCoroutine(CoChangeBodySprites(cardId, forceReloadEquipment));
}

platform::Routine CharacterVisual::CoChangeBodySprites(int32_t cardId, bool forceReloadEquipment) {
  while (!playerBody) co_yield platform::WaitForEndOfFrame{};
  PlayerBody* body = playerBody.get();
  // With the body already loaded, an unforced call has nothing to do, and a forced one skips the
  // body and the anchor but still redraws the looks.
  if (cardId == body->bodyId) {
    if (!forceReloadEquipment) co_return;
    isInitialize = true;
  } else {
    body->LoadBody(cardId);
    // Has to be set before ReloadEquipmentVisuals, whose loads return early while it is false.
    isInitialize = true;
    PlaceNameAnchor(cardId);
    body->ReloadAnchorChatWithTitle();
  }
  ReloadEquipmentVisuals();
}

void CharacterVisual::PlaceNameAnchor(int32_t cardId) {
  PlayerBody* body = playerBody.get();
  if (!body || !body->nameAnchor) return;
  float height = 0;
  // Without a mount the name sits at height 0. A mount's own height is used unless it is 0 or the
  // card is missing: 1.5 on the card gives 1.5, and 0 gives the body's heightOfNormalMount.
  if (cardId >= 1) {
    const std::shared_ptr<BM::Card> card = LookCard(cardId);
    height = card && card->heightOfMount != 0 ? card->heightOfMount : body->heightOfNormalMount;
  }
  body->nameAnchor->transform().SetLocalPosition({0, height, 0});
}

// ---- initialisation

void CharacterVisual::Initialize() {
  if (!LookGuardClient("Initialize()")) return;
  StartCoroutine(CoInitialize());
}

platform::Routine CharacterVisual::CoInitialize() {
  // The body may appear or become active later than this component, so the search repeats each
  // frame until it succeeds.
  for (;;) {
    PlayerBehavior* player = playerBehavior.get();
    PlayerBody* body = player ? player->gameObject().GetComponentInChildren<PlayerBody>() : nullptr;
    if (body && body->gameObject().activeInHierarchy()) {
      playerBody = body;
      break;
    }
    co_yield nullptr;
  }
  PlayerBody* body = playerBody.get();
  // Differs from -1, the id for no mount, so a later request for the unmounted body is not
  // mistaken for one already loaded.
  body->bodyId = -2;
  // Emptied so that the records queued below count as additions and get drawn, not dismissed as
  // already applied.
  localEquipmentVisual.clear();
  body->ReloadAnchorChatWithTitle();
  // With a mount in the list, its queued record triggers the body change that loads the body and
  // sets isInitialize. Without one, no record would do so, and it happens here.
  if (!GetEquipment(EquipmentType::Horse)) {
    body->LoadBody(-1);
    isInitialize = true;
    if (body->nameAnchor) body->nameAnchor->transform().SetLocalPosition({});
  }
  const std::vector<VisualPtr> visuals = equipmentVisuals.items();
  for (const VisualPtr& v : visuals) QueueVisualDelta(VisualDeltaOp::AddOrSet, v);
  co_yield nullptr;
}

// ---- the hide switches

void CharacterVisual::OnHideValueChange(EquipmentType type, bool newValue, bool& cache) {
  // Storing the value first stops the periodic check in Update from reporting the same change
  // again.
  cache = newValue;
  // The owner's choice is saved per user name and equipment type, as 1 for hidden and 0 for shown.
  if (IsOwnCharacter())
    if (const ClientManager* session = ClientManager::Instance())
      LocalPrefs::Save(PlayerBehavior::HideEquipmentPrefKey(session->myUsername, type), int32_t{newValue ? 1 : 0});
  if (const VisualPtr worn = GetEquipment(type)) LoadEquipment(worn);
}

void CharacterVisual::OnHelmetValueChange(bool oldValue, bool newValue) {
  (void)oldValue;
  // Reached from the hook of hideHelmet and from the check in Update, which passes false as the
  // old value; that works because the old value is not used.
  if (!LookGuardClient("OnHelmetValueChange(System.Boolean,System.Boolean)")) return;
  OnHideValueChange(EquipmentType::Helmet, newValue, hideHelmetCache);
}

void CharacterVisual::OnFaceHairValueChange(bool oldValue, bool newValue) {
  (void)oldValue;
  if (!LookGuardClient("OnFaceHairValueChange(System.Boolean,System.Boolean)")) return;
  OnHideValueChange(EquipmentType::FaceHair, newValue, hidenFaceHairCache);
}

void CharacterVisual::OnHairValueChange(bool oldValue, bool newValue) {
  (void)oldValue;
  if (!LookGuardClient("OnHairValueChange(System.Boolean,System.Boolean)")) return;
  OnHideValueChange(EquipmentType::Hair, newValue, hideHairCache);
}

// ---- pets

void CharacterVisual::LoadPet(const VisualPtr& record, bool unload) {
  if (!LookGuardClient("LoadPet(KDR.DataModels.BaseModels.EquipmentVisual,System.Boolean)")) return;
  // The old pet goes first, even if the new one then cannot be spawned for want of a card, a body
  // or an owner.
  if (unload) UnloadPet();
  if (!record || !LookUi()) return;
  const std::shared_ptr<BM::Card> card = LookCard(record->itemId);
  PlayerBody* body = playerBody.get();
  PlayerBehavior* owner = playerBehavior.get();
  if (!card || !body || !owner) return;
  // The card's name is the pool key and also becomes the object's name. UnloadPet returns the
  // object under its own name, so the two must stay equal.
  const std::string name = card->GetName(0).str();
  platform::GameObject* spawned = CharacterResourceNames::Spawn(kPetPool, name);
  if (!spawned) return;
  spawned->transform().SetLocalPosition({});
  spawned->SetActive(true);
  spawned->transform().SetLocalScale({1, 1, 1});
  spawned->SetName(name);
  PetBehavior* pet = spawned->GetComponent<PetBehavior>();
  // An object without a PetBehavior could not be found again through the body, so it goes back to
  // the pool at once.
  if (!pet) {
    CharacterResourceNames::Return(kPetPool, name, spawned);
    return;
  }
  body->petBehavior = pet;
  pet->LoadData(*owner, *record);
  const platform::Vector3 at = owner->transform().position();
  // The pet starts within two units of its owner on each axis: an owner at (10, 5) with offsets 1
  // and -2 gets it at (11, 3).
  const auto dx = static_cast<float>(platform::Random::Range(-2, 2));
  const auto dy = static_cast<float>(platform::Random::Range(-2, 2));
  spawned->transform().SetPosition({at.x + dx, at.y + dy, 0});
}

void CharacterVisual::UnloadPet() {
  if (!LookGuardClient("UnloadPet()")) return;
  PlayerBody* body = playerBody.get();
  PetBehavior* pet = PetOf(body);
  if (!pet) return;
  // The body lets go of the pet before the object returns to the pool, where another character may
  // pick it up.
  body->petBehavior = nullptr;
  platform::GameObject& object = pet->gameObject();
  if (object.activeSelf()) CharacterResourceNames::Return(kPetPool, object.name(), &object);
}

void CharacterVisual::RefreshPetCollectionAnimationIfNeeded(EquipmentType type) {
  // These two types change how the pet moves, not a sprite on the doll, so other types need no
  // refresh here.
  if (type != EquipmentType::SkinRunPet && type != EquipmentType::SkinIdlePet) return;
  if (PetBehavior* pet = PetOf(playerBody.get())) pet->RefreshPetCollectionAnimation();
}

// ---- each frame

void CharacterVisual::Update() {
  if (isServer()) {
    // While the refresh reports false, it runs again next frame; after true, the component sleeps
    // until one of the WakeUpdate calls below.
    if (ServerRefreshVisuals()) SleepUpdate();
    return;
  }
  if (!isClient()) return;
  // The flag flows the other way than on the server, where the player object is the source and
  // isTired the copy.
  if (PlayerBehavior* player = playerBehavior.get()) player->isTired = isTired;
  // A hook can be missed while the body is not ready: what was applied is checked again.
  if (!isInitialize || platform::Time::frameCount() % kHideCheckPeriod != kHideCheckPhase) return;
  if (hideHelmet != hideHelmetCache) OnHelmetValueChange(false, hideHelmet);
  if (hidenFaceHair != hidenFaceHairCache) OnFaceHairValueChange(false, hidenFaceHair);
  if (hideHair != hideHairCache) OnHairValueChange(false, hideHair);
}

// ---- server

void CharacterVisual::ServerLookSourcesChanged() { WakeUpdate(); }

void CharacterVisual::OnStartServer() { WakeUpdate(); }

// The list's own changes (by anyone) are followed too.
void CharacterVisual::OnSyncObjectChanged() { WakeUpdate(); }

bool CharacterVisual::ServerRefreshVisuals() {
  PlayerBehavior* player = playerBehavior.get();
  // False without a player or a worn container keeps the component awake, so it tries again next
  // frame.
  if (!player) return false;
  isWatchingAd = player->isWatchingAd.Value();
  isTired = player->isTired;
  const auto* worn = GetComponent<ICharacterEquipments>();
  if (!worn) return false;
  // A container without a revision cannot tell of its changes: it is read each frame.
  const std::optional<uint64_t> wornRevision = worn->ContentRevision();
  // Both revisions must match: the first shows that the worn items are unchanged, the second that
  // nobody else has edited the list since it was built.
  if (wornRevision && *wornRevision == builtFromWorn_ && equipmentVisuals.revision() == builtList_) return true;

  // The first worn item of each type, in the container's order.
  std::vector<const BM::Equipment*> wanted;
  // This vector keeps the items alive for the raw pointers in wanted, so it must outlast the loops
  // below.
  const std::vector<EquipmentPtr> items = worn->GetEquippedItems();
  for (const EquipmentPtr& e : items) {
    if (!e || e->id.str().empty()) continue;
    // Two worn items of one type give a single record, that of the first; the second is ignored.
    const bool seen = std::any_of(wanted.begin(), wanted.end(),
                                  [&](const BM::Equipment* w) { return w->equipmentType == e->equipmentType; });
    if (!seen) wanted.push_back(e.get());
  }
  // Records of types no longer worn go; changed ones are set in place; new types are added.
  for (int i = equipmentVisuals.Count() - 1; i >= 0; --i) {
    // Going from the end keeps the indices still to be visited valid after a removal. Null records
    // go too, which the unchecked access in the next loop depends on.
    const VisualPtr& v = equipmentVisuals[static_cast<std::size_t>(i)];
    const bool keep = v && std::any_of(wanted.begin(), wanted.end(),
                                       [&](const BM::Equipment* w) { return w->equipmentType == v->equipmentType; });
    if (!keep) equipmentVisuals.RemoveAt(i);
  }
  for (const BM::Equipment* w : wanted) {
    const EquipmentVisual look(*w);
    int found = -1;
    for (int i = 0; i < equipmentVisuals.Count(); ++i)
      if (equipmentVisuals[static_cast<std::size_t>(i)]->equipmentType == w->equipmentType) found = i;
    if (found < 0)
      equipmentVisuals.Add(std::make_shared<EquipmentVisual>(look));
    else if (!IsSameVisual(equipmentVisuals[static_cast<std::size_t>(found)].get(), &look))
      equipmentVisuals.Set(found, std::make_shared<EquipmentVisual>(look));
  }
  builtFromWorn_ = wornRevision.value_or(0);
  // Read after the edits above, so the refresh does not take its own changes for someone else's
  // next time.
  builtList_ = equipmentVisuals.revision();
  return wornRevision.has_value();
}

void CharacterVisual::ServerSetHidden(EquipmentType type, bool hidden) {
  if (!platform::GuardServer("System.Void CharacterVisual::ServerSetHidden(System.Boolean)")) return;
  // Writing the replicated switch is all the server does; clients redraw through its hook. Types
  // without a switch are ignored.
  switch (type) {
    case EquipmentType::Helmet: hideHelmet = hidden; break;
    case EquipmentType::FaceHair: hidenFaceHair = hidden; break;
    case EquipmentType::Hair: hideHair = hidden; break;
    default: break;
  }
}
