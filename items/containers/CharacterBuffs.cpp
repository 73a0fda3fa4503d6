/*
 * Keeps a character's timed buffs in a replicated dictionary and counts them down. Server
 * operations change the dictionary first and then the stored record; clients hear of the change
 * through the callback set in OnStartClient, which leads to the handlers for health bar and HUD.
 * Update gathers frame time through Step until Check takes it off every buff. Any path that needs
 * fresh stats ends in OnUpdateBuffs, which rebuilds buffData and then refreshes the character.
 */
#include "items/containers/CharacterBuffs.h"

#include "characters/CharacterBehavior.h"
#include "data/records/CharacterData.h"
#include "hud/widgets/HealthBar.h"
#include "items/containers/ContainerViews.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/records/Fields.h"
#include "platform/replication/NetworkServer.h"
#include "ui/ports/IHUDView.h"

namespace {

using Buff = CharacterBuffs::Buff;

platform::List<std::shared_ptr<Buff>> BuffListOf(const std::vector<std::shared_ptr<Buff>>& buffs) {
  platform::List<std::shared_ptr<Buff>> list{};
  for (const auto& b : buffs) list.push_back(b);
  return list;
}

}  // namespace

void CharacterBuffs::Awake() { characterBehavior = GetComponent<CharacterBehavior>(); }

void CharacterBuffs::OnStartClient() {
  buffs.Callback = [this](Operation op, const int32_t& key, const BuffPtr& buff) {
    TimedEntries::Dispatch(*this, op, key, buff, "Buff");
  };
  // The callback reports changes from now on, so buffs already held are passed through the add
  // handler by hand.
  for (const BuffPtr& buff : GetBuffs()) OnAddItemList(buff);
}

void CharacterBuffs::OnStopClient() { buffs.Callback = nullptr; }

// ---- the handlers

void CharacterBuffs::OnAddItemList(const BuffPtr& buff) {
  // The health bar is given the whole list each time, while the HUD gets only the buff that was
  // added.
  if (HealthBar* bar = ContainerViews::HealthBarOf(characterBehavior.get())) bar->OnAddBuff(BuffListOf(GetBuffs()));
  if (isLocalPlayer())
    if (IHudPlayerEvents* hud = ContainerViews::Hud()) hud->OnAddBuff(buff);
  OnUpdateBuffs();
}

void CharacterBuffs::OnSetItemList(const BuffPtr& buff) {
  if (isLocalPlayer())
    if (IHudPlayerEvents* hud = ContainerViews::Hud()) hud->OnSetBuff(buff);
  OnUpdateBuffs();
}

void CharacterBuffs::OnRemoveItemList(const BuffPtr& buff) {
  // The HUD removes by id, which can only be read from a buff that is not null.
  if (isLocalPlayer() && buff)
    if (IHudPlayerEvents* hud = ContainerViews::Hud()) hud->RemoveBuff(buff->buffId);
  OnUpdateBuffs();
}

void CharacterBuffs::OnClearItemList(const BuffPtr&) {
  if (HealthBar* bar = ContainerViews::HealthBarOf(characterBehavior.get())) bar->ClearBuff();
  if (isLocalPlayer())
    if (IHudPlayerEvents* hud = ContainerViews::Hud()) hud->ClearBuff();
  OnUpdateBuffs();
}

// ---- server operations

void CharacterBuffs::AddBuff(BuffPtr buff) {
  if (!buff) return;
  // With 30 seconds left, adding the same buff for 60 stores 90. The sum is written into the
  // object passed in, so the caller's pointer shows it too.
  if (const BuffPtr* stored = buffs.Find(buff->buffId); stored && *stored)
    buff->remaninngTime += (*stored)->remaninngTime;
  buffs.Set(buff->buffId, buff);
  if (const std::shared_ptr<CharacterData> record = record_.Get()) {
    TimedEntries::StoreCopy(record->buffs, *buff, &Buff::buffId);
    record_.Save();
  }
}

void CharacterBuffs::RemoveBuff(int32_t id) {
  // An id that is not held ends here, which spares the record a needless save.
  if (!buffs.Remove(id)) return;
  if (const std::shared_ptr<CharacterData> record = record_.Get()) {
    TimedEntries::EraseStored(record->buffs, id, &Buff::buffId);
    record_.Save();
  }
}

void CharacterBuffs::ResetBuffs() {
  buffs.Clear();
  if (const std::shared_ptr<CharacterData> record = record_.Get()) {
    record->buffs.clear();
    record_.Save();
  }
  OnUpdateBuffs();
  if (isLocalPlayer())
    if (IHudPlayerEvents* hud = ContainerViews::Hud()) hud->ClearBuff();
}

void CharacterBuffs::LoadCharacterData(const std::shared_ptr<CharacterData>& record) {
  if (!record || !platform::NetworkServer::active()) return;
  // Load is handed RemoveBuff, which would otherwise erase from the very record being loaded, and
  // save it.
  record_ = StoredRecord{};  // the record is read here, not written
  TimedEntries::Load(buffs, record->buffs, &Buff::buffId, [this](int32_t id) { RemoveBuff(id); });
  // Bound only after Load is done; from here on, changes reach the record again.
  record_.Bind(record);
  OnUpdateBuffs();
}

// ---- the countdown

bool CharacterBuffs::HaveFood() const {
  for (int32_t id = kFirstFoodBuff; id <= kLastFoodBuff; ++id)
    if (HaveBuff(id)) return true;
  return false;
}

std::vector<CharacterBuffs::BuffPtr> CharacterBuffs::GetBuffs() const { return TimedEntries::Entries(buffs); }

void CharacterBuffs::OnUpdateBuffs() {
  TimedEntries::Fold(buffData, buffs);
  if (CharacterBehavior* character = characterBehavior.get()) character->OnUpdateStats();
}

void CharacterBuffs::Check(float elapsed) {
  // Ended ids are gathered first because RemoveBuff erases from the dictionary this loop walks
  // through.
  std::vector<int32_t> ended;
  const std::shared_ptr<CharacterData> record = record_.Get();
  for (const auto& [id, buff] : buffs) {
    if (!buff) continue;
    buff->remaninngTime -= elapsed;
    // The stored copy is set to the new time rather than reduced on its own, so the two cannot
    // drift apart. Nothing is saved here.
    if (record)
      if (const std::shared_ptr<Buff> stored = TimedEntries::FindStored(record->buffs, id, &Buff::buffId))
        stored->remaninngTime = buff->remaninngTime;
    if (buff->remaninngTime <= 0) ended.push_back(id);
  }
  if (ended.empty()) return;
  if (platform::NetworkServer::active())
    for (int32_t id : ended) RemoveBuff(id);
  // RemoveBuff does not fold by itself, so one fold here covers all the buffs that ended in this
  // check.
  OnUpdateBuffs();
}

void CharacterBuffs::Step(float frameDuration) {
  // The check frame counts no time of its own: the next check comes a whole second later.
  if (timeCheck > 1) {
    // Passes the time really gathered, not a fixed second. With frames of 0.25, a sum of 1 is not
    // yet enough; 1.25 is, and the next frame takes 1.25 off each buff.
    Check(timeCheck);
    timeCheck = 0;
  } else {
    timeCheck += frameDuration;
  }
}

void CharacterBuffs::ServerTick(float elapsedTime) {
  if (platform::NetworkServer::active()) Step(elapsedTime);
}

void CharacterBuffs::Update() {
  // Without buffs a frame has nothing to count down: the component sleeps, its timer where it
  // stands, until a buff comes.
  if (buffs.Count() == 0) {
    SleepUpdate();
    return;
  }
  if (platform::NetworkServer::active())
    ServerTick(platform::Time::deltaTime());
  else
    Step(platform::Time::deltaTime());
}

// The counterpart of SleepUpdate in Update: without it, a buff that arrives while the component
// sleeps would not be counted down.
void CharacterBuffs::OnSyncObjectChanged() { WakeUpdate(); }
