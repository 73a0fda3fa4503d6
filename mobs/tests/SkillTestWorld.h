#pragma once
// The mob test world with clan buildings and their skills: a building is a spawned player object
// of type Building in its clan, its skill on a child object with its range trigger; clans and
// character records live in the in-memory hub. Frames run on the manual clock.
#include <memory>
#include <string>
#include <vector>

#include "MobTestWorld.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/Stat.h"
#include "mobs/PlayerSkill.h"

namespace skilltest {

using namespace mobtest;

class SkillWorld : public MobWorld {
 public:
  // A clan record with the members named (an empty name is a nameless member), each with a record.
  std::shared_ptr<BM::ClanData> Clan(const std::string& name, const std::vector<std::string>& members) {
    auto clan = std::make_shared<BM::ClanData>();
    clan->clanName = Str(name);
    for (const std::string& member : members) {
      clan->clanMembers.push_back(std::make_shared<BM::ClanMember>(member, BM::MemberRole::Member));
      if (!member.empty()) Record(member, name);
    }
    hub.AddClan(clan);
    return clan;
  }
  std::shared_ptr<BM::CharacterData> Record(const std::string& user, const std::string& clan) {
    auto record = std::make_shared<BM::CharacterData>();
    record->id = Str(user);
    record->clanId = Str(clan);
    hub.AddCharacter(record);
    return record;
  }
  // A building of the card in the clan at the point, not yet spawned; its stats empty.
  PlayerBehavior* Building(const std::string& id, const std::string& clan, Vector2 at, int32_t cardId = 0) {
    PlayerBehavior* b = Player(id, at, 100);
    b->characterType = BM::CharacterType::Building;
    b->mobId = cardId;
    b->NetworkclanId(Str(clan));
    b->isInitialized = true;
    return b;
  }
  // The skill on a child "Skill" of the owner, with a range trigger of that radius.
  template <class S>
  S* AttachSkill(CharacterBehavior& owner, float radius = 3) {
    GameObject* go = GameObject::Create("Skill", &owner.gameObject());
    auto* trigger = go->AddComponent<platform::CircleCollider2D>();
    trigger->isTrigger = true;
    trigger->SetRadius(radius);
    S* skill = go->AddComponent<S>();
    skill->characterBehavior = &owner;
    return skill;
  }
  static platform::CircleCollider2D* TriggerOf(platform::Component& skill) {
    return skill.GetComponent<platform::CircleCollider2D>();
  }
  // Spawns the object on the server: its skills start there.
  static void SpawnOnServer(CharacterBehavior& owner) {
    EXPECT_TRUE(platform::NetworkServer::Spawn(&owner.gameObject()));
  }
  // The owner's final stats as given.
  static void SetStats(CharacterBehavior& owner, std::initializer_list<std::pair<BM::StatType, float>> stats) {
    auto sheet = std::make_shared<BM::StatData>();
    sheet->Initialize(0);
    for (auto [type, value] : stats) sheet->GetStat(type)->value = value;
    owner.statData = sheet;
  }
  // A second collider of the player, on its own object beside the first.
  static platform::CircleCollider2D* SecondCollider(PlayerBehavior& player) {
    auto* c = player.gameObject().AddComponent<platform::CircleCollider2D>();
    c->isTrigger = true;
    return c;
  }
};

}  // namespace skilltest
