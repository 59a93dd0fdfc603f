# SPDX-License-Identifier: GPL-3.0-or-later
"""Text as SVG path outlines, read straight from a TrueType font file.

The game rasterises its pictures with librsvg; a <text> element makes librsvg start
pango and fontconfig (tens of milliseconds and some megabytes at every start of the
game, once per thread), while letters drawn as paths are plain shapes. Only what the
pictures need is read: the character map (format 4), advance widths, the legacy
kerning table when there is one, and simple and composite glyph outlines.
"""
import struct

FONT_DIR = "/usr/share/fonts/truetype/dejavu"


class Font:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        count = struct.unpack_from(">H", self.data, 4)[0]
        self.tables = {}
        for i in range(count):
            tag, _, offset, length = struct.unpack_from(">4sIII", self.data, 12 + 16 * i)
            self.tables[tag.decode("latin-1")] = (offset, length)
        head = self.tables["head"][0]
        self.units_per_em = struct.unpack_from(">H", self.data, head + 18)[0]
        self.long_loca = struct.unpack_from(">h", self.data, head + 50)[0] == 1
        self.glyph_count = struct.unpack_from(">H", self.data, self.tables["maxp"][0] + 4)[0]
        self.metrics_count = struct.unpack_from(">H", self.data, self.tables["hhea"][0] + 34)[0]
        self.cmap = self._read_cmap()
        self.kerning = self._read_kern()

    def _read_cmap(self):
        base = self.tables["cmap"][0]
        count = struct.unpack_from(">H", self.data, base + 2)[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack_from(">HHI", self.data, base + 4 + 8 * i)
            if (platform, encoding) in ((3, 1), (0, 3), (0, 4)):
                sub = base + offset
                if struct.unpack_from(">H", self.data, sub)[0] == 4:
                    return self._read_format4(sub)
        raise ValueError("no Unicode character map of format 4")

    def _read_format4(self, sub):
        segments = struct.unpack_from(">H", self.data, sub + 6)[0] // 2
        ends = struct.unpack_from(f">{segments}H", self.data, sub + 14)
        starts_at = sub + 16 + 2 * segments
        starts = struct.unpack_from(f">{segments}H", self.data, starts_at)
        deltas = struct.unpack_from(f">{segments}h", self.data, starts_at + 2 * segments)
        ranges_at = starts_at + 4 * segments
        ranges = struct.unpack_from(f">{segments}H", self.data, ranges_at)
        cmap = {}
        for s in range(segments):
            for code in range(starts[s], ends[s] + 1):
                if code == 0xFFFF:
                    continue
                if ranges[s] == 0:
                    glyph = (code + deltas[s]) & 0xFFFF
                else:
                    at = ranges_at + 2 * s + ranges[s] + 2 * (code - starts[s])
                    glyph = struct.unpack_from(">H", self.data, at)[0]
                    if glyph:
                        glyph = (glyph + deltas[s]) & 0xFFFF
                if glyph:
                    cmap[code] = glyph
        return cmap

    def _read_kern(self):
        pairs = {}
        if "kern" not in self.tables:
            return pairs
        base = self.tables["kern"][0]
        count = struct.unpack_from(">H", self.data, base + 2)[0]
        at = base + 4
        for _ in range(count):
            _, length, coverage = struct.unpack_from(">HHH", self.data, at)
            if coverage >> 8 == 0 and coverage & 1:  # format 0, horizontal
                n = struct.unpack_from(">H", self.data, at + 6)[0]
                for k in range(n):
                    left, right, value = struct.unpack_from(">HHh", self.data, at + 14 + 6 * k)
                    pairs[(left, right)] = value
            at += length
        return pairs

    def advance(self, glyph):
        hmtx = self.tables["hmtx"][0]
        index = min(glyph, self.metrics_count - 1)
        return struct.unpack_from(">H", self.data, hmtx + 4 * index)[0]

    def _glyph_range(self, glyph):
        loca = self.tables["loca"][0]
        if self.long_loca:
            start, end = struct.unpack_from(">II", self.data, loca + 4 * glyph)
        else:
            start, end = (2 * v for v in struct.unpack_from(">HH", self.data, loca + 2 * glyph))
        return self.tables["glyf"][0] + start, end - start

    def contours(self, glyph):
        """Contours of a glyph in font units: lists of (x, y, on_curve)."""
        at, length = self._glyph_range(glyph)
        if length == 0:
            return []
        count = struct.unpack_from(">h", self.data, at)[0]
        if count >= 0:
            return self._simple(at, count)
        return self._composite(at)

    def _simple(self, at, count):
        ends = struct.unpack_from(f">{count}H", self.data, at + 10)
        points = ends[-1] + 1 if count else 0
        at += 10 + 2 * count
        at += 2 + struct.unpack_from(">H", self.data, at)[0]  # skip the instructions
        flags = []
        while len(flags) < points:
            flag = self.data[at]
            at += 1
            repeat = 1
            if flag & 8:
                repeat += self.data[at]
                at += 1
            flags.extend([flag] * repeat)

        def coordinates(short_bit, same_bit):
            nonlocal at
            value, out = 0, []
            for flag in flags:
                if flag & short_bit:
                    delta = self.data[at]
                    at += 1
                    value += delta if flag & same_bit else -delta
                elif not flag & same_bit:
                    value += struct.unpack_from(">h", self.data, at)[0]
                    at += 2
                out.append(value)
            return out

        xs = coordinates(2, 16)
        ys = coordinates(4, 32)
        contours, first = [], 0
        for end in ends:
            contours.append([(xs[i], ys[i], bool(flags[i] & 1)) for i in range(first, end + 1)])
            first = end + 1
        return contours

    def _composite(self, at):
        contours = []
        at += 10
        while True:
            flags, glyph = struct.unpack_from(">HH", self.data, at)
            at += 4
            if flags & 1:
                dx, dy = struct.unpack_from(">hh", self.data, at)
                at += 4
            else:
                dx, dy = struct.unpack_from(">bb", self.data, at)
                at += 2
            a, b, c, d = 1.0, 0.0, 0.0, 1.0
            if flags & 8:
                a = d = struct.unpack_from(">h", self.data, at)[0] / 16384
                at += 2
            elif flags & 0x40:
                a, d = (v / 16384 for v in struct.unpack_from(">hh", self.data, at))
                at += 4
            elif flags & 0x80:
                a, b, c, d = (v / 16384 for v in struct.unpack_from(">hhhh", self.data, at))
                at += 8
            if not flags & 2:
                raise ValueError("composite glyph placed by point numbers")
            for contour in self.contours(glyph):
                contours.append([(a * x + c * y + dx, b * x + d * y + dy, on) for x, y, on in contour])
            if not flags & 0x20:
                return contours


_fonts = {}


def font(bold):
    name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
    if name not in _fonts:
        _fonts[name] = Font(f"{FONT_DIR}/{name}")
    return _fonts[name]


def _number(v):
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def _contour_path(contour, place):
    """TrueType quadratic contour to path commands (implied on-curve midpoints added)."""
    n = len(contour)
    start = next((i for i in range(n) if contour[i][2]), None)
    if start is None:  # all off-curve: begin at the midpoint of the first two
        x0 = (contour[0][0] + contour[1][0]) / 2
        y0 = (contour[0][1] + contour[1][1]) / 2
        points = [(x0, y0, True)] + contour[1:] + contour[:1]
    else:
        points = contour[start:] + contour[:start]
    points.append(points[0])
    cmds = ["M" + " ".join(map(_number, place(points[0][0], points[0][1])))]
    control = None
    for x, y, on in points[1:]:
        if on:
            if control is None:
                cmds.append("L" + " ".join(map(_number, place(x, y))))
            else:
                cmds.append("Q" + " ".join(map(_number, place(*control) + place(x, y))))
                control = None
        else:
            if control is not None:
                mid = ((control[0] + x) / 2, (control[1] + y) / 2)
                cmds.append("Q" + " ".join(map(_number, place(*control) + place(*mid))))
            control = (x, y)
    return "".join(cmds) + "Z"


def text_path(x, y, text, size, bold=False, anchor="start", attrs=""):
    """A <path> drawing `text` as the SVG text element at (x, y) with that font-size,
    weight and text-anchor would; `attrs` are the fill, stroke, etc."""
    f = font(bold)
    scale = size / f.units_per_em
    glyphs = [f.cmap.get(ord(ch), 0) for ch in text]
    pen, placed = 0, []
    for i, g in enumerate(glyphs):
        if i:
            pen += f.kerning.get((glyphs[i - 1], g), 0)
        placed.append((g, pen))
        pen += f.advance(g)
    width = pen * scale
    left = x - {"start": 0, "middle": width / 2, "end": width}[anchor]
    parts = []
    for g, origin in placed:
        def place(gx, gy, origin=origin):
            return (left + (origin + gx) * scale, y - gy * scale)
        parts.extend(_contour_path(c, place) for c in f.contours(g) if len(c) > 1)
    return f"<path d='{''.join(parts)}' {attrs}/>"
