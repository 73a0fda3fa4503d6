"""The monsters' figures: a family of shapes chosen by the card's name, coloured and sized by it, drawn
in the frames of each animation state the monster plays (idle0, idle1, run, attack, dead), facing left.
Humanoid monsters are the player's rig (rig.py) dressed in parts of their own.
"""
import math

from media import looks, rig
from media.raster import Canvas, darker, hue_colour, lighter, mix, seed_of

PPU = 32

# Family by words of the name, first match wins.
FAMILIES = [
    (("slime",), "slime"), (("snail",), "snail"), (("swarm", "mosquito"), "swarm"), (("moth", "sprite"), "moth"),
    (("dragon",), "dragon"), (("spider",), "spider"), (("blossom",), "plant"), (("trex", "tyrannosaur"), "trex"),
    (("brachiosaur",), "longneck"), (("crocodylosaur", "aquasaur"), "croc"), (("pterosaur",), "flyer"),
    (("monoeye",), "eye"), (("slither",), "snake"), (("wraith", "spectre", "shade", "phantom"), "ghost"),
    (("mammoth", "cow", "bear", "wolf", "cub"), "beast"), (("merchandise noel",), "cart"),
    (("tiny",), "snowman"), (("catapult",), "catapult"), (("balloon",), "balloon"),
]
BIG_WORDS = ("king", "leader", "lord", "overlord", "warden", "warlord", "ogre", "troll", "titan", "count", "golem",
             "mammoth", "knight")


def family_of(name):
    lower = name.lower()
    for words, family in FAMILIES:
        if any(w in lower for w in words):
            return family
    return "humanoid"


def size_of(name, family, boss):
    """The figure's height in units."""
    lower = name.lower()
    base = {"slime": 0.9, "snail": 0.9, "swarm": 1.1, "moth": 1.0, "dragon": 3.0, "spider": 1.8, "plant": 1.5,
            "trex": 2.8, "longneck": 3.0, "croc": 1.6, "flyer": 2.0, "eye": 1.2, "snake": 1.1, "ghost": 1.5,
            "beast": 1.3, "cart": 1.8, "snowman": 1.1, "catapult": 2.0, "balloon": 2.6, "humanoid": 1.75}[family]
    if family == "beast":
        base = 2.4 if "mammoth" in lower else 1.7 if "bear" in lower else 0.9 if "cub" in lower else base
    if family == "humanoid" and any(w in lower for w in BIG_WORDS):
        base = 2.3
    if family == "slime" and "king" in lower:
        base = 1.8
    return base * (1.25 if boss else 1.0)


def colour_of(name):
    lower = name.lower()
    for word, rgb in (("red", (200, 60, 50)), ("blue", (60, 110, 210)), ("green", (70, 160, 70)),
                      ("poison", (120, 190, 60)), ("snow", (235, 240, 245)), ("white", (230, 234, 240)),
                      ("blizzard", (200, 226, 246)), ("golden", (230, 190, 70)), ("undead", (130, 150, 120)),
                      ("moonlit", (150, 160, 230)), ("nightmare", (110, 60, 140)), ("night", (90, 70, 120)),
                      ("highnoon", (230, 180, 90)), ("springtide", (120, 200, 120)), ("dawnfire", (240, 140, 60)),
                      ("birthday", (240, 120, 190)), ("party", (240, 120, 190)), ("orc", (110, 150, 70)),
                      ("ogre", (170, 150, 110)), ("troll", (120, 140, 150)), ("spider", (70, 60, 70)),
                      ("wraith", (190, 200, 230)), ("spectre", (200, 220, 240)), ("wolf", (150, 150, 160)),
                      ("bear", (140, 100, 70)), ("cow", (240, 240, 235))):
        if word in lower:
            return rgb
    return hue_colour(name, 0.5, 0.8, "creature")


# ---- the families; each draws one frame: c the canvas, s the figure's height in pixels, p the pose

def eye_pair(c, x, y, r, look=(0, 0)):
    c.ellipse(x, y, r, r, (250, 250, 250))
    c.ellipse(x - r * 0.35 + look[0], y + look[1], max(1, r * 0.5), max(1, r * 0.5), (20, 20, 24))


def slime(c, s, p, col, name):
    cx, w = c.w / 2 - p["lunge"] * s * 0.25, s * 0.55 * (1 + 0.1 * p["bob"])
    h = s * 0.45 * (1 - 0.1 * p["bob"]) * (1 + 0.25 * p["lunge"])
    c.ellipse(cx, 4 + h * 0.8, w, h * 0.8, col)
    c.rect(cx - w, 4, cx + w, 4 + h * 0.5, col)
    c.ellipse(cx - w * 0.3, 4 + h * 1.1, w * 0.25, h * 0.18, lighter(col, 0.5))
    eye_pair(c, cx - w * 0.45, 4 + h * 0.8, max(2, s * 0.08))
    eye_pair(c, cx - w * 0.05, 4 + h * 0.8, max(2, s * 0.08))
    if "king" in name.lower():
        top = 4 + h * 1.55
        c.poly([(cx - w * 0.5, top), (cx + w * 0.5, top), (cx + w * 0.55, top + s * 0.22), (cx + w * 0.2, top + s * 0.1),
                (cx, top + s * 0.25), (cx - w * 0.2, top + s * 0.1), (cx - w * 0.55, top + s * 0.22)], (240, 200, 60))


def snail(c, s, p, col, name):
    cx = c.w / 2 - p["lunge"] * s * 0.2 + p["step"] * 1.5
    foot = lighter(col, 0.3)
    c.rect(cx - s * 0.55, 3, cx + s * 0.4, 3 + s * 0.15, foot)
    c.ellipse(cx - s * 0.55, 3 + s * 0.2, s * 0.14, s * 0.16, foot)
    c.line(cx - s * 0.55, 3 + s * 0.25, cx - s * 0.62, 3 + s * 0.55, 2, foot)
    c.ellipse(cx - s * 0.63, 3 + s * 0.57, 2, 2, (30, 30, 30))
    shell = mix(col, (150, 90, 50), 0.5)
    c.ellipse(cx + s * 0.1, 3 + s * 0.45 + p["bob"], s * 0.33, s * 0.33, shell)
    c.ring(cx + s * 0.1, 3 + s * 0.45 + p["bob"], s * 0.17, 2, darker(shell, 0.4))


def moth(c, s, p, col, name):
    cx, cy = c.w / 2 - p["lunge"] * s * 0.2, s * 0.5 + 2 + p["bob"] * 2
    flap = p["wing"]
    wing = lighter(col, 0.25)
    c.poly([(cx, cy), (cx - s * 0.45, cy + s * (0.35 + 0.15 * flap)), (cx - s * 0.2, cy - s * 0.15)], wing)
    c.poly([(cx, cy), (cx + s * 0.45, cy + s * (0.35 + 0.15 * flap)), (cx + s * 0.25, cy - s * 0.2)], darker(wing, 0.15))
    c.ellipse(cx, cy, s * 0.1, s * 0.22, darker(col, 0.3))
    c.ellipse(cx - s * 0.05, cy + s * 0.22, s * 0.09, s * 0.09, darker(col, 0.2))
    c.line(cx - s * 0.05, cy + s * 0.28, cx - s * 0.2, cy + s * 0.45, 1, (40, 40, 40))
    eye_pair(c, cx - s * 0.08, cy + s * 0.23, max(1.5, s * 0.04))


def swarm(c, s, p, col, name):
    n = 7 if "lord" in name.lower() else 5
    for k in range(n):
        a = seed_of(name, k) % 628 / 100.0 + p["phase"] * 6.28
        x = c.w / 2 + math.cos(a) * s * 0.3 - p["lunge"] * s * 0.25
        y = s * 0.55 + math.sin(a * 1.3) * s * 0.25
        r = s * (0.1 if k else 0.13)
        c.ellipse(x, y + r, r * 1.4, r * 0.7 * (1 + p["wing"] * 0.4), lighter(col, 0.5))
        c.ellipse(x, y, r, r, darker(col, 0.2))
        c.put(int(x - r * 0.5), int(y), (250, 250, 250))


def dragon(c, s, p, col, name):
    cx, base = c.w / 2 + s * 0.05, 3 + p["bob"]
    belly = lighter(col, 0.35)
    flap = p["wing"]
    # Wing behind, tail, body, legs, neck and head.
    c.poly([(cx, base + s * 0.45), (cx + s * 0.35, base + s * (0.95 + 0.1 * flap)), (cx + s * 0.55, base + s * 0.6),
            (cx + s * 0.3, base + s * 0.5)], darker(col, 0.25))
    c.poly([(cx + s * 0.25, base + s * 0.25), (cx + s * 0.7, base + s * 0.1), (cx + s * 0.75, base + s * 0.2),
            (cx + s * 0.3, base + s * 0.38)], col)
    c.ellipse(cx, base + s * 0.33, s * 0.32, s * 0.2, col)
    c.ellipse(cx - s * 0.05, base + s * 0.28, s * 0.2, s * 0.1, belly)
    for lx, ph in ((cx - s * 0.15, p["step"]), (cx + s * 0.15, -p["step"])):
        c.rect(lx - s * 0.05 + ph * 2, base, lx + s * 0.05 + ph * 2, base + s * 0.2, darker(col, 0.15))
    nx = cx - s * 0.3 - p["lunge"] * s * 0.12
    c.line(cx - s * 0.15, base + s * 0.4, nx, base + s * 0.65, s * 0.12, col)
    jaw = p["mouth"]
    c.ellipse(nx - s * 0.08, base + s * 0.68, s * 0.14, s * 0.09, col)
    c.poly([(nx - s * 0.2, base + s * 0.64), (nx - s * 0.02, base + s * 0.63), (nx - s * 0.05, base + s * (0.6 - 0.1 * jaw))],
           darker(col, 0.2))
    c.poly([(nx, base + s * 0.75), (nx + s * 0.08, base + s * 0.88), (nx + s * 0.04, base + s * 0.74)], (240, 230, 210))
    eye_pair(c, nx - s * 0.1, base + s * 0.71, max(1.5, s * 0.025))
    c.poly([(cx, base + s * 0.45), (cx - s * 0.1, base + s * (1.0 + 0.1 * flap)), (cx + s * 0.2, base + s * 0.55)], col)
    if jaw > 0.6:
        fire = (250, 150, 40) if "red" in name.lower() else (120, 200, 250) if "blue" in name.lower() else (160, 230, 90)
        c.ellipse(nx - s * 0.3, base + s * 0.6, s * 0.1, s * 0.05, fire)


def spider(c, s, p, col, name):
    cx, base = c.w / 2 - p["lunge"] * s * 0.15, 3 + s * 0.15 + p["bob"]
    leg = darker(col, 0.2)
    for k in range(4):
        ph = p["step"] * (1 if k % 2 else -1)
        x0 = cx - s * 0.15 + k * s * 0.1
        c.line(x0, base + s * 0.15, x0 - s * 0.25 + ph * 2, base + s * 0.35, 2, leg)
        c.line(x0 - s * 0.25 + ph * 2, base + s * 0.35, x0 - s * 0.35 + ph * 3, base - s * 0.12, 2, leg)
        c.line(x0 + s * 0.1, base + s * 0.15, x0 + s * 0.35 - ph * 2, base + s * 0.35, 2, leg)
        c.line(x0 + s * 0.35 - ph * 2, base + s * 0.35, x0 + s * 0.45 - ph * 3, base - s * 0.12, 2, leg)
    c.ellipse(cx + s * 0.15, base + s * 0.2, s * 0.25, s * 0.2, col)
    c.ellipse(cx - s * 0.15, base + s * 0.17, s * 0.13, s * 0.12, darker(col, 0.1))
    for k in range(3):
        c.ellipse(cx - s * 0.22 + k * 3, base + s * 0.2, 1.2, 1.2, (230, 60, 60))
    c.rect(cx + s * 0.1, base + s * 0.3, cx + s * 0.2, base + s * 0.33, (200, 40, 40))


def plant(c, s, p, col, name):
    cx = c.w / 2 + p["sway"] * 2
    c.line(c.w / 2, 3, cx - p["lunge"] * s * 0.2, s * 0.55, 3, (60, 130, 50))
    c.ellipse(c.w / 2 - s * 0.15, s * 0.2, s * 0.15, s * 0.06, (70, 150, 60))
    c.ellipse(c.w / 2 + s * 0.15, s * 0.25, s * 0.15, s * 0.06, (70, 150, 60))
    hx, hy = cx - p["lunge"] * s * 0.2, s * 0.65
    for k in range(6):
        a = k * math.pi / 3 + p["phase"]
        c.ellipse(hx + math.cos(a) * s * 0.18, hy + math.sin(a) * s * 0.18, s * 0.12, s * 0.12, col)
    c.ellipse(hx, hy, s * 0.14, s * 0.14, (250, 220, 90))
    c.ellipse(hx - s * 0.03, hy - s * 0.02, s * 0.08, s * 0.04 + s * 0.06 * p["mouth"], (90, 20, 30))


def ghost(c, s, p, col, name):
    cx, base = c.w / 2 - p["lunge"] * s * 0.2, 4 + s * 0.1 + p["bob"] * 2
    pts = [(cx - s * 0.25, base + s * 0.5)]
    for k in range(6):
        pts.append((cx - s * 0.25 + k * s * 0.1, base + (2 if (k + int(p["phase"] * 4)) % 2 else -1)))
    pts += [(cx + s * 0.28, base + s * 0.5), (cx + s * 0.2, base + s * 0.8), (cx, base + s * 0.88),
            (cx - s * 0.2, base + s * 0.8)]
    c.poly(pts, col, 220)
    c.line(cx - s * 0.22, base + s * 0.5, cx - s * 0.42 - p["lunge"] * s * 0.2, base + s * 0.45, 2, col)
    eye_pair(c, cx - s * 0.12, base + s * 0.65, max(1.5, s * 0.05))
    c.ellipse(cx - s * 0.12, base + s * 0.5, s * 0.05, s * (0.03 + 0.05 * p["mouth"]), (40, 30, 50))


def trex(c, s, p, col, name):
    cx, base = c.w / 2 + s * 0.05, 3 + p["bob"]
    c.poly([(cx + s * 0.1, base + s * 0.35), (cx + s * 0.55, base + s * 0.25), (cx + s * 0.1, base + s * 0.5)], col)
    c.ellipse(cx, base + s * 0.42, s * 0.22, s * 0.17, col)
    for lx, ph in ((cx - s * 0.05, p["step"]), (cx + s * 0.1, -p["step"])):
        c.rect(lx - s * 0.05 + ph * 2, base, lx + s * 0.05 + ph * 2, base + s * 0.35, darker(col, 0.1))
    hx, hy = cx - s * 0.25 - p["lunge"] * s * 0.1, base + s * 0.7
    c.line(cx - s * 0.1, base + s * 0.5, hx + s * 0.05, hy - s * 0.05, s * 0.12, col)
    c.ellipse(hx, hy, s * 0.17, s * 0.1, col)
    c.poly([(hx - s * 0.17, hy - s * 0.02), (hx + s * 0.1, hy - s * 0.04), (hx - s * 0.05, hy - s * (0.08 + 0.12 * p["mouth"]))],
           darker(col, 0.2))
    c.line(cx - s * 0.12, base + s * 0.48, cx - s * 0.2, base + s * 0.38, 2, darker(col, 0.2))
    eye_pair(c, hx - s * 0.05, hy + s * 0.03, max(1.5, s * 0.025))


def longneck(c, s, p, col, name):
    cx, base = c.w / 2 + s * 0.1, 3 + p["bob"]
    c.ellipse(cx, base + s * 0.3, s * 0.3, s * 0.15, col)
    c.poly([(cx + s * 0.25, base + s * 0.3), (cx + s * 0.55, base + s * 0.15), (cx + s * 0.25, base + s * 0.4)], col)
    for k, lx in enumerate((cx - s * 0.2, cx - s * 0.08, cx + s * 0.1, cx + s * 0.22)):
        ph = p["step"] * (1 if k % 2 else -1)
        c.rect(lx - s * 0.04 + ph * 2, base, lx + s * 0.04 + ph * 2, base + s * 0.25, darker(col, 0.1 * (k % 2)))
    hx = cx - s * 0.4 - p["lunge"] * s * 0.1
    c.line(cx - s * 0.2, base + s * 0.35, hx, base + s * 0.88, s * 0.08, col)
    c.ellipse(hx - s * 0.04, base + s * 0.9, s * 0.08, s * 0.05, col)
    eye_pair(c, hx - s * 0.05, base + s * 0.92, max(1.5, s * 0.02))


def croc(c, s, p, col, name):
    cx, base = c.w / 2, 3 + p["bob"] * 0.5
    c.ellipse(cx, base + s * 0.2, s * 0.4, s * 0.12, col)
    c.poly([(cx + s * 0.35, base + s * 0.18), (cx + s * 0.75, base + s * 0.1), (cx + s * 0.35, base + s * 0.28)], col)
    jaw = p["mouth"]
    c.poly([(cx - s * 0.3, base + s * 0.24), (cx - s * 0.75 - p["lunge"] * s * 0.1, base + s * (0.25 + 0.12 * jaw)),
            (cx - s * 0.3, base + s * 0.3)], col)
    c.poly([(cx - s * 0.3, base + s * 0.15), (cx - s * 0.72 - p["lunge"] * s * 0.1, base + s * 0.18),
            (cx - s * 0.3, base + s * 0.22)], darker(col, 0.2))
    for k, lx in enumerate((cx - s * 0.25, cx - s * 0.1, cx + s * 0.15, cx + s * 0.3)):
        ph = p["step"] * (1 if k % 2 else -1)
        c.rect(lx - 2 + ph * 2, base, lx + 2 + ph * 2, base + s * 0.12, darker(col, 0.25))
    for k in range(5):
        c.poly([(cx - s * 0.2 + k * s * 0.1, base + s * 0.3), (cx - s * 0.15 + k * s * 0.1, base + s * 0.38),
                (cx - s * 0.1 + k * s * 0.1, base + s * 0.3)], darker(col, 0.3))
    eye_pair(c, cx - s * 0.32, base + s * 0.33, max(1.5, s * 0.04))


def flyer(c, s, p, col, name):
    cx, cy = c.w / 2 - p["lunge"] * s * 0.15, s * 0.55 + p["bob"] * 3
    flap = p["wing"]
    wing = darker(col, 0.15)
    c.poly([(cx - s * 0.05, cy), (cx - s * 0.5, cy + s * 0.35 * flap), (cx + s * 0.1, cy + s * 0.05)], wing)
    c.poly([(cx + s * 0.05, cy), (cx + s * 0.5, cy + s * 0.35 * flap), (cx - s * 0.1, cy + s * 0.05)], col)
    c.ellipse(cx, cy, s * 0.16, s * 0.08, col)
    c.poly([(cx - s * 0.12, cy + s * 0.03), (cx - s * 0.45, cy - s * 0.02), (cx - s * 0.12, cy + s * 0.08)],
           lighter(col, 0.2))
    c.poly([(cx - s * 0.1, cy + s * 0.08), (cx + s * 0.05, cy + s * 0.25), (cx - s * 0.02, cy + s * 0.06)], (220, 90, 60))
    eye_pair(c, cx - s * 0.14, cy + s * 0.06, max(1.5, s * 0.03))


def floating_eye(c, s, p, col, name):
    cx, cy = c.w / 2 - p["lunge"] * s * 0.15, s * 0.55 + p["bob"] * 2
    for k in range(4):
        x = cx - s * 0.2 + k * s * 0.13
        c.line(x, cy - s * 0.2, x + math.sin(p["phase"] * 6.28 + k) * 3, cy - s * 0.5, 2, darker(col, 0.2))
    c.ellipse(cx, cy, s * 0.32, s * 0.3, col)
    c.ellipse(cx - s * 0.05, cy, s * 0.22, s * 0.2, (250, 250, 245))
    c.ellipse(cx - s * 0.12 - p["lunge"] * 2, cy, s * 0.1, s * 0.1, (180, 40, 40))
    c.ellipse(cx - s * 0.14 - p["lunge"] * 2, cy, s * 0.05, s * 0.05, (10, 10, 10))


def snake(c, s, p, col, name):
    base = 4
    pts = []
    for k in range(9):
        x = c.w / 2 + s * 0.45 - k * s * 0.1 - p["lunge"] * s * 0.1 * (k / 8.0)
        y = base + s * 0.1 + math.sin(k * 0.9 + p["phase"] * 6.28) * s * 0.07 + (k / 8.0) * s * 0.25 * (1 + p["lunge"])
        pts.append((x, y))
    for k in range(len(pts) - 1):
        c.line(pts[k][0], pts[k][1], pts[k + 1][0], pts[k + 1][1], s * 0.12, col if k % 2 else darker(col, 0.15))
    hx, hy = pts[-1]
    c.ellipse(hx - s * 0.05, hy + s * 0.04, s * 0.12, s * 0.08, col)
    eye_pair(c, hx - s * 0.08, hy + s * 0.07, max(1.5, s * 0.03))
    c.line(hx - s * 0.16, hy + s * 0.02, hx - s * 0.26, hy + s * 0.02 - p["mouth"] * 2, 1, (200, 40, 60))


def beast(c, s, p, col, name):
    lower = name.lower()
    big = "mammoth" in lower
    cx, base = c.w / 2 + s * 0.05, 3 + p["bob"]
    body_h = s * (0.28 if big else 0.22)
    legs = darker(col, 0.15)
    for k, lx in enumerate((cx - s * 0.3, cx - s * 0.18, cx + s * 0.18, cx + s * 0.3)):
        ph = p["step"] * (1 if k % 2 else -1)
        c.rect(lx - s * 0.05 + ph * 2, base, lx + s * 0.05 + ph * 2, base + s * 0.3, legs if k % 2 else col)
    c.ellipse(cx, base + s * 0.3 + body_h * 0.5, s * 0.42, body_h, col)
    hx, hy = cx - s * 0.42 - p["lunge"] * s * 0.12, base + s * 0.45 + (0 if big else s * 0.1)
    c.ellipse(hx, hy, s * 0.16, s * 0.14, col)
    if "wolf" in lower or "cub" in lower or "were" in lower:
        c.poly([(hx - s * 0.1, hy), (hx - s * 0.32, hy - s * 0.03), (hx - s * 0.1, hy - s * 0.08)], col)
        c.poly([(hx, hy + s * 0.1), (hx + s * 0.05, hy + s * 0.25), (hx + s * 0.1, hy + s * 0.08)], col)
        c.poly([(cx + s * 0.38, base + s * 0.5), (cx + s * 0.6, base + s * 0.65), (cx + s * 0.4, base + s * 0.42)], col)
    elif "bear" in lower:
        c.ellipse(hx + s * 0.05, hy + s * 0.13, s * 0.05, s * 0.05, darker(col, 0.2))
        c.ellipse(hx - s * 0.14, hy - s * 0.03, s * 0.07, s * 0.05, lighter(col, 0.3))
    elif big:
        c.line(hx - s * 0.05, hy - s * 0.05, hx - s * 0.15, base + s * 0.05, s * 0.07, col)
        c.line(hx - s * 0.1, hy - s * 0.05, hx - s * 0.3, hy - s * 0.12, 2, (245, 240, 225))
        c.ellipse(hx + s * 0.08, hy, s * 0.1, s * 0.13, darker(col, 0.15))
    else:  # cattle
        c.line(hx, hy + s * 0.1, hx - s * 0.05, hy + s * 0.2, 2, (230, 220, 190))
        c.line(hx + s * 0.05, hy + s * 0.1, hx + s * 0.1, hy + s * 0.2, 2, (230, 220, 190))
        for k in range(3):
            c.ellipse(cx - s * 0.1 + k * s * 0.12, base + s * 0.42, s * 0.05, s * 0.04, (60, 50, 50))
    if "merchandise" in lower:
        c.rect(cx - s * 0.1, base + s * 0.55, cx + s * 0.25, base + s * 0.75, (170, 120, 60))
        c.rect(cx - s * 0.1, base + s * 0.64, cx + s * 0.25, base + s * 0.66, (230, 190, 60))
    eye_pair(c, hx - s * 0.07, hy + s * 0.04, max(1.5, s * 0.03))
    if p["mouth"] > 0.6:
        c.rect(hx - s * 0.15, hy - s * 0.08, hx - s * 0.02, hy - s * 0.05, (200, 60, 60))


def cart(c, s, p, col, name):
    base = 3 + s * 0.12
    cx = c.w / 2
    c.rect(cx - s * 0.45, base, cx + s * 0.4, base + s * 0.28, (160, 50, 50))
    c.rect(cx - s * 0.5, base + s * 0.25, cx + s * 0.45, base + s * 0.3, (230, 200, 80))
    for k, x in enumerate((cx - s * 0.3, cx - s * 0.05, cx + s * 0.2)):
        gift = hue_colour(name, 0.6, 0.9, "gift%d" % k)
        c.rect(x - s * 0.1, base + s * 0.3, x + s * 0.1, base + s * (0.45 + 0.05 * (k % 2)), gift)
        c.rect(x - 1, base + s * 0.3, x + 1, base + s * (0.45 + 0.05 * (k % 2)), (250, 250, 250))
    for x in (cx - s * 0.3, cx + s * 0.25):
        c.ellipse(x, base, s * 0.11, s * 0.11, (90, 60, 40))
        c.ring(x, base, s * 0.06, 2, (60, 40, 30))
        a = p["phase"] * 6.28
        c.line(x, base, x + math.cos(a) * s * 0.1, base + math.sin(a) * s * 0.1, 1, (200, 180, 140))


def snowman(c, s, p, col, name):
    cx, base = c.w / 2 - p["lunge"] * s * 0.1, 3 + p["bob"]
    c.ellipse(cx, base + s * 0.25, s * 0.28, s * 0.25, (245, 248, 252))
    c.ellipse(cx, base + s * 0.62, s * 0.2, s * 0.18, (245, 248, 252))
    c.rect(cx - s * 0.15, base + s * 0.78, cx + s * 0.15, base + s * 0.8, (40, 40, 50))
    c.rect(cx - s * 0.1, base + s * 0.8, cx + s * 0.1, base + s * 0.95, (40, 40, 50))
    c.poly([(cx - s * 0.08, base + s * 0.6), (cx - s * 0.28, base + s * 0.58), (cx - s * 0.08, base + s * 0.56)], (240, 130, 40))
    eye_pair(c, cx - s * 0.08, base + s * 0.68, max(1, s * 0.03))
    c.line(cx + s * 0.2, base + s * 0.35, cx + s * 0.4, base + s * (0.5 + 0.1 * p["wing"]), 2, (110, 80, 50))
    c.line(cx - s * 0.2, base + s * 0.35, cx - s * 0.4 - p["lunge"] * 3, base + s * 0.45, 2, (110, 80, 50))
    c.rect(cx - s * 0.2, base + s * 0.45, cx + s * 0.2, base + s * 0.48, (200, 50, 60))


def catapult(c, s, p, col, name):
    base = 3 + s * 0.1
    cx = c.w / 2
    wood = (140, 96, 56)
    c.rect(cx - s * 0.45, base, cx + s * 0.4, base + s * 0.1, wood)
    c.poly([(cx - s * 0.05, base + s * 0.1), (cx + s * 0.05, base + s * 0.5), (cx + s * 0.15, base + s * 0.1)], darker(wood, 0.2))
    angle = math.radians(20 + 110 * p["lunge"])
    ax, ay = cx + s * 0.05, base + s * 0.45
    ex, ey = ax + math.cos(angle) * s * 0.5, ay + math.sin(angle) * s * 0.35
    c.line(ax + s * 0.25, ay - s * 0.2, ex, ey, 3, wood)
    c.ellipse(ex, ey + 2, s * 0.08, s * 0.06, (110, 110, 116))
    for x in (cx - s * 0.3, cx + s * 0.28):
        c.ellipse(x, base, s * 0.1, s * 0.1, (100, 70, 40))
        c.ring(x, base, s * 0.05, 2, (70, 50, 30))


def balloon(c, s, p, col, name):
    cx, base = c.w / 2, 3 + p["bob"] * 2
    c.ellipse(cx, base + s * 0.7, s * 0.3, s * 0.27, col)
    for k in range(4):
        c.rect(cx - s * 0.25 + k * s * 0.15, base + s * 0.45, cx - s * 0.22 + k * s * 0.15, base + s * 0.95,
               lighter(col, 0.35))
    c.line(cx - s * 0.2, base + s * 0.47, cx - s * 0.1, base + s * 0.2, 1, (90, 70, 50))
    c.line(cx + s * 0.2, base + s * 0.47, cx + s * 0.1, base + s * 0.2, 1, (90, 70, 50))
    c.rect(cx - s * 0.12, base + s * 0.05, cx + s * 0.12, base + s * 0.2, (140, 96, 56))
    if p["lunge"] > 0.6:
        c.ellipse(cx, base - 1, s * 0.06, s * 0.06, (40, 40, 44))


PAINTERS = {"slime": slime, "snail": snail, "moth": moth, "swarm": swarm, "dragon": dragon, "spider": spider,
            "plant": plant, "ghost": ghost, "trex": trex, "longneck": longneck, "croc": croc, "flyer": flyer,
            "eye": floating_eye, "snake": snake, "beast": beast, "cart": cart, "snowman": snowman,
            "catapult": catapult, "balloon": balloon}


def _pose(state, i, n):
    ph = i / float(n)
    p = {"bob": 0, "step": 0, "lunge": 0, "mouth": 0, "wing": 1, "phase": ph, "sway": 0}
    if state.startswith("idle"):
        p.update(bob=i % 2, wing=1 if i % 2 else -0.5, sway=1 if i % 2 else -1,
                 mouth=0.5 if state == "idle1" and i % 2 else 0)
    elif state == "run":
        p.update(bob=i % 2, step=math.sin(2 * math.pi * ph) * 2, wing=[1, 0, -1, 0][i % 4], sway=[1, 0, -1, 0][i % 4])
    elif state == "attack":
        p.update(lunge=[0.2, 1.0, 0.45][i], mouth=[0.3, 1.0, 0.4][i], wing=[1, -1, 0][i])
    return p


# ---- humanoid monsters: the rig dressed by the family of the name

def humanoid_pictures(name):
    lower = name.lower()
    skin = (110, 160, 80) if "orc" in lower else (180, 160, 120) if "ogre" in lower else \
        (120, 150, 160) if "troll" in lower else (170, 170, 178) if "golem" in lower else \
        (220, 224, 232) if "count" in lower or "grave" in lower else (150, 110, 80) if "were" in lower else None
    armour = colour_of(name)
    parts = looks.body_parts(name, skin=skin, shirt=darker(armour, 0.1), trousers=darker(armour, 0.4))
    pictures = {}
    for (picture, pivot), part in zip(parts, ("Head", "Torso", "ArmBack", "ArmFront", "LegBack", "LegFront")):
        pictures[part] = (picture, pivot)
    pictures["EyeWhite"], pictures["EyeIris"] = looks.eye_parts(name + " eyes")
    if "orc" in lower or "troll" in lower or "ogre" in lower:
        tusk = Canvas(3, 3)
        tusk.rect(0, 0, 1, 2, (245, 240, 220))
        pictures["FaceHair"] = (tusk, (1, 1))
    elif "viking" in lower:
        pictures["FaceHair"] = looks.facehair_part(name + " Braided Beard")
    if "viking" in lower or "knight" in lower or "warden" in lower or "warrior" in lower:
        pictures["Helmet"] = looks.helmet_part(name + (" Horned Helm" if "viking" in lower else " Visor"))
    elif "king" in lower or "leader" in lower or "warlord" in lower:
        pictures["Helmet"] = looks.helmet_part(name + " Crown")
    elif "party" in lower:
        hat = Canvas(10, 12)
        hat.poly([(1, 0), (9, 0), (5, 11)], (240, 120, 190))
        hat.outline()
        pictures["Helmet"] = (hat, (5, -9))
    else:
        pictures["Hair"] = looks.hair_part(name)
    weapon = "Staff" if "shaman" in lower or "mage" in lower or "priest" in lower else \
        "Axe" if "axe" in lower or "viking" in lower else "Stick Hammer" if "stick" in lower else \
        "Spear" if "warden" in lower else "Sword"
    pictures["Weapon"] = looks.weapon_part(name + " " + weapon)
    if "count" in lower or "mage" in lower or "king" in lower:
        pictures["Back"] = looks.back_part(name + " cape")
    return pictures


def scale_up(canvas, factor):
    if abs(factor - 1) < 1e-3:
        return canvas
    out = Canvas(max(1, int(round(canvas.w * factor))), max(1, int(round(canvas.h * factor))))
    for y in range(out.h):
        sy = min(canvas.h - 1, int(y / factor))
        for x in range(out.w):
            sx = min(canvas.w - 1, int(x / factor))
            j = (sy * canvas.w + sx) * 4
            if canvas.px[j + 3]:
                i = (y * out.w + x) * 4
                out.px[i:i + 4] = canvas.px[j:j + 4]
    return out


def humanoid_frames(name, height_units, state_names):
    pictures = humanoid_pictures(name)
    poses = {n: (fps, loop, ps) for n, fps, loop, ps in rig.states()}
    factor = height_units / 1.75
    origin = (60, 8)
    out = []
    for state in state_names:
        source = "idle" if state.startswith("idle") else state
        fps, loop, ps = poses[source]
        frames = []
        for pose in ps:
            frame = scale_up(rig.compose(pictures, pose, 120, 72, origin), factor)
            frames.append((frame, (origin[0] * factor, origin[1] * factor)))
        out.append((state, fps, loop, frames))
    return out


def frames_for(name, boss=False, idle_states=1):
    """The figure of a monster card: [(state, fps, loop, [(Canvas, pivot)])], each picture cut to what it
    shows, its pivot (pixels) where the monster stands."""
    family = family_of(name)
    height = size_of(name, family, boss)
    states = ["idle%d" % k for k in range(max(1, idle_states))] + ["run", "attack", "dead"]
    if family == "humanoid":
        return _trim(humanoid_frames(name, height, states))
    s = height * PPU
    side = int(s * 1.3) + 8
    col = colour_of(name)
    painter = PAINTERS[family]
    out = []
    counts = {"run": 4, "attack": 3}
    pivot = (side // 2, 3)
    for state in states:
        if state == "dead":
            continue
        n = counts.get(state, 2)
        frames = []
        for i in range(n):
            c = Canvas(side, side)
            painter(c, s, _pose(state, i, n), col, name)
            c.outline()
            frames.append((c, pivot))
        fps = {"run": 8, "attack": 9}.get(state, 3)
        out.append((state, fps, True, frames))
    return _trim(out + [("dead", 4, False, _fallen(out[0][3][0][0], pivot))])


def _fallen(still, pivot):
    """The still picture falling over backwards, then lying greyed, on a canvas wide enough for it."""
    wide = Canvas(still.w + still.h, still.h)
    wide.paste(still, 0, 0)
    return [(wide.turned(-45, pivot[0], pivot[1]), pivot),
            (wide.turned(-90, pivot[0], pivot[1]).tinted((90, 90, 96), 0.45), pivot)]


def _trim(out):
    return [(state, fps, loop, [c.trimmed(pv) for c, pv in frames]) for state, fps, loop, frames in out]
