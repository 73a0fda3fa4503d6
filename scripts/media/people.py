"""The NPCs' and pets' figures.

An NPC is the player's rig (rig.py) dressed by its card: the colours of its clothes from its name, a hat
or helmet and a tool by the service it offers, drawn in its idle and run poses. A pet is a small animal
of a family chosen by its name, in its run and idle frames.
"""
import math

from media import creatures, looks, rig
from media.raster import Canvas, darker, hue_colour, lighter, seed_of

# What each service wears and holds (the NPC table's npcType).
SERVICE_LOOKS = {
    0: ("hood", None), 1: ("crown", "Staff"), 2: ("cap", None), 4: ("cap", None), 5: ("hood", "Hammer"),
    6: ("helmet", "Spear"), 7: ("cap", None), 8: ("hood", "Staff"), 9: ("helmet", "Sword"), 10: ("cap", None),
    11: ("helmet", "Axe"), 13: ("helmet", "Sword"), 14: ("hood", "Staff"),
}


def npc_pictures(name, npc_type):
    lower = name.lower()
    hat, tool = SERVICE_LOOKS.get(npc_type, ("cap", None))
    if lower.startswith("event "):
        hat, tool = "party", None
    shirt = hue_colour(name, 0.55, 0.8, "npc-shirt")
    pictures = {}
    for (picture, pivot), part in zip(looks.body_parts(name, shirt=shirt, pattern="robe" if hat in ("crown", "hood") else None),
                                      ("Head", "Torso", "ArmBack", "ArmFront", "LegBack", "LegFront")):
        pictures[part] = (picture, pivot)
    pictures["EyeWhite"], pictures["EyeIris"] = looks.eye_parts(name)
    pictures["Hair"] = looks.hair_part(name)
    if hue_colour(name, 1, 1, "beard")[0] > 140:
        pictures["FaceHair"] = looks.facehair_part(name + " beard")
    if hat == "helmet":
        pictures["Helmet"] = looks.helmet_part(name + " Iron Helm")
        pictures["Cloth"] = None
    elif hat == "crown":
        pictures["Helmet"] = looks.helmet_part(name + " Crown")
        pictures["Back"] = looks.back_part(name + " Royal Mantle")
    elif hat == "hood":
        hood = Canvas(16, 17)
        colour = darker(shirt, 0.25)
        hood.ellipse(8.5, 9.5, 7.5, 6.5, colour)
        hood.rect(10, 2, 15, 10, colour)
        hood.outline()
        pictures["Helmet"] = (hood, (8, 1))
    elif hat == "party":
        hat_picture = Canvas(12, 14)
        hat_picture.poly([(1, 0), (11, 0), (6, 13)], hue_colour(name, 0.7, 0.95, "hat"))
        hat_picture.ellipse(6, 13, 2, 2, (250, 250, 250))
        hat_picture.outline()
        pictures["Helmet"] = (hat_picture, (6, -10))
    else:
        cap = Canvas(16, 17)
        cap.ellipse(8, 11, 7, 4, hue_colour(name, 0.45, 0.6, "cap"))
        cap.rect(0, 10, 5, 11, darker(hue_colour(name, 0.45, 0.6, "cap"), 0.2))
        cap.outline()
        pictures["Helmet"] = (cap, (8, 1))
    if tool:
        pictures["Weapon"] = looks.weapon_part(name + " " + tool)
    return {k: v for k, v in pictures.items() if v is not None}


def npc_frames(name, npc_type):
    pictures = npc_pictures(name, npc_type)
    poses = {n: (fps, loop, ps) for n, fps, loop, ps in rig.states()}
    out = []
    for state, source in (("idle", "idle"), ("run", "run")):
        fps, loop, ps = poses[source]
        frames = [rig.compose(pictures, pose, 64, 64, (32, 6)).trimmed((32, 6)) for pose in ps]
        out.append((state, fps, loop, frames))
    return out


# ---- pets

def pet_family(name):
    lower = name.lower()
    if "owl" in lower:
        return "bird"
    if "lion" in lower or "kitten" in lower or "fox" in lower or "pup" in lower:
        return "beast"
    return ("beast", "bird", "blob")[seed_of(name, "pet") % 3]


def _pet(c, p, col, name, family):
    s = 22.0
    cx, base = c.w / 2, 2 + p["bob"]
    if family == "bird":
        c.ellipse(cx, base + s * 0.45, s * 0.32, s * 0.36, col)
        c.ellipse(cx + s * 0.08, base + s * 0.4, s * 0.2, s * 0.24, lighter(col, 0.35))
        flap = p["wing"]
        c.poly([(cx + s * 0.1, base + s * 0.55), (cx + s * 0.5, base + s * (0.6 + 0.25 * flap)), (cx + s * 0.3, base + s * 0.3)],
               darker(col, 0.2))
        c.poly([(cx - s * 0.3, base + s * 0.5), (cx - s * 0.45, base + s * 0.45), (cx - s * 0.3, base + s * 0.42)], (240, 180, 60))
        creatures.eye_pair(c, cx - s * 0.15, base + s * 0.58, 2)
        c.rect(cx - s * 0.1, base, cx - s * 0.05, base + s * 0.12, (240, 180, 60))
        c.rect(cx + s * 0.05, base, cx + s * 0.1, base + s * 0.12, (240, 180, 60))
    elif family == "blob":
        c.ellipse(cx, base + s * 0.35, s * 0.4 * (1 + 0.08 * p["bob"]), s * 0.33, col)
        c.ellipse(cx - s * 0.15, base + s * 0.5, s * 0.1, s * 0.07, lighter(col, 0.5))
        creatures.eye_pair(c, cx - s * 0.2, base + s * 0.4, 2)
        creatures.eye_pair(c, cx + s * 0.02, base + s * 0.4, 2)
    else:
        lower = name.lower()
        for k, lx in enumerate((cx - s * 0.25, cx - s * 0.12, cx + s * 0.15, cx + s * 0.28)):
            ph = p["step"] * (1 if k % 2 else -1)
            c.rect(lx - 1.5 + ph, base, lx + 1.5 + ph, base + s * 0.25, darker(col, 0.15 * (k % 2)))
        c.ellipse(cx, base + s * 0.35, s * 0.36, s * 0.18, col)
        c.ellipse(cx - s * 0.35, base + s * 0.5, s * 0.18, s * 0.17, col)
        c.poly([(cx - s * 0.45, base + s * 0.6), (cx - s * 0.42, base + s * 0.82), (cx - s * 0.33, base + s * 0.64)], col)
        c.poly([(cx - s * 0.3, base + s * 0.62), (cx - s * 0.24, base + s * 0.82), (cx - s * 0.2, base + s * 0.6)], col)
        c.poly([(cx + s * 0.32, base + s * 0.4), (cx + s * 0.55, base + s * 0.6 + p["bob"] * 2), (cx + s * 0.35, base + s * 0.32)],
               darker(col, 0.2))
        if "lion" in lower:
            c.ring(cx - s * 0.35, base + s * 0.5, s * 0.17, 3, (200, 120, 40))
        creatures.eye_pair(c, cx - s * 0.42, base + s * 0.53, 1.5)
        c.put(int(cx - s * 0.52), int(base + s * 0.46), (40, 30, 30))
    if "champion" in name.lower() or "arena" in name.lower():
        c.poly([(cx - 4, base + s * 0.85), (cx + 4, base + s * 0.85), (cx, base + s * 1.0)], (240, 200, 60))


def pet_frames(name):
    family = pet_family(name)
    col = creatures.colour_of(name)
    lower = name.lower()
    if "fox" in lower:
        col = (230, 130, 50)
    elif "ember" in lower:
        col = (220, 90, 50)
    elif "kitten" in lower:
        col = (240, 200, 150)
    elif "lion" in lower:
        col = (230, 180, 80)
    out = []
    for state, n, fps in (("idle0", 2, 3), ("run", 4, 10)):
        frames = []
        for i in range(n):
            p = {"bob": i % 2, "step": math.sin(2 * math.pi * i / n) * 2 if state == "run" else 0,
                 "wing": [1, -1, 0, -1][i % 4] if state == "run" else (0.5 if i % 2 else -0.3)}
            c = Canvas(30, 30)
            _pet(c, p, col, name, family)
            c.outline()
            frames.append(c.trimmed((15, 2)))
        out.append((state, fps, True, frames))
    return out


def aura_frames(name):
    """A pet skin's look over its pet: a ring of sparks of the skin's colour going round."""
    col = hue_colour(name, 0.6, 1.0, "aura")
    frames = []
    for i in range(4):
        c = Canvas(30, 30)
        for k in range(6):
            a = k * math.pi / 3 + i * math.pi / 12
            c.ellipse(15 + math.cos(a) * 11, 12 + math.sin(a) * 8, 1.6, 1.6, lighter(col, 0.3 if k % 2 else 0))
        frames.append(c.trimmed((15, 2)))
    return frames
