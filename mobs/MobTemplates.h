#pragma once
// The spawnable mob kinds: one networked template per mob card, named after the card (language 0),
// built from the card and its row of the content table (resources "Mobs/MobKinds"; a card without a
// row gets the row's defaults), and one network pool per template, on server and client alike.
//
// A mob object: the mob with its health, its position-only network transform, its contact circle
// on the mob layer, its shield and stat synchronisers; a child "VisualRange" with its sensing
// circle; a child "Abilities" holding one object per ability with its conditions and the row's
// skills (PlayerSkillTemplates); a child
// "OnAttack" with the ability evaluated before each hit and its children.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/Card.h"
#include "mobs/Ability.h"
#include "mobs/MobKind.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/replication/NetworkManager.h"

class NetworkPoolManager;
class NetworkPools;

class MobTemplates {
 public:
  using Card = KDR::DataModels::BaseModels::Card;
  using MobKind = KDR::Mobs::MobKind;
  // Adds an ability of one kind to the object; null when it cannot.
  using AbilityFactory = std::function<KDR::Ability::Ability*(platform::GameObject& object)>;

  static constexpr std::string_view kTableResource = "Mobs/MobKinds";
  // The death sound of a monster whose row names none.
  static constexpr const char* kDefaultDeadSound = "MobDead";

  // The abilities' actions register their kind by name; a row naming an unregistered kind is
  // skipped with a warning.
  static void RegisterAbility(const std::string& type, AbilityFactory factory);

  // The rows of the table text, a JSON array of rows; a text that does not read gives none (with an
  // error), rows without a card id are skipped.
  static std::vector<std::shared_ptr<const MobKind>> ParseKinds(std::string_view text);
  // The rows of the built-in table; none when it is missing.
  static std::vector<std::shared_ptr<const MobKind>> LoadKinds();

  // A new inactive mob object of the card, with the row's values.
  static platform::GameObject* Build(const Card& card, const MobKind& kind);
  // The template of the card: its name is the card's name in language 0.
  static platform::SpawnTemplate TemplateFor(std::shared_ptr<const Card> card, std::shared_ptr<const MobKind> kind);
  // Every mob card of the static data with its row, in table order.
  static std::vector<platform::SpawnTemplate> AllTemplates(const std::vector<std::shared_ptr<const MobKind>>& kinds);
  // One pool per mob card (its size from the card's row) under a new object "MobPools", for the
  // context's network pool manager (NetworkPoolManager::Create). The pools are set up when the
  // server starts or the client logs in.
  static std::vector<platform::Ref<NetworkPools>> CreatePools(const std::vector<std::shared_ptr<const MobKind>>& kinds);
};
