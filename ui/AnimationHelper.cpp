/*
 * Turns worn equipment into an animator state hash. The character path goes from GetAnimation
 * through ByState to BySkin, which finds the skin for the state, tests it against the mount and
 * reads the state from the last word of the skin card's name. The pet path is similar, but hashes
 * that word directly and can check the result against an animator. A missing skin, card or match
 * ends in a default state, while a state that a path doesn't handle gives -1. Cards come from the
 * lookup passed to the constructor.
 */
#include "ui/AnimationHelper.h"

#include "platform/media/Animator.h"

using platform::Animator;
using ET = KDR::DataModels::BaseModels::EquipmentType;

const int32_t AnimationHelper::HashPetDefault = Animator::StringToHash("Default");
const int32_t AnimationHelper::HashRun = Animator::StringToHash("run");
const int32_t AnimationHelper::HashRun1 = Animator::StringToHash("Run1");
const int32_t AnimationHelper::HashRun2 = Animator::StringToHash("Run2");
const int32_t AnimationHelper::HashRun3 = Animator::StringToHash("Run3");
const int32_t AnimationHelper::HashRun4 = Animator::StringToHash("Run4");
const int32_t AnimationHelper::HashIdle0 = Animator::StringToHash("idle0");
const int32_t AnimationHelper::HashIdle = Animator::StringToHash("idle");
const int32_t AnimationHelper::HashIdle1 = Animator::StringToHash("idle1");
const int32_t AnimationHelper::HashIdle2 = Animator::StringToHash("idle2");
const int32_t AnimationHelper::HashIdle3 = Animator::StringToHash("idle3");
const int32_t AnimationHelper::HashAttack = Animator::StringToHash("attack");
const int32_t AnimationHelper::HashAttack1 = Animator::StringToHash("attack1");
const int32_t AnimationHelper::HashAttack2 = Animator::StringToHash("attack2");
const int32_t AnimationHelper::HashAttack3 = Animator::StringToHash("attack3");
const int32_t AnimationHelper::HashAttack4 = Animator::StringToHash("attack4");
const int32_t AnimationHelper::HashAttack5 = Animator::StringToHash("attack5");
const int32_t AnimationHelper::HashAttack6 = Animator::StringToHash("attack6");
const int32_t AnimationHelper::HashAttack7 = Animator::StringToHash("attack7");
const int32_t AnimationHelper::HashDead = Animator::StringToHash("dead");
const int32_t AnimationHelper::HashOpenChest = Animator::StringToHash("openchest");

namespace {

// Gives an empty name for a card without language items, so GetName(0) is called only when there
// is at least one.
std::string NameOf(const KDR::DataModels::BaseModels::Card& card) {
  return card.languageItem.empty() ? std::string() : std::string(card.GetName(0));
}

}  // namespace

AnimationHelper::AnimationHelper(CardLookup cards) : cards_(std::move(cards)) {
  // The keys are the words used in card names, with an underscore, while the hashes are of
  // animator state names without one: "Attack_1" leads to the hash of "attack1".
  dictionaryAttack = {{"Attack_1", HashAttack1}, {"Attack_2", HashAttack2}, {"Attack_3", HashAttack3},
                      {"Attack_4", HashAttack4}, {"Attack_5", HashAttack5}, {"Attack_6", HashAttack6},
                      {"Attack_7", HashAttack7}};
  dictionaryRun = {{"Run_1", HashRun1}, {"Run_2", HashRun2}, {"Run_3", HashRun3}, {"Run_4", HashRun4}};
  dictionaryIdle = {{"Idle_1", HashIdle1}, {"Idle_2", HashIdle2}, {"Idle_3", HashIdle3}};
}

int32_t AnimationHelper::GetAnimation(const Visuals* visuals, CharacterState state) const {
  // No visual means no skins to look up, so the plain state is returned, the same result an empty
  // list would give.
  if (!visuals) {
    switch (state) {
      case CharacterState::Idle: return HashIdle;
      case CharacterState::Run: return HashRun;
      case CharacterState::Attack: return HashAttack;
      case CharacterState::Dead: return HashDead;
      case CharacterState::OpenChest: return HashOpenChest;
      default: return -1;
    }
  }
  return ByState(*visuals, state);
}

int32_t AnimationHelper::GetAnimation(const std::vector<std::shared_ptr<Equipment>>& equipments,
                                      CharacterState state) const {
  // The horse and skin pointers found further down point into this local list, which is complete
  // before ByState runs and outlives the call. Null equipment is left out.
  Visuals visuals;
  for (const auto& e : equipments)
    if (e) visuals.emplace_back(*e);
  return ByState(visuals, state);
}

int32_t AnimationHelper::ByState(const Visuals& visuals, CharacterState state) const {
  // The mount is found by the type stored on the visual itself, whereas skins are found by the
  // type on their card. Dead and OpenChest ignore both.
  const EquipmentVisual* horse = GetEquipment(visuals, ET::Horse);
  switch (state) {
    case CharacterState::Idle: return GetAnimationIdle(visuals, horse);
    case CharacterState::Run: return GetAnimationRun(visuals, horse);
    case CharacterState::Attack: return GetAnimationAttack(visuals, horse);
    case CharacterState::Dead: return HashDead;
    case CharacterState::OpenChest: return HashOpenChest;
    default: return -1;
  }
}

int32_t AnimationHelper::GetAnimationIdle(const Visuals& e, const EquipmentVisual* horse) const {
  return BySkin(e, horse, ET::SkinIdle, dictionaryIdle, HashIdle);
}
int32_t AnimationHelper::GetAnimationRun(const Visuals& e, const EquipmentVisual* horse) const {
  return BySkin(e, horse, ET::SkinRun, dictionaryRun, HashRun);
}
int32_t AnimationHelper::GetAnimationAttack(const Visuals& e, const EquipmentVisual* horse) const {
  return BySkin(e, horse, ET::SkinAttack, dictionaryAttack, HashAttack);
}

int32_t AnimationHelper::BySkin(const Visuals& equipments, const EquipmentVisual* horse, EquipmentType skinType,
                                const Table& table, int32_t fallback) const {
  // Only the first skin of the type is considered: if it doesn't fit, a second one further down
  // the list is not tried.
  const EquipmentVisual* skin = FindSkinByType(equipments, skinType);
  const std::shared_ptr<Card> card = skin ? CardOf(skin->itemId) : nullptr;
  if (!card) return fallback;
  // For a skin card these ids name the mounts it can be used with.
  const auto& outputs = card->craftOutputIds;
  bool fits = false;
  // With ids {31, 500} the skin fits on foot through the first id and on horse 500 through the
  // second. With {500, 31} it fits horse 500 but not a character on foot, because without a horse
  // only the first id is compared. Ids after the second are not read, and an empty list never
  // fits.
  if (!outputs.empty()) {
    if (!horse)
      fits = outputs[0] == 31;  // 31: the bare-footed look
    else
      fits = outputs[0] == horse->itemId || (outputs.size() >= 2 && outputs[1] == horse->itemId);
  }
  return fits ? ByLastWord(*card, table, fallback) : fallback;
}

int32_t AnimationHelper::ByLastWord(const Card& card, const Table& table, int32_t fallback) {
  const std::string name = NameOf(card);
  const std::size_t blank = name.find_last_of(' ');
  // A name without a blank is taken whole. "Wolf Run_2" gives "Run_2", which is found in the run
  // table; a name ending in a blank gives an empty word, which is in no table.
  const std::string last = blank == std::string::npos ? name : name.substr(blank + 1);
  auto it = table.find(last);
  // A skin named outside its table plays the state's default.
  return it == table.end() ? fallback : it->second;
}

int32_t AnimationHelper::GetAttackByCard(const Card& card) const {
  return ByLastWord(card, dictionaryAttack, HashAttack);
}
int32_t AnimationHelper::GetRunByCard(const Card& card) const { return ByLastWord(card, dictionaryRun, HashRun); }
int32_t AnimationHelper::GetIdleByCard(const Card& card) const { return ByLastWord(card, dictionaryIdle, HashIdle); }

// Unlike ByLastWord this uses no table, so the last word must be the exact state name, and the
// hash may belong to a state the pet's animator lacks. ResolvePetCollectionAnimation covers that
// case when an animator is at hand.
int32_t AnimationHelper::GetAnimPetByCard(const Card& card) {
  const std::string name = NameOf(card);
  // Needed besides the blank test below: a name made of a blank and a tab would otherwise have the
  // tab hashed as its last word.
  if (name.find_first_not_of(" \t\r\n") == std::string::npos) return HashPetDefault;
  const std::size_t blank = name.find_last_of(' ');
  // A one-word name is treated as having no state word, so it gives the default instead of being
  // hashed itself.
  if (blank == std::string::npos || blank + 1 == name.size()) return HashPetDefault;
  return Animator::StringToHash(name.substr(blank + 1));
}

int32_t AnimationHelper::GetAnimationPetCollection(const Visuals* ownerVisuals, CharacterState state) const {
  // Tested before the state, so a missing owner gives the default even for Attack, where an owner
  // with visuals gives -1.
  if (!ownerVisuals) return HashPetDefault;
  const EquipmentVisual* pet = GetEquipment(*ownerVisuals, ET::Pet);
  switch (state) {
    case CharacterState::Run: return GetAnimationPet(*ownerVisuals, pet, ET::SkinRunPet);
    case CharacterState::Idle: return GetAnimationPet(*ownerVisuals, pet, ET::SkinIdlePet);
    default: return -1;
  }
}

int32_t AnimationHelper::GetAnimationPetCollection(const platform::List<std::shared_ptr<Equipment>>& equipments,
                                                   CharacterState state) const {
  // A null list counts as no owner; an empty one goes on and gives the default for Run and Idle
  // only.
  if (equipments.IsNull()) return HashPetDefault;
  Visuals visuals;
  for (const auto& e : equipments)
    if (e) visuals.emplace_back(*e);
  return GetAnimationPetCollection(&visuals, state);
}

int32_t AnimationHelper::GetAnimationPetCollection(const Animator* animator, const Visuals* ownerVisuals,
                                                   CharacterState state) const {
  return ResolvePetCollectionAnimation(animator, GetAnimationPetCollection(ownerVisuals, state));
}

int32_t AnimationHelper::GetAnimationPetCollection(const Animator* animator,
                                                   const platform::List<std::shared_ptr<Equipment>>& equipments,
                                                   CharacterState state) const {
  return ResolvePetCollectionAnimation(animator, GetAnimationPetCollection(equipments, state));
}

int32_t AnimationHelper::GetAnimationPet(const Visuals& equipments, const EquipmentVisual* pet,
                                         EquipmentType skinType) const {
  const EquipmentVisual* skin = FindSkinByType(equipments, skinType);
  if (!pet || !skin || !cards_) return HashPetDefault;
  const std::shared_ptr<Card> card = CardOf(skin->itemId);
  if (!card || card->craftOutputIds.empty()) return HashPetDefault;
  // All ids are compared here, not just the first two as for mounts, and a pet skin has no
  // counterpart to the on-foot case.
  for (int32_t id : card->craftOutputIds)
    if (id == pet->itemId) return GetAnimPetByCard(*card);
  return HashPetDefault;
}

int32_t AnimationHelper::ResolvePetCollectionAnimation(const Animator* animator, int32_t animationHash) {
  // Turns -1 into the default too, so callers that pass an animator never receive -1.
  if (!animator || animationHash == -1 || !animator->HasState(animationHash)) return HashPetDefault;
  return animationHash;
}

const AnimationHelper::EquipmentVisual* AnimationHelper::GetEquipment(const Visuals& list, EquipmentType type) {
  // The first match wins, and the pointer is valid only while the list is neither changed nor
  // destroyed.
  for (const auto& v : list)
    if (v.equipmentType == type) return &v;
  return nullptr;
}

const AnimationHelper::EquipmentVisual* AnimationHelper::FindSkinByType(const Visuals& equipments,
                                                                        EquipmentType type) const {
  for (const auto& v : equipments)
    if (GetVisualEquipmentType(v) == type) return &v;
  return nullptr;
}

AnimationHelper::EquipmentType AnimationHelper::GetVisualEquipmentType(const EquipmentVisual& visual) const {
  const std::shared_ptr<Card> card = CardOf(visual.itemId);
  // An unknown item, or an empty lookup, counts as Weapons, so it can't be mistaken for a skin.
  return card ? card->equipmentType : ET::Weapons;
}
