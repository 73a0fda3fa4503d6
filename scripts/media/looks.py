"""The paper doll's pictures: the parts of each layer of the player's figure (rig.py), drawn for each
item card that is worn on that layer, and the horses the figure rides.

Each layer's sheet holds one picture per renderer of the layer, in the renderer order of rig.py. Tinted
layers (the hair by the hair colour of the item's rarity, the eyes by the eye colours, the gear by the
rarity colour) are drawn in their own colours, which the tint shades.
"""
from media.raster import Canvas, darker, hue_colour, lighter, mix, seed_of

SKINS = [(240, 204, 170), (226, 182, 140), (198, 148, 108), (150, 104, 72), (250, 220, 196)]
HAIRS = [(92, 60, 32), (40, 30, 24), (200, 160, 80), (160, 70, 40), (230, 226, 210), (120, 90, 60)]


def _pick(seq, name, salt):
    return seq[seed_of(name, salt) % len(seq)]


def _variant(name, salt, n):
    return seed_of(name, salt) % n


# ---- the body (layer 7): head, torso, back arm, front arm, back leg, front leg

def body_parts(name, skin=None, shirt=None, trousers=None, pattern=None):
    skin = skin or _pick(SKINS, name, "skin")
    shirt = shirt or hue_colour(name, 0.5, 0.75, "shirt")
    trousers = trousers or darker(hue_colour(name, 0.35, 0.6, "trousers"), 0.2)
    lower = name.lower()
    pattern = pattern or ("stripes" if "stripe" in lower else "robe" if "robe" in lower or "garb" in lower
                          else "straps" if "overall" in lower else "coat" if "coat" in lower or "doublet" in lower
                          else "plain")
    head = Canvas(14, 14)
    head.ellipse(7, 7, 6.2, 6.2, skin)
    head.ellipse(10.5, 6, 1.6, 2.2, darker(skin, 0.12))  # the ear, on the back of the head
    head.rect(0, 5, 1, 6, skin)  # the nose, to the left
    head.rect(3, 2, 5, 2, darker(skin, 0.35))  # the mouth
    head.outline()
    torso = Canvas(12, 13)
    torso.poly([(1, 0), (11, 0), (11, 10), (9, 12), (3, 12), (1, 10)], shirt)
    if pattern == "stripes":
        for y in (2, 5, 8):
            torso.rect(1, y, 11, y, lighter(shirt, 0.6))
    elif pattern == "straps":
        torso.rect(3, 0, 4, 12, darker(shirt, 0.4))
        torso.rect(8, 0, 9, 12, darker(shirt, 0.4))
    elif pattern == "coat":
        torso.rect(5, 0, 6, 12, darker(shirt, 0.3))
        torso.put(4, 8, lighter(shirt, 0.6))
        torso.put(4, 4, lighter(shirt, 0.6))
    torso.rect(1, 0, 11, 1, darker(shirt, 0.45))  # the belt
    torso.rect(5, 11, 7, 12, skin)  # the neck
    torso.outline()

    def arm(back):
        a = Canvas(4, 11)
        a.rect(0, 3, 3, 10, darker(shirt, 0.15) if back else shirt)
        a.rect(0, 0, 3, 2, darker(skin, 0.15) if back else skin)
        a.outline()
        return a, (2, 10)

    def leg(back):
        g = Canvas(5, 13)
        colour = darker(trousers, 0.15) if back else trousers
        if pattern == "robe":
            colour = darker(shirt, 0.15) if back else shirt
        g.rect(0, 1, 4, 12, colour)
        g.rect(0, 0, 4, 1, (60, 44, 34))  # the foot
        g.outline()
        return g, (2, 12)

    return [(head, (7, 0)), (torso, (6, 0)), arm(True), arm(False), leg(True), leg(False)]


# ---- the eyes (layer 8): the white, the iris; light, so the eye colours tint them

def eye_parts(name):
    lower = name.lower()
    white = Canvas(4, 3)
    iris = Canvas(2, 2)
    if "patch" in lower:
        white.rect(0, 0, 3, 2, (40, 36, 34))
        white.rect(0, 2, 3, 2, (30, 26, 24))
        return [(white, (2, 1)), (iris, (1, 1))]
    if "sleepy" in lower:
        white.rect(0, 1, 3, 1, (250, 250, 250))
        iris.rect(0, 0, 1, 0, _pick([(90, 60, 40), (60, 120, 70), (60, 90, 160)], name, "iris"))
        return [(white, (2, 1)), (iris, (1, 1))]
    white.rect(0, 0, 3, 2, (250, 250, 250))
    colour = (240, 200, 60) if "golden" in lower else (60, 140, 70) if "green" in lower else \
        (110, 70, 40) if "brown" in lower else _pick([(70, 90, 170), (120, 60, 150), (60, 130, 130), (150, 60, 50)], name, "iris")
    iris.rect(0, 0, 1, 1, colour)
    if "starry" in lower:
        iris.put(1, 1, (255, 255, 255))
    return [(white, (2, 1)), (iris, (1, 1))]


# ---- hair (layer 0), facial hair (layer 1), helmets (layer 2)

def hair_part(name):
    colour = _pick(HAIRS, name, "hair")
    style = _variant(name, "style", 6)
    lower = name.lower()
    c = Canvas(16, 17)
    # The cap of hair over the head (the head's pivot is at (8, 1) here).
    c.ellipse(8.5, 10, 6.8, 4.5, colour)
    c.rect(9, 4, 14, 10, colour)  # over the back of the head
    if "spike" in lower or style == 0:
        for x in (3, 6, 9, 12):
            c.poly([(x - 2, 12), (x + 2, 12), (x + 1, 16)], colour)
    elif "long" in lower or "tail" in lower or style == 1:
        c.rect(11, 0, 14, 8, colour)
    elif "braid" in lower or "crown" in lower or style == 2:
        c.rect(2, 12, 14, 13, lighter(colour, 0.3))
    elif "curly" in lower or "mop" in lower or style == 3:
        for x in (3, 6, 9, 12, 14):
            c.ellipse(x, 13, 2.2, 2.2, colour)
    elif "topknot" in lower or style == 4:
        c.ellipse(9, 15, 2.2, 1.8, colour)
    c.rect(1, 10, 3, 12, colour)  # the fringe over the brow
    c.outline()
    return (c, (8, 1))


def facehair_part(name):
    lower = name.lower()
    colour = _pick(HAIRS, name, "beard")
    c = Canvas(8, 7)
    if "shave" in lower:
        c.rect(1, 3, 5, 3, mix(colour, (240, 204, 170), 0.7))
    elif "moustache" in lower or "whisker" in lower:
        c.rect(0, 3, 5, 4, colour)
        if "whisker" in lower:
            c.rect(0, 4, 1, 5, colour)
    elif "goatee" in lower:
        c.rect(2, 0, 4, 3, colour)
    elif "sideburn" in lower:
        c.rect(5, 2, 7, 6, colour)
    else:
        c.poly([(0, 4), (7, 4), (6, 1), (4, 0), (2, 0)], colour)
        if "fork" in lower:
            c.rect(3, 0, 3, 1, (0, 0, 0), 0)
        if "braid" in lower:
            c.rect(3, 0, 4, 3, darker(colour, 0.3))
    c.outline()
    return (c, (4, 5))


def helmet_part(name):
    lower = name.lower()
    metal = hue_colour(name, 0.25, 0.75, "metal")
    c = Canvas(16, 17)
    if "cap" in lower:
        c.ellipse(8, 10, 7, 4, (150, 100, 60))
        c.rect(0, 9, 4, 10, (130, 86, 50))
    elif "crown" in lower:
        c.rect(2, 10, 14, 12, (230, 190, 60))
        for x in (3, 8, 13):
            c.poly([(x - 2, 12), (x + 2, 12), (x, 16)], (230, 190, 60))
    else:
        c.ellipse(8, 10, 7.2, 5.5, metal)
        c.rect(1, 6, 15, 9, metal)
        if "visor" in lower:
            c.rect(1, 7, 8, 8, darker(metal, 0.6))
        if "horn" in lower:
            c.poly([(12, 12), (15, 12), (16, 16)], (240, 230, 210))
            c.poly([(1, 12), (4, 12), (0, 16)], (240, 230, 210))
        c.rect(7, 14, 9, 15, lighter(metal, 0.4))
    c.outline()
    return (c, (8, 1))


# ---- armour (layer 3): the chest, the back sleeve, the front sleeve

def cloth_parts(name):
    lower = name.lower()
    colour = hue_colour(name, 0.35, 0.7, "cloth")
    if "chain" in lower or "iron" in lower:
        colour = (150, 156, 166)
    if "plate" in lower:
        colour = (190, 196, 206)
    if "leather" in lower or "padded" in lower:
        colour = (140, 96, 60)
    chest = Canvas(14, 14)
    chest.poly([(1, 1), (13, 1), (13, 10), (11, 13), (3, 13), (1, 10)], colour)
    if "chain" in lower or "scale" in lower:
        for y in range(2, 12, 2):
            for x in range(2 + (y // 2) % 2, 13, 2):
                chest.put(x, y, darker(colour, 0.3))
    chest.rect(6, 5, 8, 9, lighter(colour, 0.35))  # the emblem
    chest.outline()

    def sleeve():
        s = Canvas(5, 6)
        s.rect(0, 0, 4, 5, colour)
        s.outline()
        return s, (2, 5)

    return [(chest, (7, 1)), sleeve(), sleeve()]


# ---- boots (layer 4): back, front

def boot_parts(name):
    colour = hue_colour(name, 0.3, 0.5, "boot")
    if "sandal" in name.lower():
        colour = (170, 130, 80)

    def boot():
        b = Canvas(7, 5)
        b.rect(2, 1, 5, 4, colour)
        b.rect(0, 0, 5, 1, darker(colour, 0.3))  # the toe points forward, to the left
        b.outline()
        return b, (3, 4)

    return [boot(), boot()]


# ---- the back (layer 5): a cape or wings hanging behind the shoulders

def back_part(name):
    lower = name.lower()
    colour = hue_colour(name, 0.5, 0.7, "cape")
    c = Canvas(12, 16)
    if "wing" in lower or "feather" in lower:
        c.poly([(1, 15), (11, 15), (11, 2), (6, 6), (3, 0)], colour)
        for y in (4, 8, 12):
            c.rect(4, y, 10, y, lighter(colour, 0.3))
    else:
        c.poly([(0, 15), (6, 15), (10, 0), (2, 0)], colour)
        if "pelt" in lower:
            c.rect(0, 13, 7, 15, (200, 190, 170))
    c.outline()
    return (c, (2, 15))


# ---- weapons (layer 6): held in the front hand, pointing up and forward

def weapon_part(name):
    lower = name.lower()
    wood, metal = (130, 86, 48), (200, 206, 216)
    glow = hue_colour(name, 0.6, 0.95, "glow")
    c = Canvas(11, 26)
    if "staff" in lower:
        c.line(5, 0, 5, 24, 2, wood)
        c.ellipse(5, 23, 2.6, 2.6, glow)
    elif "spear" in lower:
        c.line(5, 0, 5, 21, 2, wood)
        c.poly([(3, 20), (7, 20), (5, 25)], metal)
    elif "bow" in lower:
        for y in range(2, 24):
            x = 7 - int(4 * (1 - ((y - 13) / 11.0) ** 2))
            c.put(x, y, wood)
            c.put(x + 1, y, wood)
        c.line(8, 2, 8, 23, 1, (230, 230, 230))
    elif "axe" in lower:
        c.line(5, 0, 5, 20, 2, wood)
        c.poly([(5, 14), (0, 12), (0, 21), (5, 20)], metal)
    elif "hammer" in lower:
        c.line(5, 0, 5, 18, 2, wood)
        c.rect(1, 17, 9, 22, metal)
    else:  # blades
        blade = (170, 120, 60) if "wooden" in lower else metal
        c.rect(4, 9, 6, 24, blade)
        c.poly([(4, 24), (6, 24), (5, 25)], blade)
        c.rect(1, 8, 9, 9, (180, 150, 60))  # the guard
        c.rect(4, 3, 6, 7, wood)
    c.outline()
    return (c, (5, 6))


# ---- horses (layer 9): the mount under the rider, facing left

def horse_part(name, rarity=None):
    lower = name.lower()
    coat = hue_colour(name, 0.35, 0.65, "coat")
    if "elephant" in lower:
        coat = (150, 150, 160) if "golden" not in lower else (230, 190, 70)
    elif "elk" in lower or "stag" in lower or "ram" in lower:
        coat = mix(coat, (150, 110, 70), 0.5)
    if rarity is not None:
        coat = mix(coat, [(200, 200, 200), (90, 150, 230), (170, 90, 230), (240, 170, 40)][rarity], 0.35)
    mane = darker(coat, 0.45)
    c = Canvas(44, 34)
    big = "elephant" in lower
    body_y = 18 if not big else 19
    c.ellipse(24, body_y, 13 if not big else 15, 7 if not big else 9, coat)
    for x in (15, 19, 29, 33):
        c.rect(x - 1.5, 0, x + 1.5, body_y - 3, darker(coat, 0.1 if x in (15, 29) else 0.25))
        c.rect(x - 1.5, 0, x + 1.5, 1, (50, 40, 34))
    if big:
        c.ellipse(9, 22, 6, 6, coat)
        c.rect(3, 8, 6, 20, coat)  # the trunk
        c.ellipse(13, 24, 4, 5, darker(coat, 0.15))  # the ear
    else:
        c.poly([(13, 20), (8, 30), (4, 29), (3, 25), (9, 18)], coat)  # the neck and head
        c.rect(9, 24, 13, 30, mane)
        if "elk" in lower or "stag" in lower:
            c.line(8, 30, 5, 34, 1, (230, 220, 190))
            c.line(8, 30, 11, 33, 1, (230, 220, 190))
        if "ram" in lower:
            c.ellipse(8, 29, 2.5, 2.5, (220, 210, 180))
        c.rect(36, 14, 39, 22, mane)  # the tail
    c.rect(20, body_y + 5, 28, body_y + 7, (120, 60, 40))  # the saddle
    if "regal" in lower or "champion" in lower or "golden" in lower:
        c.rect(20, body_y + 3, 28, body_y + 4, (230, 190, 60))
    c.outline()
    return (c, (22, 0))


def layer_pictures(equipment_type, name, rarity=0):
    """The pictures of an item card's sheet on its layer, in renderer order; None for a type the figure
    does not draw."""
    if equipment_type == 0:
        return [hair_part(name)]
    if equipment_type == 1:
        return [facehair_part(name)]
    if equipment_type == 2:
        return [helmet_part(name)]
    if equipment_type == 3:
        return cloth_parts(name)
    if equipment_type == 4:
        return boot_parts(name)
    if equipment_type == 5:
        return [back_part(name)]
    if equipment_type == 6:
        return [weapon_part(name)]
    if equipment_type == 7:
        return body_parts(name)
    if equipment_type == 8:
        return eye_parts(name)
    if equipment_type == 9:
        return [horse_part(name, rarity)]
    return None


def default_body():
    return body_parts("Body_0", skin=SKINS[0], shirt=(200, 190, 170), trousers=(110, 90, 70), pattern="plain")


def default_eyes():
    return eye_parts("Eye_0")
