"""The world's other pictures: clan and village buildings by tier with their flag, smoke and rubble; the
map's chests, keys and traps; the effects of fights and skills; the hatching egg; and the icons of the
items in the windows.
"""
import math

from media import creatures, looks
from media.raster import Canvas, darker, hue_colour, lighter, mix

WOOD, STONE, ROOF = (140, 96, 56), (150, 150, 158), (170, 70, 60)


# ---- buildings: a picture per tier (the four of SetSpriteByLevel), bigger and richer as it grows

def building_kind(name):
    lower = name.lower()
    for words, kind in ((("tower", "post", "cannon"), "tower"), (("mine",), "mine"), (("storage", "storehouse"), "store"),
                        (("stable",), "stable"), (("forge",), "forge"), (("totem",), "totem"),
                        (("caravan",), "caravan"), (("hall", "longhouse", "stronghold"), "hall")):
        if any(w in lower for w in words):
            return kind
    return "hall"


def building_picture(name, tier):
    kind = building_kind(name)
    lower = name.lower()
    accent = hue_colour(name, 0.6, 0.85, "banner")
    wall = (200, 170, 120) if "viking" not in lower else (150, 110, 70)
    if "team" in lower or "war" in lower:
        wall = (170, 170, 176)
    w = 72 + tier * 8
    c = Canvas(w, 96)
    cx = w / 2
    grow = 1 + tier * 0.12
    if kind == "tower":
        c.rect(cx - 10 * grow, 0, cx + 10 * grow, 46 * grow, STONE)
        for k in range(4):
            c.rect(cx - 12 * grow + k * 7 * grow, 46 * grow, cx - 8 * grow + k * 7 * grow, 52 * grow, STONE)
        c.rect(cx - 3, 28 * grow, cx + 3, 36 * grow, (40, 36, 40))
        if "cannon" in lower:
            c.line(cx - 4, 52 * grow, cx - 22, 58 * grow, 6, (60, 60, 66))
        if "healing" in lower or "blessing" in lower:
            c.ellipse(cx, 58 * grow, 6, 6, (120, 230, 160) if "healing" in lower else (250, 220, 90))
    elif kind == "mine":
        c.poly([(cx - 30 * grow, 0), (cx + 30 * grow, 0), (cx + 12 * grow, 34 * grow), (cx - 12 * grow, 34 * grow)],
               (130, 120, 110))
        c.ellipse(cx, 12 * grow, 10 * grow, 12 * grow, (30, 26, 24))
        c.rect(cx - 11 * grow, 0, cx + 11 * grow, 12 * grow, (30, 26, 24))
        gem = (90, 210, 240) if "diamond" in lower else (245, 196, 48) if "gold" in lower else (140, 200, 90)
        for k in range(3 + tier):
            c.ellipse(cx - 16 * grow + k * 9, 4 + (k % 2) * 4, 3, 3, gem)
    elif kind == "store":
        c.rect(cx - 26 * grow, 0, cx + 26 * grow, 26 * grow, WOOD)
        c.poly([(cx - 30 * grow, 26 * grow), (cx + 30 * grow, 26 * grow), (cx, 44 * grow)], darker(WOOD, 0.3))
        c.rect(cx - 7, 0, cx + 7, 16 * grow, darker(WOOD, 0.45))
        for k in range(tier + 1):
            c.rect(cx + 14 + k * 5, 0, cx + 18 + k * 5, 6, (170, 120, 60))
    elif kind == "stable":
        c.rect(cx - 28 * grow, 0, cx + 28 * grow, 22 * grow, WOOD)
        c.poly([(cx - 32 * grow, 22 * grow), (cx + 32 * grow, 22 * grow), (cx + 20 * grow, 36 * grow), (cx - 20 * grow, 36 * grow)],
               ROOF)
        for k in range(3):
            c.ellipse(cx - 16 * grow + k * 16 * grow, 10 * grow, 5, 6, darker(WOOD, 0.5))
    elif kind == "forge":
        c.rect(cx - 22 * grow, 0, cx + 22 * grow, 24 * grow, STONE)
        c.rect(cx + 10 * grow, 24 * grow, cx + 18 * grow, 44 * grow, darker(STONE, 0.2))
        c.ellipse(cx - 4, 10, 8, 7, (250, 140, 40))
    elif kind == "totem":
        for k in range(3 + tier):
            c.rect(cx - 7, k * 11, cx + 7, k * 11 + 10, hue_colour(name, 0.6, 0.8, "totem%d" % k))
            c.rect(cx - 4, k * 11 + 5, cx - 1, k * 11 + 7, (20, 20, 20))
    elif kind == "caravan":
        c.rect(cx - 26, 8, cx + 22, 30, (170, 110, 60))
        c.poly([(cx - 28, 30), (cx + 24, 30), (cx + 16, 44), (cx - 20, 44)], (230, 220, 200))
        for x in (cx - 16, cx + 12):
            c.ellipse(x, 8, 7, 7, (90, 60, 40))
    else:  # halls
        c.rect(cx - 30 * grow, 0, cx + 30 * grow, 30 * grow, wall)
        c.poly([(cx - 36 * grow, 30 * grow), (cx + 36 * grow, 30 * grow), (cx, 58 * grow)], ROOF if "viking" not in lower
               else darker(WOOD, 0.35))
        c.rect(cx - 8, 0, cx + 8, 20 * grow, darker(WOOD, 0.4))
        for k in (-1, 1):
            c.rect(cx + k * 18 * grow - 4, 14 * grow, cx + k * 18 * grow + 4, 22 * grow, (250, 220, 120))
    # The tier's marks: gold bands on the higher ones.
    for k in range(tier):
        c.rect(4 + k * 6, 2, 8 + k * 6, 6, (240, 200, 60))
    c.outline()
    return c.trimmed((cx, 0))


def flag_frames(name):
    colour = hue_colour(name, 0.65, 0.9, "banner")
    frames = []
    for i in range(2):
        c = Canvas(16, 20)
        c.rect(1, 0, 2, 19, (90, 70, 50))
        wave = [0, 2][i]
        c.poly([(3, 19), (15, 17 - wave), (15, 11 - wave), (3, 12)], colour)
        c.outline()
        frames.append(c.trimmed((1, 0)))
    return frames


def smoke_frames():
    frames = []
    for i in range(3):
        c = Canvas(40, 40)
        for k in range(4):
            r = 4 + k * 1.5 + i
            c.ellipse(20 + math.sin(k + i) * 5, 8 + k * 7 + i * 2, r, r * 0.8, mix((70, 66, 64), (180, 176, 172), k / 4.0), 200)
        # The cracks and embers of a damaged wall.
        c.line(8, 2, 14, 12, 2, (40, 30, 26))
        c.line(14, 12, 10, 20, 2, (40, 30, 26))
        c.ellipse(30, 4, 2, 2, (250, 140, 40))
        frames.append(c.trimmed((20, 0)))
    return frames


def rubble_picture(name):
    c = Canvas(64, 24)
    for k in range(9):
        x = 6 + (k * 13) % 52
        c.ellipse(x, 4 + (k % 3) * 3, 6, 4, mix(STONE, (90, 84, 80), (k % 3) / 3.0))
    c.line(20, 4, 40, 14, 3, darker(WOOD, 0.3))
    c.outline()
    return c.trimmed((32, 0))


def flash_frames():
    frames = []
    for i in range(2):
        c = Canvas(24, 24)
        r = 5 + i * 4
        c.ellipse(12, 12, r, r, (250, 240, 160), 220 - i * 60)
        c.ellipse(12, 12, r / 2, r / 2, (255, 255, 255))
        frames.append(c.trimmed((12, 12)))
    return frames


def shield_icon(kind):
    """The protection marks over a building: a shield, an hourglass (preparation), a star (event)."""
    c = Canvas(16, 18)
    if kind == "protect":
        c.poly([(1, 16), (15, 16), (15, 8), (8, 0), (1, 8)], (90, 160, 240))
        c.rect(7, 4, 9, 13, (230, 240, 250))
    elif kind == "preparation":
        c.poly([(2, 17), (14, 17), (8, 9)], (240, 200, 90))
        c.poly([(2, 1), (14, 1), (8, 9)], (240, 200, 90))
        c.rect(2, 16, 14, 17, WOOD)
        c.rect(2, 0, 14, 1, WOOD)
    else:
        pts = []
        for k in range(10):
            r = 8 if k % 2 == 0 else 3.5
            a = math.pi / 2 + k * math.pi / 5
            pts.append((8 + math.cos(a) * r, 9 + math.sin(a) * r))
        c.poly(pts, (250, 210, 60))
    c.outline()
    return c.trimmed((8, 0))


# ---- the map's chests, keys and traps

def chest_frames(name):
    lower = name.lower()
    body = (130, 90, 50) if "wooden" in lower else (90, 110, 130) if "undead" in lower else (110, 80, 60)
    trim = (90, 210, 240) if "diamond" in lower else (150, 230, 140) if "undead" in lower else (200, 170, 90)
    out = []

    def draw(lid, shake, glow):
        c = Canvas(40, 40)
        x = 20 + shake
        c.rect(x - 13, 0, x + 13, 14, body)
        c.rect(x - 13, 6, x + 13, 8, trim)
        c.rect(x - 2, 4, x + 2, 10, (240, 210, 80))
        if glow:
            c.ellipse(x, 18, 10, 6, (255, 240, 170), 200)
        # The lid, lifted by `lid` (0 shut to 1 open).
        ly = 14 + lid * 6
        c.poly([(x - 14, 14), (x + 14, 14), (x + 14 - lid * 4, ly + 6), (x - 14 + lid * 4, ly + 6)], darker(body, 0.1))
        c.rect(x - 14, 14, x + 14, 15, trim)
        c.outline()
        return c.trimmed((20, 0))

    out.append(("None", 2, True, [draw(0, 0, False), draw(0, 0, True)]))
    out.append(("Opening", 8, True, [draw(0, -1, False), draw(0.2, 1, False), draw(0.1, -1, False)]))
    out.append(("Opened", 3, True, [draw(1, 0, True), draw(1, 0, False)]))
    return out


def key_frames(name):
    lower = name.lower()
    colour = (90, 210, 240) if "diamond" in lower else (150, 230, 140) if "undead" in lower else (240, 200, 60)
    frames = []
    for i in range(2):
        c = Canvas(20, 28)
        y = 6 + i * 2
        c.ring(10, y + 14, 4, 3, colour)
        c.rect(9, y, 11, y + 10, colour)
        c.rect(11, y, 14, y + 2, colour)
        c.rect(11, y + 4, 13, y + 5, colour)
        c.ellipse(10, 1, 5, 1.5, (0, 0, 0), 90)  # its shadow
        c.outline()
        frames.append(c.trimmed((10, 0)))
    return [("None", 3, True, frames)]


def trap_frames(name):
    metal = (170, 176, 186)

    def draw(up, broken):
        c = Canvas(36, 20)
        c.rect(2, 0, 33, 3, (90, 80, 72))
        for k in range(5):
            x = 5 + k * 6.5
            h = (3 if broken and k % 2 else 9) * up + 2
            c.poly([(x - 2.5, 3), (x + 2.5, 3), (x + (2 if broken else 0), 3 + h)], metal if not broken else (120, 110, 100))
        c.outline()
        return c.trimmed((18, 0))

    return [("Idle", 2, True, [draw(1, False), draw(0.7, False)]), ("Death", 2, False, [draw(1, True), draw(0.6, True)])]


# ---- effects: one clip "play" per template

EFFECT_COLOURS = {
    "Hit": (250, 250, 250), "Critical": (250, 210, 60), "BonusCritical": (200, 120, 250), "Fury": (250, 80, 50),
    "CounterAttack": (250, 160, 60), "Dodge": (180, 220, 250), "Invincible": (250, 240, 150), "Heal": (110, 230, 120),
    "Poison": (140, 210, 70), "MapHit": (200, 170, 120), "MapBroken": (170, 130, 90),
}


def effect_frames(name):
    """The frames of an effect template, by what its name says it is."""
    lower = name.lower()
    frames = []
    if "bomb" in lower or "stone" in lower:
        for i in range(2):
            c = Canvas(16, 16)
            c.ellipse(8, 8, 6, 6, (60, 60, 66) if "bomb" in lower else (130, 126, 120))
            if "bomb" in lower:
                c.line(10, 12, 13 + i, 15, 1, (250, 180, 60))
            else:
                c.rect(5 + i * 3, 6, 7 + i * 3, 8, (100, 96, 90))
            c.outline()
            frames.append(c.trimmed((8, 8)))
        return frames
    if "buff" in lower or "heal" in lower or "multitarget" in lower:
        good = "debuff" not in lower
        colour = (110, 230, 140) if "heal" in lower else (250, 210, 80) if "chest" in lower else \
            (120, 180, 250) if good else (240, 80, 80)
        for i in range(4):
            c = Canvas(48, 48)
            if "multitarget" in lower:
                for k in range(3):
                    a = -0.6 + k * 0.6 + i * 0.2
                    c.line(24, 24, 24 + math.cos(a) * (10 + i * 4), 24 + math.sin(a) * (10 + i * 4), 3, (250, 250, 250))
            else:
                c.ring(24, 24, 8 + i * 4, 3, colour, 230 - i * 40)
                for k in range(3):
                    x = 14 + k * 10
                    y = 12 + i * 5 + (k % 2) * 4
                    if good:
                        c.poly([(x - 3, y), (x + 3, y), (x, y + 5)], lighter(colour, 0.3))
                    else:
                        c.poly([(x - 3, y + 5), (x + 3, y + 5), (x, y)], lighter(colour, 0.3))
            frames.append(c.trimmed((24, 24)))
        return frames
    key = next((k for k in ("BonusCritical", "Critical", "CounterAttack", "Invincible", "Dodge", "Fury", "Heal", "Poison",
                            "MapBroken", "MapHit", "Hit") if k.lower() in lower), "Hit")
    colour = EFFECT_COLOURS[key]
    for i in range(4):
        c = Canvas(40, 40)
        r = 5 + i * 4
        if key in ("MapHit", "MapBroken"):
            for k in range(6):
                a = k * math.pi / 3 + 0.4
                c.ellipse(20 + math.cos(a) * r, 14 + math.sin(a) * r * 0.6 + i, 3 - i * 0.5 + 1, 2.5, colour, 230 - i * 45)
            if key == "MapBroken":
                for k in range(4):
                    c.rect(18 + (k - 2) * (3 + i * 2), 12 + i * 3 - k, 20 + (k - 2) * (3 + i * 2), 14 + i * 3 - k, darker(colour, 0.3))
        elif key == "Heal":
            c.rect(18, 8 + i * 4, 22, 20 + i * 4, colour)
            c.rect(14, 12 + i * 4, 26, 16 + i * 4, colour)
        elif key == "Poison":
            for k in range(4):
                c.ellipse(12 + k * 5, 8 + ((k * 7 + i * 5) % 18), 2.5, 2.5, colour, 220)
        elif key == "Dodge":
            c.line(8 + i * 3, 20, 32 + i * 2, 24, 2, colour)
            c.line(8 + i * 3, 14, 30 + i * 2, 18, 2, colour)
        elif key == "Invincible":
            c.ring(20, 20, 8 + i * 2, 3, colour, 230 - i * 40)
        else:
            pts = []
            for k in range(12):
                rr = r if k % 2 == 0 else r * 0.45
                a = k * math.pi / 6 + i * 0.2
                pts.append((20 + math.cos(a) * rr, 20 + math.sin(a) * rr))
            c.poly(pts, colour, 240 - i * 45)
            c.ellipse(20, 20, r * 0.3, r * 0.3, (255, 255, 255), 240 - i * 45)
        frames.append(c.trimmed((20, 20)))
    return frames


# ---- the hatching egg: the picture of each state, cracking more at each tap, and the hatch itself

def egg_states(name, count=3):
    base = hue_colour(name, 0.2, 0.95, "egg")
    spots = hue_colour(name, 0.6, 0.75, "spots")
    out = []
    for k in range(count):
        c = Canvas(64, 80)
        c.ellipse(32, 36, 24, 32, base)
        for j in range(6):
            c.ellipse(18 + (j * 11) % 30, 20 + (j * 17) % 34, 3.5, 3, spots)
        for j in range(k * 2):
            x0 = 16 + j * 8
            c.line(x0, 44 - (j % 2) * 6, x0 + 6, 38 + (j % 2) * 6, 2, darker(base, 0.55))
        c.outline()
        out.append(c.trimmed((32, 4)))
    return out


def hatch_frames():
    frames = []
    for i in range(4):
        c = Canvas(96, 96)
        c.ellipse(48, 40, 12 + i * 10, 12 + i * 10, (255, 246, 200), 240 - i * 50)
        for k in range(6):
            a = k * math.pi / 3 + i * 0.3
            d = 10 + i * 9
            c.poly([(48 + math.cos(a) * d, 40 + math.sin(a) * d), (48 + math.cos(a) * d + 8, 40 + math.sin(a) * d + 3),
                    (48 + math.cos(a) * d + 3, 40 + math.sin(a) * d + 9)], (240, 230, 200))
        frames.append(c.trimmed((48, 8)))
    return frames


# ---- item icons (32 x 32): the item itself for what the figure wears, a shape of the kind else

def _fit(picture, side=30):
    c = Canvas(32, 32)
    scale = min(side / max(1, picture.w), side / max(1, picture.h), 3)
    big = creatures.scale_up(picture, scale) if scale > 1 else picture
    c.paste(big, (32 - big.w) // 2, (32 - big.h) // 2)
    return c


def item_icon(card_name, equipment_type, rarity=0):
    parts = looks.layer_pictures(equipment_type, card_name, rarity)
    if parts:
        # The layer's main picture: the head's look, the chest, the front boot, the horse.
        main = {3: 0, 4: 1, 7: 1, 8: 0}.get(equipment_type, 0)
        return _fit(parts[main][0])
    c = Canvas(32, 32)
    colour = hue_colour(card_name, 0.55, 0.9, "icon")
    lower = card_name.lower()
    kind = equipment_type
    if kind in (10, 22) or "potion" in lower or "elixir" in lower:
        c.rect(13, 22, 19, 27, (200, 200, 210))
        c.ellipse(16, 13, 9, 10, colour)
        c.ellipse(13, 16, 2.5, 3, lighter(colour, 0.6))
    elif kind in (16,):  # scrolls
        c.rect(7, 8, 25, 24, (240, 226, 190))
        c.ellipse(7, 16, 3, 8, (210, 190, 150))
        c.ellipse(25, 16, 3, 8, (210, 190, 150))
        for y in (12, 16, 20):
            c.rect(11, y, 21, y, colour)
    elif kind == 13:  # keys
        c.ring(11, 21, 5, 3, colour)
        c.rect(14, 9, 27, 11, colour)
        c.rect(23, 5, 25, 9, colour)
    elif kind == 30:  # chests
        c.rect(5, 6, 27, 18, (130, 90, 50))
        c.rect(5, 18, 27, 24, darker((130, 90, 50), 0.15))
        c.rect(5, 16, 27, 18, colour)
        c.rect(14, 12, 18, 20, (240, 210, 80))
    elif kind == 37:  # eggs
        c.ellipse(16, 15, 10, 13, lighter(colour, 0.5))
        c.ellipse(12, 18, 2, 2, colour)
        c.ellipse(19, 11, 2, 2, colour)
    elif kind in (12, 17, 11):  # monsters, people, pets: a face
        c.ellipse(16, 15, 11, 11, colour)
        creatures.eye_pair(c, 12, 17, 3)
        creatures.eye_pair(c, 20, 17, 3)
    elif kind in (21, 20):  # buildings and their parts
        c.rect(7, 4, 25, 18, (200, 170, 120))
        c.poly([(4, 18), (28, 18), (16, 28)], ROOF)
    elif kind in (15, 19, 38):  # ingredients, shards, blueprints
        c.poly([(16, 28), (26, 16), (16, 4), (6, 16)], colour)
        c.poly([(16, 28), (21, 16), (16, 4), (11, 16)], lighter(colour, 0.3))
    elif kind == 36:  # emotes
        c.ellipse(16, 17, 12, 10, (250, 250, 250))
        c.poly([(10, 9), (14, 9), (8, 3)], (250, 250, 250))
        c.rect(11, 16, 21, 18, colour)
    else:  # badges: skins, titles, events and the rest
        c.ellipse(16, 16, 12, 12, colour)
        c.ring(16, 16, 9, 2, lighter(colour, 0.45))
        c.ellipse(16, 16, 4, 4, lighter(colour, 0.6))
    c.outline()
    return c
