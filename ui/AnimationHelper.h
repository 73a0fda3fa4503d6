/*
 * Declares one helper with two families of queries, for characters and for pets, each taking
 * either ready visuals or equipment that is converted first. Its members are const or static and
 * the tables are filled in the constructor, so a query depends on its arguments and on what the
 * card lookup returns.
 */
#pragma once
// Picks the animation state a character or its pet plays for a character state, with the animation
// skins that fit the mount or the pet. States are the animator's hashes of their names.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/records/Card.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Equipment.h"

namespace platform {
class Animator;
}

// The character queries answer all five values; the pet ones answer Idle and Run, and give -1 for
// the rest when the owner has visuals.
GAME_ENUM(CharacterState, int32_t, Idle = 0, Run = 1, Attack = 2, Dead = 3, OpenChest = 4)

class AnimationHelper {
 public:
  using Card = KDR::DataModels::BaseModels::Card;
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;
  using EquipmentVisual = KDR::DataModels::BaseModels::EquipmentVisual;
  using Visuals = std::vector<EquipmentVisual>;
  // The item card of an id, or null; null as a whole when the UI manager is absent.
  using CardLookup = std::function<std::shared_ptr<Card>(int32_t)>;

  static const int32_t HashPetDefault, HashRun, HashRun1, HashRun2, HashRun3, HashRun4, HashIdle0, HashIdle, HashIdle1,
      HashIdle2, HashIdle3, HashAttack, HashAttack1, HashAttack2, HashAttack3, HashAttack4, HashAttack5, HashAttack6,
      HashAttack7, HashDead, HashOpenChest;
  // The same text that HashPetDefault is the hash of, so the two must change together.
  static constexpr const char* PetCollectionDefaultState = "Default";

  explicit AnimationHelper(CardLookup cards);

  // `visuals` are the character visual's worn items; null when the character has no visual.
  int32_t GetAnimation(const Visuals* visuals, CharacterState state) const;
  int32_t GetAnimation(const std::vector<std::shared_ptr<Equipment>>& equipments, CharacterState state) const;
  // In these three `horse` is null for a character on foot, which selects a different fitting test
  // rather than skipping it.
  int32_t GetAnimationIdle(const Visuals& equipments, const EquipmentVisual* horse) const;
  int32_t GetAnimationRun(const Visuals& equipments, const EquipmentVisual* horse) const;
  int32_t GetAnimationAttack(const Visuals& equipments, const EquipmentVisual* horse) const;

  int32_t GetAnimationPetCollection(const Visuals* ownerVisuals, CharacterState state) const;
  int32_t GetAnimationPetCollection(const platform::List<std::shared_ptr<Equipment>>& equipments,
                                    CharacterState state) const;
  // The overloads with an animator return the default when it is null or lacks the chosen state.
  int32_t GetAnimationPetCollection(const platform::Animator* animator, const Visuals* ownerVisuals,
                                    CharacterState state) const;
  int32_t GetAnimationPetCollection(const platform::Animator* animator,
                                    const platform::List<std::shared_ptr<Equipment>>& equipments,
                                    CharacterState state) const;
  int32_t GetAnimationPet(const Visuals& equipments, const EquipmentVisual* pet, EquipmentType skinType) const;
  static int32_t ResolvePetCollectionAnimation(const platform::Animator* animator, int32_t animationHash);

  // These three read the card's name only and don't test whether the skin fits a mount.
  int32_t GetAttackByCard(const Card& card) const;
  int32_t GetRunByCard(const Card& card) const;
  int32_t GetIdleByCard(const Card& card) const;
  static int32_t GetAnimPetByCard(const Card& card);

  static const EquipmentVisual* GetEquipment(const Visuals& list, EquipmentType type);
  // Calls the card lookup for each visual up to the match, so it costs more than GetEquipment.
  const EquipmentVisual* FindSkinByType(const Visuals& equipments, EquipmentType type) const;
  EquipmentType GetVisualEquipmentType(const EquipmentVisual& visual) const;

 private:
  using Table = std::unordered_map<std::string, int32_t>;
  int32_t BySkin(const Visuals& equipments, const EquipmentVisual* horse, EquipmentType skinType, const Table& table,
                 int32_t fallback) const;
  int32_t ByState(const Visuals& visuals, CharacterState state) const;
  static int32_t ByLastWord(const Card& card, const Table& table, int32_t fallback);
  // Calling an empty std::function throws, so the test has to come before the call.
  std::shared_ptr<Card> CardOf(int32_t itemId) const { return cards_ ? cards_(itemId) : nullptr; }

  CardLookup cards_;
  // Keyed by the last word of a skin card's name; a word that isn't here gives the fallback.
  Table dictionaryAttack, dictionaryRun, dictionaryIdle;
};
