/*
 * Builds an effect's look in steps that later ones may override: blessing lookup, the card's skill
 * type, the fixed ids, then the picture.
 */
#include "hud/widgets/StatusIconLook.h"

#include <algorithm>
#include <array>

#include "data/records/Card.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/manager/BlessingBuffHelper.h"

using KDR::DataModels::BaseModels::SkillType;
using KDR::DataModels::BaseModels::StatType;

bool StatusIconLook::IsFixedDebuffId(int32_t effectId) {
  static constexpr std::array<int32_t, 7> kIds{814, 899, 999, 1000, 1001, 1297, 1732};
  return std::find(kIds.begin(), kIds.end(), effectId) != kIds.end();
}

StatusIconLook StatusIconLook::Of(int32_t effectId, bool withFixedDebuffIds) {
  StatusIconLook look;
  look.blessing = BlessingBuffHelper::TryGetStatType(effectId, look.blessingStat);
  if (const UIManager* ui = UIManager::instance())
    if (const auto card = ui->GetCard(effectId)) look.debuff = card->skillType == SkillType::DebuffAOE;
  // Can only add the tint: id 999 is a debuff here whatever its card says, while an id outside the
  // list keeps the card's answer.
  if (withFixedDebuffIds && IsFixedDebuffId(effectId)) look.debuff = true;
  look.sprite = look.blessing ? UIRes::FindUIElement<StatType, platform::SpriteRef>(look.blessingStat)
                              : UIRes::FindUIElement<int32_t, platform::SpriteRef>(effectId);
  // The default icon fills in for a missing picture; without a resource database the sprite stays
  // empty.
  if (!look.sprite)
    if (const UIResourceDatabase* db = UIRes::DB()) look.sprite = db->defaultIcon;
  return look;
}
