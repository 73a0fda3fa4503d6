#!/usr/bin/env python3
"""scripts/make-pictures and scripts/make-sounds: two runs over the same data give the same bytes,
every picture and sound the game names is made, and the files read as what they claim to be."""
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import tempfile
import unittest
import zlib

SCRIPTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RESOURCES = os.path.join(os.path.dirname(SCRIPTS), "resources")
INPUTS = ("Data", "Mobs", "Sprites")
SOURCE_FOLDERS = ("appearance", "apps", "arenas", "characters", "clans", "hud", "mobs", "ui", "uiscene")
# How the code names the clips it plays: a played name, a list of names to play or to choose from, a
# default, and the music of the zones and the matches.
NAMED_SOUNDS = (
    re.compile(r'PlayUISound\("([^"]+)"'),
    re.compile(r'PlaySounds\(\{([^}]*)\}'),
    re.compile(r'\b\w*[sS]ounds?\{([^}]*)\}'),
    re.compile(r'\b\w*[sS]ounds = \{([^}]*)\}'),
    re.compile(r'\bkDefault\w*Sound = "([^"]+)"'),
)
NAMED_MUSIC = (re.compile(r'\{"(\w+)", Zone::\w+\}'), re.compile(r'actionMusics = \{([^}]*)\}'))


def names_in(text, patterns):
    found = set()
    for pattern in patterns:
        for match in pattern.finditer(text):
            found.update(re.findall(r'"([^"]+)"', match.group(0)))
    return found


def code_names():
    """The sound and music names the code (tests left out) plays."""
    sounds, music = set(), set()
    root = os.path.dirname(SCRIPTS)
    for folder in SOURCE_FOLDERS:
        for base, dirs, files in os.walk(os.path.join(root, folder)):
            dirs[:] = [d for d in dirs if d not in ("tests", "testing")]
            for name in files:
                if name.endswith((".cpp", ".h")):
                    with open(os.path.join(base, name), encoding="utf-8") as f:
                        text = f.read()
                    sounds |= names_in(text, NAMED_SOUNDS)
                    music |= names_in(text, NAMED_MUSIC)
    return sounds, music


def run_into(folder):
    for name in INPUTS:
        shutil.copytree(os.path.join(RESOURCES, name), os.path.join(folder, name),
                        ignore=shutil.ignore_patterns("*.png"))
    for script in ("make-pictures", "make-sounds"):
        subprocess.run([os.path.join(SCRIPTS, script), folder], check=True, capture_output=True)
    made = {}
    for base, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(base, name)
            with open(path, "rb") as f:
                made[os.path.relpath(path, folder)] = hashlib.sha256(f.read()).hexdigest()
    return made


def read_png(path):
    """(width, height, rows from the top as RGBA bytes) of a PNG the scripts wrote (no row filters)."""
    with open(path, "rb") as f:
        data = f.read()
    i, idat, width, height = 8, b"", 0, 0
    while i < len(data):
        size, = struct.unpack(">I", data[i:i + 4])
        kind, body = data[i + 4:i + 8], data[i + 8:i + 8 + size]
        i += 12 + size
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * 4 + 1
    return width, height, [raw[y * stride + 1:(y + 1) * stride] for y in range(height)]


class MediaScripts(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp()
        cls.first = run_into(os.path.join(cls.tmp, "a"))
        cls.second = run_into(os.path.join(cls.tmp, "b"))
        cls.root = os.path.join(cls.tmp, "a")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def test_two_runs_give_the_same_bytes(self):
        self.assertEqual(sorted(self.first), sorted(self.second))
        changed = [p for p in self.first if self.first[p] != self.second[p]]
        self.assertEqual(changed, [])

    def test_every_card_of_a_drawn_kind_has_its_sheet(self):
        with open(os.path.join(RESOURCES, "Data", "Card.txt"), encoding="utf-8") as f:
            cards = json.load(f)
        folders = {12: "Figures/Characters", 17: "Figures/Characters", 21: "Figures/Buildings", 11: "Figures/Pets",
                   30: "Figures/MapItems", 13: "Figures/MapItems", 39: "Figures/MapItems", 9: "Icons/Items/Horse"}
        missing = []
        for card in cards:
            kind = card.get("equipmentType")
            names = card.get("languageItem") or []
            if kind in folders and names and names[0].get("Name"):
                path = os.path.join(self.root, folders[kind], names[0]["Name"] + ".json")
                if not os.path.isfile(path):
                    missing.append(path)
        self.assertEqual(missing, [])

    def test_every_monster_answers_to_its_icon_name(self):
        # The windows ask for "<name> Icon"; the name must lead to the monster's own icon.
        with open(os.path.join(RESOURCES, "Data", "Card.txt"), encoding="utf-8") as f:
            cards = json.load(f)
        with open(os.path.join(self.root, "Addressables", "GeneratedAssetAddresses.json"), encoding="utf-8") as f:
            addresses = json.load(f)["sprites"]
        wrong = []
        for card in cards:
            names = card.get("languageItem") or []
            if card.get("equipmentType") != 12 or not names or not names[0].get("Name"):
                continue
            name = names[0]["Name"]
            if name in addresses and addresses.get(name + " Icon") != addresses[name]:
                wrong.append(name)
        self.assertEqual(wrong, [])
        self.assertTrue(any(k.endswith(" Icon") for k in addresses))

    def test_sheets_name_pages_that_exist_and_hold_their_sprites(self):
        pages = {}
        for name in os.listdir(os.path.join(self.root, "Figures", "Pages")):
            with open(os.path.join(self.root, "Figures", "Pages", name), "rb") as f:
                head = f.read(24)
            self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n")
            pages[name[:-4]] = struct.unpack(">II", head[16:24])
        for folder in ("Figures/Characters", "Figures/Buildings", "Figures/Effects", "Icons/Items/Cloth"):
            for name in os.listdir(os.path.join(self.root, folder)):
                with open(os.path.join(self.root, folder, name), encoding="utf-8") as f:
                    sheet = json.load(f)
                texture = sheet["texture"]
                self.assertIn(texture["name"], pages, name)
                self.assertEqual((texture["width"], texture["height"]), pages[texture["name"]], name)
                names = {s["name"] for s in sheet["sprites"]}
                for s in sheet["sprites"]:
                    x, y, w, h = s["rect"]
                    self.assertTrue(0 <= x and 0 <= y and x + w <= texture["width"] and y + h <= texture["height"], name)
                for clip in sheet.get("clips", []):
                    for frame in clip["frames"]:
                        for key in frame:
                            if key.get("sprite") is not None:
                                self.assertIn(key["sprite"], names, name)

    def test_every_sound_and_music_the_code_plays_is_made(self):
        with open(os.path.join(self.root, "Addressables", "GeneratedAudioAddresses.json"), encoding="utf-8") as f:
            audio = json.load(f)["audio"]
        sounds, music = code_names()
        # The ones the code is known to play, so that a pattern that stops matching is seen.
        self.assertTrue({"Click", "CoinCollect", "StartBattle", "MobDead", "HitPlayer"} <= sounds, sounds)
        self.assertTrue({"Meadow", "Clash"} <= music, music)
        self.assertEqual(sorted(n for n in sounds if n not in audio), [])
        self.assertEqual(sorted(n for n in music if "Musics/" + n not in audio), [])

    def test_sounds_are_wav_files_that_hold_sound(self):
        with open(os.path.join(self.root, "Addressables", "GeneratedAudioAddresses.json"), encoding="utf-8") as f:
            audio = json.load(f)["audio"]
        for name in ("Click", "CoinCollect", "GotItem", "OpenChest", "StartBattle", "Hit", "Musics/Meadow",
                     "Musics/Clash"):
            self.assertIn(name, audio)
        for name, address in audio.items():
            with open(os.path.join(self.root, address), "rb") as f:
                data = f.read()
            self.assertEqual((data[:4], data[8:12]), (b"RIFF", b"WAVE"), name)
            channels, rate, bits = struct.unpack("<H I", data[22:28])[0], struct.unpack("<I", data[24:28])[0], \
                struct.unpack("<H", data[34:36])[0]
            self.assertEqual((channels, rate, bits), (1, 22050, 16), name)
            samples = struct.unpack("<%dh" % ((len(data) - 44) // 2), data[44:44 + (len(data) - 44) // 2 * 2])
            self.assertGreater(max(abs(v) for v in samples), 1000, name)


    def test_the_currencies_shown_in_prices_are_told_apart(self):
        # Prices stand side by side; two currencies drawn alike read as one.
        sheet_path = os.path.join(self.root, "Sprites", "UI", "Currency.json")
        with open(sheet_path, encoding="utf-8") as f:
            sheet = json.load(f)
        _, height, rows = read_png(os.path.join(self.root, "Sprites", "UI", "Currency.png"))
        cells = {}
        for sprite in sheet["sprites"]:
            x0, y0, w, h = (int(v) for v in sprite["rect"])
            cells[sprite["name"]] = b"".join(rows[height - 1 - (y0 + py)][x0 * 4:(x0 + w) * 4] for py in range(h))
        shown = ("Gold", "Diamond", "Shard", "QMCoin", "ArenaCoin", "ClanCoin", "ClanDiamond")
        alike = []
        for i, a in enumerate(shown):
            for b in shown[i + 1:]:
                mean = sum(abs(x - y) for x, y in zip(cells[a], cells[b])) / len(cells[a])
                if mean < 15:
                    alike.append((a, b, round(mean, 1)))
        self.assertEqual(alike, [])


if __name__ == "__main__":
    unittest.main()
