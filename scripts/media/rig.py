"""The player's figure: its parts, where they hang, and the poses of each animation state.

The same rig serves the game (its poses become the clips of "Figures/Player", which the body's
animator plays over the paper-doll layers) and this script (the NPCs' frames are the rig drawn in
each pose with parts of their own). Coordinates are pixels at 32 to a unit, y up, the figure facing
left (the game mirrors it to face right). Turns are degrees about z, counter-clockwise.
"""
import math

from media.raster import Canvas

PPU = 32

# name, parent, rest place (pixels from the parent), draw order, paper-doll layer, renderer index
PARTS = [
    ("Horse", "", (0, 0), 0, 9, 0),
    ("Rider", "", (0, 0), None, None, None),
    ("Hip", "Rider", (0, 13), None, None, None),
    ("Torso", "Rider/Hip", (0, 0), 6, 7, 1),
    ("Back", "Rider/Hip/Torso", (2, 11), 1, 5, 0),
    ("ArmBack", "Rider/Hip/Torso", (3, 11), 3, 7, 2),
    ("SleeveBack", "Rider/Hip/Torso/ArmBack", (0, 0), 4, 3, 1),
    ("LegBack", "Rider/Hip", (2, 1), 2, 7, 4),
    ("BootBack", "Rider/Hip/LegBack", (0, -11), 5, 4, 0),
    ("Cloth", "Rider/Hip/Torso", (0, 0), 7, 3, 0),
    ("LegFront", "Rider/Hip", (-2, 1), 8, 7, 5),
    ("BootFront", "Rider/Hip/LegFront", (0, -11), 9, 4, 1),
    ("Head", "Rider/Hip/Torso", (0, 12), 10, 7, 0),
    ("EyeWhite", "Rider/Hip/Torso/Head", (-3, 6), 11, 8, 0),
    ("EyeIris", "Rider/Hip/Torso/Head", (-4, 6), 12, 8, 1),
    ("FaceHair", "Rider/Hip/Torso/Head", (-2, 2), 13, 1, 0),
    ("Hair", "Rider/Hip/Torso/Head", (0, 0), 14, 0, 0),
    ("Helmet", "Rider/Hip/Torso/Head", (0, 0), 15, 2, 0),
    ("ArmFront", "Rider/Hip/Torso", (-3, 11), 16, 7, 3),
    ("SleeveFront", "Rider/Hip/Torso/ArmFront", (0, 0), 17, 3, 2),
    ("Weapon", "Rider/Hip/Torso/ArmFront", (0, -9), 18, 6, 0),
]

# How many renderers each paper-doll layer has (Hair 0 ... Horse 9), in sheet order.
LAYER_RENDERERS = {0: 1, 1: 1, 2: 1, 3: 3, 4: 2, 5: 1, 6: 1, 7: 6, 8: 2, 9: 1}
# The parts that take a layer's renderers, in index order.
LAYER_PARTS = {}
for _name, _parent, _rest, _order, _layer, _index in PARTS:
    if _layer is not None:
        LAYER_PARTS.setdefault(_layer, {})[_index] = _name
# Where the rider sits on a mount, in pixels above the ground.
SADDLE = 12


def path_of(name):
    for n, parent, *_ in PARTS:
        if n == name:
            return (parent + "/" + n) if parent else n
    raise KeyError(name)


def rest_of(name):
    for n, _p, rest, *_ in PARTS:
        if n == name:
            return rest
    raise KeyError(name)


# ---- poses: per frame, a dict part -> (dx, dy, degrees) in pixels and degrees

def _frames(n, f):
    return [f(i, n) for i in range(n)]


def _idle(i, n):
    up = 1 if i % 2 else 0
    return {"Hip": (0, -up, 0), "ArmFront": (0, 0, 4 if up else -2), "ArmBack": (0, 0, -4 if up else 2),
            "Head": (0, 0, 2 if up else 0)}


def _run(i, n, swing=32, bob=1, lean=8):
    a = math.sin(2 * math.pi * i / n)
    return {"Hip": (0, bob if i % 2 else 0, 0), "Torso": (0, 0, lean), "LegFront": (0, 0, -swing * a),
            "LegBack": (0, 0, swing * a), "ArmFront": (0, 0, swing * 1.1 * a), "ArmBack": (0, 0, -swing * 1.1 * a),
            "Horse": (0, bob if i % 2 else 0, 0)}


def _attack(i, n):
    arm = [125, -85, -25][i]
    return {"Torso": (0, 0, [-6, 12, 4][i]), "Hip": ([1, -1, 0][i], 0, 0), "ArmFront": (0, 0, arm),
            "ArmBack": (0, 0, [-20, 25, 5][i]), "LegFront": (0, 0, [0, -18, -6][i]), "LegBack": (0, 0, [0, 14, 4][i])}


def _dead(i, n):
    return {"Rider": ([0, 3][i], [2, 0][i], [50, 90][i]), "ArmFront": (0, 0, [30, 80][i]),
            "ArmBack": (0, 0, [20, 60][i]), "Horse": (0, [0, -2][i], [0, 8][i])}


def _openchest(i, n):
    return {"Hip": (0, -2 - (i % 2), 0), "Torso": (0, 0, 18), "ArmFront": (0, 0, [-75, -95][i]),
            "ArmBack": (0, 0, [-60, -80][i]), "LegFront": (0, 0, -20), "LegBack": (0, 0, 25), "Head": (0, 0, 8)}


def _attack_variant(k):
    """attack1 ... attack7: a strike of each skin's own."""
    if k == 1:  # a double strike
        arms = [120, -80, 110, -90]
        return [{"ArmFront": (0, 0, a), "Torso": (0, 0, 10 if a < 0 else -6), "Hip": (-1 if a < 0 else 1, 0, 0)}
                for a in arms]
    if k == 2:  # a spin
        return [{"Rider": (0, 0, d), "ArmFront": (0, 0, -90)} for d in (0, 90, 180, 270)]
    if k == 3:  # an overhead smash
        return [{"ArmFront": (0, 0, a), "ArmBack": (0, 0, a - 20), "Torso": (0, 0, t), "Hip": (0, h, 0)}
                for a, t, h in ((170, -10, 1), (60, 0, 2), (-60, 18, -2))]
    if k == 4:  # a thrust
        return [{"ArmFront": (0, 0, -90), "Hip": (x, 0, 0), "Torso": (0, 0, 14), "LegFront": (0, 0, -25)}
                for x in (2, -3, -5)]
    if k == 5:  # an uppercut
        return [{"ArmFront": (0, 0, a), "Hip": (0, h, 0), "Torso": (0, 0, -8)} for a, h in ((-20, -2), (-150, 2), (-170, 3))]
    if k == 6:  # a jump attack
        return [{"Hip": (0, h, 0), "ArmFront": (0, 0, a), "LegFront": (0, 0, l), "LegBack": (0, 0, -l)}
                for h, a, l in ((3, 140, -30), (7, 20, -40), (1, -95, 10))]
    # a whirl of both arms
    return [{"ArmFront": (0, 0, a), "ArmBack": (0, 0, -a), "Torso": (0, 0, t)} for a, t in ((-90, 20), (90, -20), (-90, 20), (90, -20))]


def _run_variant(k, i, n):
    if k == 1:  # a sprint
        p = _run(i, n, swing=45, bob=2, lean=16)
    elif k == 2:  # hops
        p = _run(i, n, swing=10, bob=0, lean=4)
        p["Hip"] = (0, [0, 4, 6, 3][i % 4], 0)
    elif k == 3:  # a glide: feet together, swaying
        p = {"Hip": (0, 1, 0), "Torso": (0, 0, 6 + 4 * math.sin(2 * math.pi * i / n)), "ArmFront": (0, 0, 60),
             "ArmBack": (0, 0, 70)}
    else:  # a march, knees high
        a = math.sin(2 * math.pi * i / n)
        p = _run(i, n, swing=20, bob=1, lean=0)
        p["LegFront"] = (0, 2 if a > 0 else 0, -60 * max(0.0, a))
        p["LegBack"] = (0, 2 if a < 0 else 0, -60 * max(0.0, -a))
    return p


def _idle_variant(k, i, n):
    if k == 1:  # a stretch
        return {"ArmFront": (0, 0, [-100, -170, -170, -100][i % 4]), "ArmBack": (0, 0, [-100, -165, -165, -100][i % 4]),
                "Hip": (0, [0, 1, 1, 0][i % 4], 0)}
    if k == 2:  # looking about
        return {"Head": (0, 0, [12, 12, -10, -10][i % 4]), "Hip": (0, -(i % 2), 0)}
    return {"Hip": (0, [-3, -4, -4, -3][i % 4], 0), "LegFront": (0, 0, -50), "LegBack": (0, 0, -40),
            "Head": (0, 0, [0, 6, 0, -4][i % 4])}


def states():
    """Every state of the figure's animator: (name, frames per second, loops, poses)."""
    out = [("idle", 3, True, _frames(2, _idle)), ("idle0", 3, True, _frames(2, _idle)),
           ("run", 10, True, _frames(4, _run)), ("attack", 10, True, _frames(3, _attack)),
           ("dead", 4, False, _frames(2, _dead)), ("openchest", 4, True, _frames(2, _openchest))]
    for k in range(1, 4):
        out.append(("idle%d" % k, 4, True, [_idle_variant(k, i, 4) for i in range(4)]))
    for k in range(1, 5):
        out.append(("Run%d" % k, 12, True, [_run_variant(k, i, 4) for i in range(4)]))
    for k in range(1, 8):
        poses = _attack_variant(k)
        out.append(("attack%d" % k, 12, True, poses))
    return out


def clips():
    """The states as clips for the game: every part a state moves keyed in each of its frames."""
    result = []
    for name, fps, loop, poses in states():
        moved = []
        for pose in poses:
            for part in pose:
                if part not in moved:
                    moved.append(part)
        frames = []
        for pose in poses:
            keys = []
            for part in moved:
                dx, dy, deg = pose.get(part, (0, 0, 0))
                keys.append({"path": path_of(part), "pos": [round(dx / PPU, 5), round(dy / PPU, 5)], "rot": round(deg, 3)})
            frames.append(keys)
        result.append({"name": name, "fps": fps, "loop": loop, "frames": frames})
    return result


# ---- drawing the rig in a pose (the NPCs' frames)

def compose(pictures, pose, width=48, height=56, origin=(24, 6), rider=0):
    """pictures: part -> (Canvas, pivot) drawn in draw order with the pose's offsets and turns applied
    down the tree, as the game's renderer places them."""
    placed = {"": ((origin[0], origin[1]), 0.0)}
    order = []
    for name, parent, rest, draw, _layer, _index in PARTS:
        (px, py), pang = placed[parent.rsplit("/", 1)[-1] if parent else ""]
        dx, dy, deg = pose.get(name, (0, 0, 0))
        rx, ry = rest[0] + dx, rest[1] + dy + (rider if name == "Rider" else 0)
        c, s = math.cos(math.radians(pang)), math.sin(math.radians(pang))
        at = (px + rx * c - ry * s, py + rx * s + ry * c)
        placed[name] = (at, pang + deg)
        if draw is not None and name in pictures:
            order.append((draw, name, at, pang + deg))
    frame = Canvas(width, height)
    for _draw, name, at, ang in sorted(order):
        picture, pivot = pictures[name]
        if picture is None:
            continue
        # The part turned about its pivot, placed with the pivot on its joint.
        big = max(picture.w, picture.h) * 2 + 4
        holder = Canvas(big, big)
        ox, oy = big // 2 - int(round(pivot[0])), big // 2 - int(round(pivot[1]))
        holder.paste(picture, ox, oy)
        if abs(ang) > 0.01:
            holder = holder.turned(ang, big // 2, big // 2)
        frame.paste(holder, int(round(at[0])) - big // 2, int(round(at[1])) - big // 2)
    return frame
