"""Small pictures drawn in memory, packed into pages and written as PNG files: the standard library only.

A Canvas holds RGBA pixels with y up from its bottom row, as sprite rectangles count them. Shapes are
filled by rows (a span per row), so a picture of a few thousand pixels takes a few milliseconds.
"""
import colorsys
import hashlib
import json
import math
import os
import struct
import zlib


def write_if_changed(path, data):
    """Writes bytes to path through a temporary file, leaving a file with the same bytes untouched."""
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp%d" % os.getpid()
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


def json_bytes(value):
    return (json.dumps(value, ensure_ascii=False, indent=1, sort_keys=False) + "\n").encode("utf-8")


def png_bytes(width, height, rows):
    """rows: from the top, each a bytes-like of RGBA."""
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def seed_of(*parts):
    return int(hashlib.sha1("|".join(str(p) for p in parts).encode("utf-8")).hexdigest()[:12], 16)


def hue_colour(name, saturation=0.55, value=0.85, salt=""):
    h = seed_of(name, salt)
    r, g, b = colorsys.hsv_to_rgb((h % 3600) / 3600.0, saturation, value)
    return int(r * 255), int(g * 255), int(b * 255)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def darker(c, t=0.35):
    return mix(c, (0, 0, 0), t)


def lighter(c, t=0.35):
    return mix(c, (255, 255, 255), t)


class Canvas:
    def __init__(self, width, height):
        self.w, self.h = int(width), int(height)
        self.px = bytearray(self.w * self.h * 4)

    # ---- pixels

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 4
            return self.px[i], self.px[i + 1], self.px[i + 2], self.px[i + 3]
        return 0, 0, 0, 0

    def put(self, x, y, rgb, a=255):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 4
            self.px[i:i + 4] = bytes((rgb[0], rgb[1], rgb[2], a))

    def span(self, y, x0, x1, rgb, a=255):
        """Fills row y from x0 to x1 inclusive."""
        if y < 0 or y >= self.h:
            return
        x0, x1 = max(0, int(x0)), min(self.w - 1, int(x1))
        if x1 < x0:
            return
        i = (y * self.w + x0) * 4
        self.px[i:i + (x1 - x0 + 1) * 4] = bytes((rgb[0], rgb[1], rgb[2], a)) * (x1 - x0 + 1)

    # ---- shapes

    def rect(self, x0, y0, x1, y1, rgb, a=255):
        for y in range(int(round(min(y0, y1))), int(round(max(y0, y1))) + 1):
            self.span(y, round(min(x0, x1)), round(max(x0, x1)), rgb, a)

    def ellipse(self, cx, cy, rx, ry, rgb, a=255):
        if rx <= 0 or ry <= 0:
            return
        for y in range(int(math.floor(cy - ry)), int(math.ceil(cy + ry)) + 1):
            d = (y - cy) / ry
            if abs(d) > 1:
                continue
            half = rx * math.sqrt(1 - d * d)
            self.span(y, round(cx - half), round(cx + half), rgb, a)

    def poly(self, points, rgb, a=255):
        """A filled polygon (any order of corners, even-odd rule)."""
        if len(points) < 3:
            return
        ys = [p[1] for p in points]
        n = len(points)
        for y in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
            yc = y + 0.0
            xs = []
            for i in range(n):
                (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for k in range(0, len(xs) - 1, 2):
                self.span(y, round(xs[k]), round(xs[k + 1]), rgb, a)

    def line(self, x0, y0, x1, y1, width, rgb, a=255):
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        if length < 1e-6:
            self.ellipse(x0, y0, width / 2.0, width / 2.0, rgb, a)
            return
        nx, ny = -dy / length * width / 2.0, dx / length * width / 2.0
        self.poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], rgb, a)
        self.ellipse(x0, y0, width / 2.0, width / 2.0, rgb, a)
        self.ellipse(x1, y1, width / 2.0, width / 2.0, rgb, a)

    def ring(self, cx, cy, r, width, rgb, a=255):
        for y in range(int(math.floor(cy - r - width)), int(math.ceil(cy + r + width)) + 1):
            for x in range(int(math.floor(cx - r - width)), int(math.ceil(cx + r + width)) + 1):
                if abs(math.hypot(x - cx, y - cy) - r) <= width / 2.0:
                    self.put(x, y, rgb, a)

    # ---- whole-picture passes

    def outline(self, rgb=None, factor=0.45):
        """Darkens the drawn pixels that touch a clear one: the figure's edge."""
        w, h, px = self.w, self.h, self.px
        edge = []
        for y in range(h):
            for x in range(w):
                i = (y * w + x) * 4
                if px[i + 3] == 0:
                    continue
                for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                    if nx < 0 or ny < 0 or nx >= w or ny >= h or px[(ny * w + nx) * 4 + 3] == 0:
                        edge.append(i)
                        break
        for i in edge:
            c = (px[i], px[i + 1], px[i + 2])
            d = rgb if rgb is not None else darker(c, factor)
            px[i:i + 3] = bytes(d)

    def tinted(self, rgb, t):
        out = Canvas(self.w, self.h)
        src, dst = self.px, out.px
        for i in range(0, len(src), 4):
            if src[i + 3]:
                c = mix((src[i], src[i + 1], src[i + 2]), rgb, t)
                dst[i:i + 4] = bytes((c[0], c[1], c[2], src[i + 3]))
        return out

    def faded(self, alpha):
        out = Canvas(self.w, self.h)
        out.px[:] = self.px
        for i in range(3, len(out.px), 4):
            out.px[i] = out.px[i] * alpha // 255
        return out

    def turned(self, degrees, cx, cy):
        """The picture turned about (cx, cy), nearest pixels, on a canvas of the same size."""
        out = Canvas(self.w, self.h)
        c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
        src, dst, w, h = self.px, out.px, self.w, self.h
        for y in range(h):
            for x in range(w):
                # The source pixel that lands here.
                dx, dy = x - cx, y - cy
                sx, sy = int(round(cx + dx * c + dy * s)), int(round(cy - dx * s + dy * c))
                if 0 <= sx < w and 0 <= sy < h:
                    j = (sy * w + sx) * 4
                    if src[j + 3]:
                        i = (y * w + x) * 4
                        dst[i:i + 4] = src[j:j + 4]
        return out

    def paste(self, other, ox, oy):
        """Draws `other` over this one with its bottom-left corner at (ox, oy), clear pixels skipped."""
        for y in range(other.h):
            ty = y + oy
            if ty < 0 or ty >= self.h:
                continue
            for x in range(other.w):
                tx = x + ox
                if tx < 0 or tx >= self.w:
                    continue
                j = (y * other.w + x) * 4
                if other.px[j + 3]:
                    i = (ty * self.w + tx) * 4
                    self.px[i:i + 4] = other.px[j:j + 4]

    def empty(self):
        return not any(self.px[3::4])

    def trimmed(self, pivot):
        """The picture cut to what is drawn (a pixel round it), with the pivot moved to match."""
        alpha = self.px[3::4]
        rows = [y for y in range(self.h) if any(alpha[y * self.w:(y + 1) * self.w])]
        if not rows:
            one = Canvas(1, 1)
            return one, (0, 0)
        cols = [x for x in range(self.w) if any(alpha[x::self.w])]
        x0, x1, y0, y1 = max(0, cols[0] - 1), min(self.w - 1, cols[-1] + 1), max(0, rows[0] - 1), min(self.h - 1, rows[-1] + 1)
        out = Canvas(x1 - x0 + 1, y1 - y0 + 1)
        for y in range(out.h):
            i = ((y + y0) * self.w + x0) * 4
            out.px[y * out.w * 4:(y + 1) * out.w * 4] = self.px[i:i + out.w * 4]
        return out, (pivot[0] - x0, pivot[1] - y0)


class Atlas:
    """Packs named pictures into pages of at most `side` pixels a side, a group (a sheet) per page.

    add(group, name, canvas, pivot) puts a picture in; write(folder) writes each page as <prefix>_<n>.png
    and answers, per group, its page's texture and its sprites' entries.
    """

    def __init__(self, prefix, side=2048, pad=1):
        self.prefix, self.side, self.pad = prefix, side, pad
        self.groups = {}  # group -> list of (name, canvas, pivot)
        self.order = []

    def add(self, group, name, canvas, pivot):
        if group not in self.groups:
            self.groups[group] = []
            self.order.append(group)
        self.groups[group].append((name, canvas, pivot))

    def pack(self):
        pages = []  # each: {"w":, "h":, "shelves": [...], "placed": [(canvas, x, y)]}
        placements = {}

        def new_page():
            page = {"x": 0, "y": 0, "row": 0, "placed": [], "width": 0, "height": 0}
            pages.append(page)
            return page

        page = new_page()
        for group in self.order:
            items = self.groups[group]
            # A group stays on one page: try it on the current page, else on a new one.
            for attempt in range(2):
                x, y, row = page["x"], page["y"], page["row"]
                spots = []
                fits = True
                for name, canvas, pivot in items:
                    w, h = canvas.w + self.pad, canvas.h + self.pad
                    if w > self.side or h > self.side:
                        raise ValueError("the picture %s/%s is larger than a page" % (group, name))
                    if x + w > self.side:
                        x, y, row = 0, y + row, 0
                    if y + h > self.side:
                        fits = False
                        break
                    spots.append((x, y))
                    x += w
                    row = max(row, h)
                if fits:
                    break
                if attempt == 1 or not page["placed"]:
                    raise ValueError("the sheet %s does not fit a page" % group)
                page = new_page()
            index = len(pages) - 1
            entries = []
            for (name, canvas, pivot), (sx, sy) in zip(items, spots):
                page["placed"].append((canvas, sx, sy))
                page["width"] = max(page["width"], sx + canvas.w)
                page["height"] = max(page["height"], sy + canvas.h)
                entries.append((name, sx, sy, canvas.w, canvas.h, pivot))
            page["x"], page["y"], page["row"] = x, y, row
            placements[group] = (index, entries)
        return pages, placements

    def write(self, folder):
        pages, placements = self.pack()
        sizes = []
        for n, page in enumerate(pages):
            # Power-of-two sides keep the pictures' texel edges exact when a renderer scales them.
            w = 1
            while w < max(1, page["width"]):
                w *= 2
            h = 1
            while h < max(1, page["height"]):
                h *= 2
            sizes.append((w, h))
            pixels = bytearray(w * h * 4)
            for canvas, sx, sy in page["placed"]:
                for y in range(canvas.h):
                    # Sprite rectangles count rows from the bottom; PNG rows run from the top.
                    row = h - 1 - (sy + y)
                    i = (row * w + sx) * 4
                    j = y * canvas.w * 4
                    src = canvas.px[j:j + canvas.w * 4]
                    pixels[i:i + canvas.w * 4] = src
            rows = [pixels[r * w * 4:(r + 1) * w * 4] for r in range(h)]
            write_if_changed(os.path.join(folder, "%s_%d.png" % (self.prefix, n)), png_bytes(w, h, rows))
        out = {}
        for group, (index, entries) in placements.items():
            w, h = sizes[index]
            sprites = [{"name": name, "rect": [x, y, cw, ch], "pivot": [round(pivot[0] / cw, 5), round(pivot[1] / ch, 5)]}
                       for name, x, y, cw, ch, pivot in entries]
            out[group] = ({"name": "%s_%d" % (self.prefix, index), "width": w, "height": h}, sprites)
        return out


def sheet(texture, sprites, ppu, clips=None):
    value = {"texture": texture, "pixelsPerUnit": ppu, "sprites": sprites}
    if clips:
        value["clips"] = clips
    return value
