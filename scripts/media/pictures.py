"""The pictures made from the game's built-in data (the cards, the monster and NPC tables): the sheets
the game loads by name, their clips, the PNG pages behind them, and the address table of the named
pictures (item icons, building tiers, eggs) that the windows ask the asset manager for.

Everything lands under the resources folder:
  Figures/Player.json               the figure's rig and the clips of its states
  Icons/Items/<Type>/<Card>.json    the paper doll's layers of each worn item (and Body_0, Eye_0)
  Figures/Characters/<Card>.json    each monster and NPC card's frames and clips
  Figures/Buildings/<Card>.json     each building card's tiers, flag, flash and rubble; Damage, Marks
  Figures/Pets/<Card>.json          each pet card's frames; Skins.json the pet skins' looks
  Figures/MapItems/<Card>.json      the chests, keys and traps
  Figures/Effects/<Template>.json   each effect template's frames
  Figures/Eggs/<Card>.json, Hatch.json   the eggs' cracking states and the hatch
  Figures/Icons/Items<n>.json       the items' icons
  Figures/Pages/*.png               the pictures of all of them
  Addressables/GeneratedAssetAddresses.json
"""
import json
import os

from media import creatures, looks, people, rig, things
from media.raster import Atlas, Canvas, json_bytes, sheet, write_if_changed

PPU = 32
TYPE_NAMES = ["Hair", "FaceHair", "Helmet", "Cloth", "Boot", "Back", "Weapons", "Body", "Eye", "Horse", "Item", "Pet",
              "Mob", "Key", "Artifact", "Ingredient", "Scroll", "Npc", "Summon", "ArtifactShard", "BuildingPart",
              "Building", "BuffItem", "SkinAttack", "SkinRun", "SkinIdle", "SkinDeath", "SkinClan", "SkinTitle",
              "EventItem", "Chest", "All", "Avatar", "SkinRunPet", "SkinIdlePet", "SkinHorse", "Emote", "Egg",
              "Blueprint", "Trap"]
RARITIES = ["Common", "Rare", "Epic", "Legendary"]
# Building tiers: the world's sprite suffixes, and the windows' icon suffixes of the same pictures.
TIERS = [" Level1", " Level2", " Level3", " Level4"]
ICON_TIERS = [" 0", " 1", " 2", " 3"]
# The effect templates the game's code names (each in a pool of its own name, or the shared one).
EFFECTS = ["PlayerHitEffect", "EnermyHitEffect", "PlayerCriticalEffect", "EnermyCriticalEffect",
           "PlayerBonusCriticalEffect", "EnermyBonusCriticalEffect", "PlayerFuryEffect", "EnermyFuryEffect",
           "PlayerCounterAttackEffect", "EnermyCounterAttackEffect", "PlayerDodgeEffect", "EnermyDodgeEffect",
           "PlayerInvincibleEffect", "EnermyInvincibleEffect", "PlayerHealEffect", "PoisonEffect", "MapHitEffect",
           "MapBrokenEffect", "VFXMultitarget", "VFXHealSingleTarget", "VFX Buff Commond", "VFX Buff Commond_1",
           "VFX Buff AOE", "VFX Buff AOE_1", "VFX Buff Target", "VFX Debuff AOE", "VFX Debuff AOE_1",
           "VFX Debuff Target", "VFX Buff Chest"]


def _load(path, fallback):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return fallback


def card_name(card):
    items = card.get("languageItem") or []
    return (items[0].get("Name") or "") if items and isinstance(items[0], dict) else ""


def safe(name):
    """A card name the game may use as a file name: no separators, no climbing out."""
    return bool(name) and "/" not in name and "\\" not in name and ".." not in name and \
        all(ord(ch) >= 0x20 for ch in name)


class Output:
    def __init__(self, root):
        self.root = root
        self.written = []

    def json(self, relative, value):
        path = os.path.join(self.root, relative)
        write_if_changed(path, json_bytes(value))
        self.written.append(relative)


def _frame_sheet(atlas, group, states):
    """Puts a figure's frames into the atlas: sprites "<state>/<n>", and its clips on its own object."""
    clips = []
    for state, fps, loop, frames in states:
        keys = []
        for n, (picture, pivot) in enumerate(frames):
            name = "%s/%d" % (state, n)
            atlas.add(group, name, picture, pivot)
            keys.append([{"path": "", "sprite": name}])
        clips.append({"name": state, "fps": fps, "loop": loop, "frames": keys})
    return clips


def generate(root):
    out = Output(root)
    cards = [c for c in _load(os.path.join(root, "Data", "Card.txt"), []) if isinstance(c, dict)]
    mob_rows = {r.get("cardId"): r for r in _load(os.path.join(root, "Mobs", "MobKinds.json"), []) if isinstance(r, dict)}
    npc_rows = {r.get("cardId"): r for r in _load(os.path.join(root, "Mobs", "NpcKinds.json"), []) if isinstance(r, dict)}
    by_type = {}
    for card in cards:
        name = card_name(card)
        if safe(name) and isinstance(card.get("equipmentType"), int):
            by_type.setdefault(card["equipmentType"], []).append((card, name))

    pages = os.path.join(root, "Figures", "Pages")
    sheets = {}  # relative path -> (atlas, group, clips, extra)

    # ---- the figure: its rig and clips, and the paper doll's layers
    rig_parts = [{"name": n, "parent": p, "rest": [round(r[0] / PPU, 5), round(r[1] / PPU, 5)], "order": o,
                  "layer": l, "index": i} for n, p, r, o, l, i in rig.PARTS]
    player = sheet({"name": "PlayerRig", "width": 1, "height": 1}, [], PPU, rig.clips())
    player["rig"] = rig_parts
    player["saddle"] = round(rig.SADDLE / PPU, 5)
    out.json(os.path.join("Figures", "Player.json"), player)

    doll = Atlas("PaperDoll")
    for group, pictures in (("Body/Body_0", looks.default_body()), ("Eye/Eye_0", looks.default_eyes())):
        for k, (picture, pivot) in enumerate(pictures):
            doll.add(group, "%d" % k, picture, pivot)
    for equipment_type in range(10):
        seen = set()
        for card, name in by_type.get(equipment_type, []):
            if name in seen:
                continue
            seen.add(name)
            group = "%s/%s" % (TYPE_NAMES[equipment_type], name)
            for k, (picture, pivot) in enumerate(looks.layer_pictures(equipment_type, name, card.get("rareType", 0)) or []):
                doll.add(group, "%d" % k, picture, pivot)
    for group, (texture, sprites) in doll.write(pages).items():
        out.json(os.path.join("Icons", "Items", group + ".json"), sheet(texture, sprites, PPU))

    # ---- monsters and NPCs
    characters = Atlas("Characters")
    clip_sets = {}
    for card, name in by_type.get(12, []):
        row = mob_rows.get(card.get("id"), {})
        boss = (row.get("bodyRadius") or 0) >= 1
        states = creatures.frames_for(name, boss, row.get("maxIdleAnimation") or 1)
        clip_sets[name] = _frame_sheet(characters, name, states)
    for card, name in by_type.get(17, []):
        if name in clip_sets:
            continue
        row = npc_rows.get(card.get("id"), {})
        clip_sets[name] = _frame_sheet(characters, name, people.npc_frames(name, row.get("npcType", 0)))
    for group, (texture, sprites) in characters.write(pages).items():
        out.json(os.path.join("Figures", "Characters", group + ".json"), sheet(texture, sprites, PPU, clip_sets[group]))

    # ---- buildings, by tier; their flag, flash and rubble; the damage smoke and the protection marks
    buildings = Atlas("Buildings")
    building_clips = {}
    addresses = {}
    for card, name in by_type.get(21, []):
        if name in building_clips:
            continue
        for t in range(4):
            picture, pivot = things.building_picture(name, t)
            buildings.add(name, TIERS[t].strip(), picture, pivot)
            addresses[name + TIERS[t]] = "Figures/Buildings/%s[%s]" % (name, TIERS[t].strip())
            addresses[name + ICON_TIERS[t]] = "Figures/Buildings/%s[%s]" % (name, TIERS[t].strip())
        flags = things.flag_frames(name)
        for n, (picture, pivot) in enumerate(flags):
            buildings.add(name, "flag/%d" % n, picture, pivot)
        for n, (picture, pivot) in enumerate(things.flash_frames()):
            buildings.add(name, "flash/%d" % n, picture, pivot)
        picture, pivot = things.rubble_picture(name)
        buildings.add(name, "rubble", picture, pivot)
        if things.building_kind(name) == "caravan":
            # The caravan walks: its picture is its own and rocks as it goes.
            picture, pivot = things.building_picture(name, 0)
            buildings.add(name, "walk/0", picture.turned(3, pivot[0], 0), pivot)
            buildings.add(name, "walk/1", picture.turned(-3, pivot[0], 0), pivot)
        idle = [[{"path": "Flag", "sprite": "flag/%d" % n}] for n in range(2)]
        attack = [[{"path": "Flag", "sprite": "flag/%d" % n}, {"path": "Flash", "active": True},
                   {"path": "Flash", "sprite": "flash/%d" % n}] for n in range(2)]
        dead = [[{"path": "Look", "active": False}, {"path": "Flag", "active": False}, {"path": "Rubble", "active": True},
                 {"path": "Rubble", "sprite": "rubble"}]]
        clips = [{"name": "idle", "fps": 2, "loop": True, "frames": idle},
                 {"name": "run", "fps": 4, "loop": True, "frames": idle},
                 {"name": "attack", "fps": 8, "loop": True, "frames": attack},
                 {"name": "dead", "fps": 2, "loop": False, "frames": dead}]
        if things.building_kind(name) == "caravan":
            walk = [[{"path": "Look", "sprite": "walk/%d" % n}] for n in range(2)]
            clips[1] = {"name": "run", "fps": 4, "loop": True, "frames": walk}
            clips[0] = {"name": "idle", "fps": 1, "loop": True, "frames": [[{"path": "Look", "sprite": "Level1"}]]}
        building_clips[name] = clips
    for n, (picture, pivot) in enumerate(things.smoke_frames()):
        buildings.add("Damage", "smoke/%d" % n, picture, pivot)
    for kind in ("protect", "preparation", "event"):
        picture, pivot = things.shield_icon(kind)
        buildings.add("Marks", kind, picture, pivot)
    building_clips["Damage"] = [{"name": "smoke", "fps": 5, "loop": True,
                                 "frames": [[{"path": "", "sprite": "smoke/%d" % n}] for n in range(3)]}]
    building_clips["Marks"] = None
    for group, (texture, sprites) in buildings.write(pages).items():
        out.json(os.path.join("Figures", "Buildings", group + ".json"), sheet(texture, sprites, PPU, building_clips[group]))

    # ---- pets and the pet skins' looks
    pets = Atlas("Pets")
    pet_clips = {}
    for card, name in by_type.get(11, []):
        if name not in pet_clips:
            pet_clips[name] = _frame_sheet(pets, name, people.pet_frames(name))
    skins = [{"name": "Default", "fps": 1, "loop": True, "frames": [[{"path": "", "sprite": None}]]}]
    for equipment_type in (33, 34):
        for card, name in by_type.get(equipment_type, []):
            words = name.split()
            if len(words) < 2:
                continue
            state = words[-1]
            keys = []
            for n, (picture, pivot) in enumerate(people.aura_frames(name)):
                pets.add("Skins", "%s/%d" % (state, n), picture, pivot)
                keys.append([{"path": "", "sprite": "%s/%d" % (state, n)}])
            skins.append({"name": state, "fps": 8, "loop": True, "frames": keys})
    if len(skins) == 1:
        pets.add("Skins", "none", Canvas(1, 1), (0, 0))
    pet_clips["Skins"] = skins
    for group, (texture, sprites) in pets.write(pages).items():
        out.json(os.path.join("Figures", "Pets", group + ".json"), sheet(texture, sprites, PPU, pet_clips[group]))

    # ---- chests, keys and traps
    items = Atlas("MapItems")
    item_clips = {}
    for equipment_type, painter in ((30, things.chest_frames), (13, things.key_frames), (39, things.trap_frames)):
        for card, name in by_type.get(equipment_type, []):
            if name not in item_clips:
                states = [(s, f, l, fr) for s, f, l, fr in painter(name)]
                item_clips[name] = _frame_sheet(items, name, states)
    for group, (texture, sprites) in items.write(pages).items():
        out.json(os.path.join("Figures", "MapItems", group + ".json"), sheet(texture, sprites, PPU, item_clips[group]))

    # ---- effects: the code's own and those the monsters' skills name
    effects = Atlas("Effects")
    effect_clips = {}
    names = list(EFFECTS)
    for row in mob_rows.values():
        for skill in row.get("skills") or []:
            for field in ("templateName", "bulletTemplateName", "vfxBulletRangeTemplate"):
                value = skill.get(field) if isinstance(skill, dict) else None
                if isinstance(value, str) and safe(value) and value not in names:
                    names.append(value)
    for name in names:
        effect_clips[name] = _frame_sheet(effects, name, [("play", 12, True, things.effect_frames(name))])
    for group, (texture, sprites) in effects.write(pages).items():
        out.json(os.path.join("Figures", "Effects", group + ".json"), sheet(texture, sprites, PPU, effect_clips[group]))

    # ---- eggs: each egg card's cracking pictures, by the names the hatching window asks for
    eggs = Atlas("Eggs")
    egg_clips = {}
    for card, name in by_type.get(37, []):
        for k, (picture, pivot) in enumerate(things.egg_states(name)):
            sprite = name if k == 0 else "%s_%d" % (name, k)
            eggs.add(name, sprite, picture, pivot)
            addresses[sprite] = "Figures/Eggs/%s[%s]" % (name, sprite)
        egg_clips[name] = None
    hatch = []
    for n, (picture, pivot) in enumerate(things.hatch_frames()):
        eggs.add("Hatch", "hatch/%d" % n, picture, pivot)
        hatch.append([{"path": "", "sprite": "hatch/%d" % n}])
    egg_clips["Hatch"] = [{"name": "Idle", "fps": 1, "loop": True, "frames": [[]]},
                          {"name": "EggHatch", "fps": 6, "loop": False, "frames": hatch}]
    for group, (texture, sprites) in eggs.write(pages).items():
        out.json(os.path.join("Figures", "Eggs", group + ".json"), sheet(texture, sprites, 100, egg_clips[group]))

    # ---- item icons: every card of an item kind, the horses once per rarity as the windows name them
    icons = Atlas("ItemIcons")
    count = 0
    group = 0
    for equipment_type in sorted(by_type):
        for card, name in by_type[equipment_type]:
            variants = [(name, card.get("rareType", 0))]
            if equipment_type in (9, 35):
                variants = [("%s_%s" % (name, RARITIES[r]), r) for r in range(4)]
            for icon_name, rarity in variants:
                if icon_name in addresses:
                    continue
                sheet_name = "Items%d" % group
                icons.add(sheet_name, icon_name, things.item_icon(name, equipment_type, rarity), (16, 16))
                addresses[icon_name] = "Figures/Icons/%s[%s]" % (sheet_name, icon_name)
                count += 1
                if count % 900 == 0:
                    group += 1
    for name, (texture, sprites) in icons.write(pages).items():
        out.json(os.path.join("Figures", "Icons", name + ".json"), sheet(texture, sprites, 100))
    # The windows ask for a monster's picture as "<name> Icon" (the mob guide, the wiki's mob pages,
    # the quests, the boss bar, a reward's sender): each monster's icon answers that name too.
    for card, name in by_type.get(12, []):
        if name in addresses and name + " Icon" not in addresses:
            addresses[name + " Icon"] = addresses[name]

    out.json(os.path.join("Addressables", "GeneratedAssetAddresses.json"),
             {"sprites": {k: addresses[k] for k in sorted(addresses)}})
    return out.written
