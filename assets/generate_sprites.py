#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the game's pictures as SVG files into assets/sprites/.

Every picture is drawn here from plain shapes; letters are DejaVu Sans outlines
written as paths (glyph_outlines.py), so that rasterising needs no text engine. The
file names are the sprite names the game code uses. Run it again after changing a drawing:
    python3 assets/generate_sprites.py
"""
import os

from glyph_outlines import text_path

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sprites")
RED, BLACK = "#d32027", "#1b1b1f"

# Suit outlines in a 100 x 100 box.
SUIT_PATHS = {
    "heart": "M50,94 C22,72 3,54 3,31 C3,14 15,4 29,4 C39,4 46,10 50,19 C54,10 61,4 71,4 "
             "C85,4 97,14 97,31 C97,54 78,72 50,94 Z",
    "diamond": "M50,2 Q68,26 90,50 Q68,74 50,98 Q32,74 10,50 Q32,26 50,2 Z",
    "spade": "M50,3 C72,24 96,40 96,62 C96,77 85,86 72,86 C63,86 56,82 53,76 C54,85 58,92 66,97 "
             "L34,97 C42,92 46,85 47,76 C44,82 37,86 28,86 C15,86 4,77 4,62 C4,40 28,24 50,3 Z",
    "club": "M50,4 C62,4 71,13 71,25 C71,33 67,39 62,43 C66,41 70,40 74,40 C86,40 96,50 96,62 "
            "C96,74 86,84 74,84 C65,84 58,79 54,72 C55,83 59,91 67,97 L33,97 C41,91 45,83 46,72 "
            "C42,79 35,84 26,84 C14,84 4,74 4,62 C4,50 14,40 26,40 C30,40 34,41 38,43 "
            "C33,39 29,33 29,25 C29,13 38,4 50,4 Z",
}
SUITS = ["spade", "heart", "club", "diamond"]


def is_red(suit):
    return suit in ("heart", "diamond")


def svg(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f"<svg xmlns='http://www.w3.org/2000/svg' width='{w}' height='{h}' "
            f"viewBox='0 0 {w} {h}'>{d}{body}</svg>\n")


def suit_shape(suit, x, y, size, fill, extra=""):
    s = size / 100.0
    return f"<path transform='translate({x},{y}) scale({s})' d='{SUIT_PATHS[suit]}' fill='{fill}' {extra}/>"


def write(name, content):
    with open(os.path.join(OUT, name + ".svg"), "w", encoding="utf-8") as f:
        f.write(content)


def star_points(cx, cy, r_out, r_in, n=5):
    import math
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = -math.pi / 2 + i * math.pi / n
        pts.append(f"{cx + r * math.cos(a):.2f},{cy + r * math.sin(a):.2f}")
    return " ".join(pts)


# ----------------------------------------------------------------------------- cards

def cards():
    write("card_front", svg(140, 200,
        "<rect x='1.5' y='1.5' width='137' height='197' rx='12' fill='url(#g)' stroke='#c9c9c9' stroke-width='1.5'/>",
        "<linearGradient id='g' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#ffffff'/>"
        "<stop offset='1' stop-color='#f3f0e8'/></linearGradient>"))
    for name, col in (("red", RED), ("black", BLACK)):
        write(f"card_outline_{name}", svg(140, 200,
            f"<rect x='2' y='2' width='136' height='196' rx='11' fill='none' stroke='{col}' stroke-width='3'/>"
            f"<rect x='7' y='7' width='126' height='186' rx='7' fill='none' stroke='{col}' stroke-width='1' "
            "stroke-opacity='0.35'/>"))
    # The lattice as one path (no SVG pattern: see the felt), clipped to the card.
    lattice = " ".join(f"M{x},0 L{x + 190},190 M{x},0 L{x - 190},190" for x in range(-190, 330, 16))
    write("card_back", svg(130, 190,
        "<clipPath id='c'><rect x='0' y='0' width='130' height='190' rx='9'/></clipPath>"
        "<rect x='0' y='0' width='130' height='190' rx='9' fill='#1e3a8f'/>"
        f"<path d='{lattice}' stroke='#3b5fc4' stroke-width='2' clip-path='url(#c)'/>"
        "<rect x='6' y='6' width='118' height='178' rx='6' fill='none' stroke='#ffffff' stroke-width='2.5'/>"
        "<circle cx='65' cy='95' r='28' fill='#1e3a8f' stroke='#f2c14e' stroke-width='4'/>"
        + text_path(65, 108, "Q", 36, bold=True, anchor="middle", attrs="fill='#f2c14e'")))
    blur = "<filter id='b' x='-30%' y='-30%' width='160%' height='160%'><feGaussianBlur stdDeviation='{}'/></filter>"
    write("card_shadow_overall", svg(170, 230,
        "<rect x='15' y='15' width='140' height='200' rx='12' fill='#000' fill-opacity='0.45' filter='url(#b)'/>",
        blur.format(6)))
    write("card_shadow_left", svg(170, 230,
        "<rect x='4' y='17' width='140' height='198' rx='12' fill='#000' fill-opacity='0.55' filter='url(#b)'/>",
        blur.format(5)))
    # Opaque: the cards tint it to the darkness they want; corners as the card's.
    write("card_dark_overlay", svg(140, 200,
        "<rect x='1' y='1' width='138' height='198' rx='12' fill='#000'/>"))


def suits():
    for suit in SUITS:
        base = RED if is_red(suit) else BLACK
        top = "#f0525a" if is_red(suit) else "#4a4a55"
        write(f"suit_small_{suit}", svg(40, 40, suit_shape(suit, 2, 2, 36, base)))
        write(f"suit_big_{suit}", svg(90, 90, suit_shape(suit, 3, 3, 84, "url(#g)"),
            f"<linearGradient id='g' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='{top}'/>"
            f"<stop offset='1' stop-color='{base}'/></linearGradient>"))
    # The four-colour deck's clubs and diamonds (a setting); spades and hearts keep theirs.
    for suit, word, base, top in (("club", "green", "#1f7a3a", "#4fb26a"), ("diamond", "blue", "#1f4fb8", "#5a86e0")):
        write(f"suit_small_{suit}_{word}", svg(40, 40, suit_shape(suit, 2, 2, 36, base)))
        write(f"suit_big_{suit}_{word}", svg(90, 90, suit_shape(suit, 3, 3, 84, "url(#g)"),
            f"<linearGradient id='g' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='{top}'/>"
            f"<stop offset='1' stop-color='{base}'/></linearGradient>"))


# ----------------------------------------------------------------------------- faces

ROBE = {"spade": "#2b4c8c", "heart": "#c62828", "club": "#2e7d32", "diamond": "#d35400"}
PALE = {"spade": "#e8eef9", "heart": "#fdecea", "club": "#e9f5ea", "diamond": "#fff1e3"}
GOLD = "#f2b632"


def face(kind, suit):
    robe, pale = ROBE[suit], PALE[suit]
    edge = RED if is_red(suit) else BLACK
    skin = "#f3cda6"
    parts = [f"<rect x='3' y='3' width='104' height='154' rx='8' fill='{pale}' stroke='{edge}' stroke-width='2.5'/>"]
    # Hair behind the head (the queen's falls to the shoulders).
    if kind == "queen":
        parts.append("<path d='M30,72 C28,44 82,44 80,72 L86,118 L24,118 Z' fill='#e0a526'/>")
    # Shoulders and robe with a trim and the suit on the chest.
    parts.append(f"<path d='M10,157 L10,132 C10,116 30,106 55,106 C80,106 100,116 100,132 L100,157 Z' fill='{robe}'/>")
    parts.append(f"<path d='M40,108 L55,132 L70,108' fill='none' stroke='{GOLD}' stroke-width='5'/>")
    parts.append("<path d='M44,107 L55,124 L66,107 Z' fill='#ffffff'/>")
    parts.append(suit_shape(suit, 45, 134, 20, GOLD if suit in ("spade", "club") else "#ffffff"))
    parts.append(f"<rect x='49' y='94' width='12' height='14' fill='{skin}'/>")
    parts.append(f"<circle cx='55' cy='78' r='20' fill='{skin}'/>")
    # Eyes, cheeks, mouth.
    parts.append("<circle cx='48' cy='76' r='2.4' fill='#2b2b2b'/><circle cx='62' cy='76' r='2.4' fill='#2b2b2b'/>")
    if kind == "king":
        parts.append("<path d='M36,82 C38,108 72,108 74,82 C68,92 42,92 36,82 Z' fill='#eeeeee' stroke='#bdbdbd'/>")
        parts.append("<path d='M46,88 Q55,84 64,88' fill='none' stroke='#bdbdbd' stroke-width='3'/>")
        parts.append("<path d='M34,66 C34,54 76,54 76,66' fill='#d9d9d9'/>")
        parts.append(f"<path d='M32,60 L32,34 L43,46 L55,28 L67,46 L78,34 L78,60 Z' fill='{GOLD}' stroke='#b07d12' stroke-width='2'/>")
        parts.append("<circle cx='55' cy='50' r='4' fill='#c62828'/><circle cx='40' cy='54' r='2.5' fill='#1e88e5'/>"
                     "<circle cx='70' cy='54' r='2.5' fill='#1e88e5'/>")
    elif kind == "queen":
        parts.append("<path d='M49,87 Q55,91 61,87' fill='none' stroke='#c2185b' stroke-width='2.5'/>")
        parts.append("<circle cx='44' cy='83' r='3' fill='#f48fb1' fill-opacity='0.6'/>"
                     "<circle cx='66' cy='83' r='3' fill='#f48fb1' fill-opacity='0.6'/>")
        parts.append("<path d='M35,70 C36,52 74,52 75,70 C66,60 44,60 35,70 Z' fill='#e0a526'/>")
        parts.append(f"<path d='M38,58 L42,44 L49,53 L55,38 L61,53 L68,44 L72,58 Z' fill='{GOLD}' stroke='#b07d12' stroke-width='1.5'/>")
        parts.append("<circle cx='55' cy='50' r='3' fill='#8e24aa'/>")
    else:  # jack: a cap with a feather, short hair
        parts.append("<path d='M48,87 Q55,92 62,87' fill='none' stroke='#8d4a2f' stroke-width='2.5'/>")
        parts.append("<path d='M36,74 C34,60 76,60 74,74 C70,66 40,66 36,74 Z' fill='#6d4c2f'/>")
        parts.append(f"<path d='M30,64 C32,44 78,44 82,62 C70,56 44,56 30,64 Z' fill='{robe}' stroke='#1b1b1f' stroke-width='1.5'/>")
        parts.append(f"<path d='M72,54 C84,36 96,30 100,24 C96,40 88,50 76,58 Z' fill='{GOLD}'/>")
        parts.append(f"<rect x='31' y='60' width='48' height='5' rx='2' fill='{GOLD}'/>")
    letter = {"king": "K", "queen": "Q", "jack": "J"}[kind]
    parts.append(text_path(92, 150, letter, 18, bold=True, anchor="middle",
                           attrs=f"fill='{GOLD}' stroke='#7a5a10' stroke-width='0.6'"))
    write(f"face_{kind}_{suit}", svg(110, 160, "".join(parts)))


# ----------------------------------------------------------------------------- avatars

SKIN = {"light": "#f6d2b0", "medium": "#d9a273", "dark": "#8d5a3b"}
AVATARS = {
    "avatar_player_0": dict(bg="#4fc3f7", skin="light", hair="short", hair_col="#6d4c2f", shirt="#1e63c6"),
    "avatar_player_1": dict(bg="#ffb74d", skin="medium", hair="long", hair_col="#1f1b18", shirt="#c62828"),
    "avatar_player_2": dict(bg="#81c784", skin="dark", hair="curly", hair_col="#1f1b18", shirt="#f9a825"),
    "avatar_player_3": dict(bg="#ba68c8", skin="light", hair="bun", hair_col="#e8c15a", shirt="#00897b"),
    "avatar_player_4": dict(bg="#e57373", skin="medium", hair="bald", hair_col="#4e342e", shirt="#607d8b", beard=True),
    "avatar_player_5": dict(bg="#64b5f6", skin="light", hair="short", hair_col="#c1440e", shirt="#388e3c", glasses=True),
    "avatar_player_6": dict(bg="#ffd54f", skin="dark", hair="cap", hair_col="#1f1b18", shirt="#6a1b9a", cap="#e53935"),
    "avatar_bot_0": dict(bg="#90a4ae", skin="light", hair="short", hair_col="#1f1b18", shirt="#283593", glasses=True),
    "avatar_bot_1": dict(bg="#a1887f", skin="medium", hair="spiky", hair_col="#3e2723", shirt="#ef6c00"),
    "avatar_bot_2": dict(bg="#4db6ac", skin="dark", hair="short", hair_col="#1f1b18", shirt="#eceff1", beard=True),
    "avatar_bot_3": dict(bg="#f48fb1", skin="light", hair="long", hair_col="#8d3b1f", shirt="#8e24aa",
                         earrings=True, lips=True),
    "avatar_bot_4": dict(bg="#9575cd", skin="light", hair="short", hair_col="#bdbdbd", shirt="#6d4c41", moustache=True),
    "avatar_bot_5": dict(bg="#aed581", skin="medium", hair="cap", hair_col="#3e2723", shirt="#d32f2f", cap="#1565c0"),
}


def avatar(name, bg, skin, hair, hair_col, shirt, beard=False, glasses=False, cap=None, earrings=False,
           lips=False, moustache=False):
    s = SKIN[skin]
    p = ["<clipPath id='c'><circle cx='100' cy='100' r='96'/></clipPath>",
         f"<circle cx='100' cy='100' r='98' fill='{bg}'/>", "<g clip-path='url(#c)'>"]
    if hair == "long":
        p.append(f"<path d='M52,92 C48,40 152,40 148,92 L160,180 L40,180 Z' fill='{hair_col}'/>")
    if hair == "bun":
        p.append(f"<circle cx='100' cy='38' r='18' fill='{hair_col}'/>")
    p.append(f"<path d='M28,200 L28,180 C28,150 60,138 100,138 C140,138 172,150 172,180 L172,200 Z' fill='{shirt}'/>")
    p.append(f"<path d='M84,139 L100,160 L116,139 Z' fill='{s}'/>")
    p.append(f"<rect x='88' y='118' width='24' height='26' fill='{s}'/>")
    p.append(f"<ellipse cx='100' cy='92' rx='36' ry='40' fill='{s}'/>")
    p.append(f"<ellipse cx='64' cy='96' rx='6' ry='9' fill='{s}'/><ellipse cx='136' cy='96' rx='6' ry='9' fill='{s}'/>")
    if hair in ("short", "long", "bun"):
        p.append(f"<path d='M63,88 C58,48 142,48 137,88 C128,70 100,62 72,72 C68,76 65,82 63,88 Z' fill='{hair_col}'/>")
    elif hair == "curly":
        p.append("".join(f"<circle cx='{x}' cy='{y}' r='13' fill='{hair_col}'/>"
                         for x, y in ((70, 66), (86, 56), (102, 52), (118, 56), (132, 66), (64, 80), (138, 80))))
    elif hair == "spiky":
        p.append(f"<path d='M62,86 L60,56 L74,64 L80,44 L92,60 L102,40 L110,60 L124,46 L126,64 L140,58 L138,86 "
                 f"C126,70 76,70 62,86 Z' fill='{hair_col}'/>")
    elif hair == "cap":
        p.append(f"<path d='M62,80 C60,44 140,44 138,80 Z' fill='{cap}'/>"
                 f"<path d='M120,74 C140,72 158,76 166,82 C150,84 132,82 118,80 Z' fill='{cap}'/>"
                 f"<rect x='62' y='76' width='76' height='6' fill='{hair_col}' fill-opacity='0.5'/>")
    elif hair == "bald":
        p.append(f"<path d='M64,92 C62,80 66,76 68,90 Z M136,92 C138,80 134,76 132,90 Z' fill='{hair_col}'/>")
    # Eyes, brows, mouth.
    p.append("<circle cx='86' cy='94' r='4.5' fill='#26201c'/><circle cx='114' cy='94' r='4.5' fill='#26201c'/>")
    p.append("<circle cx='87.5' cy='92.5' r='1.4' fill='#fff'/><circle cx='115.5' cy='92.5' r='1.4' fill='#fff'/>")
    if lips:
        p.append("<path d='M88,112 Q100,122 112,112 Q100,116 88,112 Z' fill='#d81b60'/>")
        p.append("<path d='M79,84 Q86,80 93,84 M107,84 Q114,80 121,84' stroke='#26201c' stroke-width='2' fill='none'/>")
        p.append("<path d='M80,92 L77,89 M120,92 L123,89' stroke='#26201c' stroke-width='2'/>")
    else:
        p.append("<path d='M88,112 Q100,120 112,112' stroke='#7a3b2a' stroke-width='3' fill='none' stroke-linecap='round'/>")
        p.append(f"<path d='M78,83 L94,82 M106,82 L122,83' stroke='{hair_col if hair != 'bald' else '#4e342e'}' "
                 "stroke-width='3.5' stroke-linecap='round'/>")
    if beard:
        p.append(f"<path d='M66,100 C68,142 132,142 134,100 C128,116 118,120 100,120 C82,120 72,116 66,100 Z' "
                 f"fill='{hair_col}'/>")
    if moustache:
        p.append(f"<path d='M84,108 C92,102 108,102 116,108 C108,106 92,106 84,108 Z' fill='{hair_col}' "
                 f"stroke='{hair_col}' stroke-width='3'/>")
    if glasses:
        p.append("<circle cx='86' cy='94' r='11' fill='none' stroke='#263238' stroke-width='3'/>"
                 "<circle cx='114' cy='94' r='11' fill='none' stroke='#263238' stroke-width='3'/>"
                 "<path d='M97,94 L103,94' stroke='#263238' stroke-width='3'/>")
    if earrings:
        p.append("<circle cx='64' cy='110' r='4' fill='#ffd54f'/><circle cx='136' cy='110' r='4' fill='#ffd54f'/>")
    p.append("</g><circle cx='100' cy='100' r='97' fill='none' stroke='#ffffff' stroke-width='4'/>")
    write(name, svg(200, 200, "".join(p)))


# ----------------------------------------------------------------------------- interface

def grad(id_, top, bottom):
    return (f"<linearGradient id='{id_}' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='{top}'/>"
            f"<stop offset='1' stop-color='{bottom}'/></linearGradient>")


def interface():
    for name, (top, bottom, lip) in {"green": ("#6fd46a", "#2e8b3e", "#1f5e2a"),
                                     "blue": ("#5ab0f5", "#1f5fb8", "#163f7a"),
                                     "red": ("#f4726b", "#b52a2a", "#7d1c1c"),
                                     "grey": ("#c3c7cc", "#767b83", "#50545a")}.items():
        write(f"button_{name}", svg(320, 110,
            f"<rect x='3' y='8' width='314' height='99' rx='28' fill='{lip}'/>"
            "<rect x='3' y='3' width='314' height='96' rx='28' fill='url(#g)'/>"
            "<rect x='18' y='10' width='284' height='30' rx='15' fill='#ffffff' fill-opacity='0.22'/>",
            grad("g", top, bottom)))
    write("panel", svg(800, 560,
        "<rect x='4' y='4' width='792' height='552' rx='36' fill='#fdf6e3' stroke='#c9a96e' stroke-width='6'/>"
        "<rect x='18' y='18' width='764' height='524' rx='26' fill='none' stroke='#e6d3a8' stroke-width='2'/>"))
    write("panel_dark", svg(800, 560,
        "<rect x='3' y='3' width='794' height='554' rx='36' fill='#0f1720' fill-opacity='0.86' "
        "stroke='#3d4f63' stroke-width='4'/>"))
    # A light edge keeps the black suits readable on the splash's dark background.
    suits_row = "".join(suit_shape(s, 250 + i * 60, 178, 44, RED if is_red(s) else "#1b1b1f",
                                   "stroke='#f4ecd8' stroke-width='7' paint-order='stroke'")
                        for i, s in enumerate(SUITS))
    write("logo", svg(720, 240,
        text_path(360, 150, "Quorvel", 138, bold=True, anchor="middle",
                  attrs="fill='url(#g)' stroke='#5a3d05' stroke-width='5' paint-order='stroke'") + suits_row,
        grad("g", "#ffe27a", "#d99a16")))
    # Gradient and a faint table edge only: SVG patterns rasterise very slowly in
    # librsvg at some scales (half a second for this picture), and the felt is
    # drawn at every start.
    write("table_felt", svg(960, 540,
        "<rect width='960' height='540' fill='url(#r)'/>"
        "<ellipse cx='480' cy='270' rx='430' ry='230' fill='none' stroke='#ffffff' stroke-opacity='0.08' stroke-width='3'/>"
        "<ellipse cx='480' cy='270' rx='446' ry='246' fill='none' stroke='#000000' stroke-opacity='0.10' stroke-width='4'/>",
        "<radialGradient id='r' cx='0.5' cy='0.45' r='0.75'><stop offset='0' stop-color='#2f9a5f'/>"
        "<stop offset='0.7' stop-color='#1b6e3d'/><stop offset='1' stop-color='#11502b'/></radialGradient>"))
    write("tick", svg(64, 64,
        "<circle cx='32' cy='32' r='29' fill='#2e9d48' stroke='#ffffff' stroke-width='3'/>"
        "<path d='M17,33 L28,44 L48,21' fill='none' stroke='#ffffff' stroke-width='7' stroke-linecap='round' "
        "stroke-linejoin='round'/>"))
    write("lock", svg(64, 64,
        "<path d='M20,30 L20,21 C20,6 44,6 44,21 L44,30' fill='none' stroke='#9aa0a6' stroke-width='6'/>"
        "<rect x='12' y='28' width='40' height='32' rx='6' fill='url(#g)' stroke='#8a6412' stroke-width='2'/>"
        "<circle cx='32' cy='41' r='5' fill='#5a3d05'/><rect x='30' y='42' width='4' height='10' fill='#5a3d05'/>",
        grad("g", "#ffd65c", "#d99a16")))
    speaker = "<path d='M24,38 L36,38 L52,24 L52,72 L36,58 L24,58 Z' fill='#ffffff'/>"
    write("sound_on", svg(96, 96,
        "<circle cx='48' cy='48' r='45' fill='url(#g)' stroke='#ffffff' stroke-width='3'/>" + speaker +
        "<path d='M60,38 Q68,48 60,58 M66,30 Q80,48 66,66' fill='none' stroke='#ffffff' stroke-width='5' "
        "stroke-linecap='round'/>", grad("g", "#5ab0f5", "#1f5fb8")))
    write("sound_off", svg(96, 96,
        "<circle cx='48' cy='48' r='45' fill='url(#g)' stroke='#ffffff' stroke-width='3'/>" + speaker +
        "<path d='M60,38 L76,58 M76,38 L60,58' stroke='#ff5252' stroke-width='6' stroke-linecap='round'/>",
        grad("g", "#a9aeb5", "#5d6269")))
    star = star_points(32, 34, 30, 12.5)
    write("star", svg(64, 64, f"<polygon points='{star}' fill='url(#g)' stroke='#a86f00' stroke-width='2.5' "
                              "stroke-linejoin='round'/>", grad("g", "#ffe680", "#f2a900")))
    write("rating_star_on", svg(64, 64, f"<polygon points='{star}' fill='url(#g)' stroke='#a86f00' stroke-width='2.5' "
                                        "stroke-linejoin='round'/>", grad("g", "#fff08a", "#f5b400")))
    write("rating_star_off", svg(64, 64, f"<polygon points='{star}' fill='#b8bcc2' fill-opacity='0.55' "
                                         "stroke='#7d828a' stroke-width='2.5' stroke-linejoin='round'/>"))
    # The badge's letter is drawn as text by the game, in the reader's language.
    write("dealer_badge", svg(64, 64,
        "<circle cx='32' cy='32' r='29' fill='#ffffff' stroke='#e0a526' stroke-width='5'/>"))
    write("turn_shine", svg(260, 260, "<circle cx='130' cy='130' r='130' fill='url(#r)'/>",
        "<radialGradient id='r' cx='0.5' cy='0.5' r='0.5'><stop offset='0.52' stop-color='#fff4a0' stop-opacity='0'/>"
        "<stop offset='0.66' stop-color='#ffe45c' stop-opacity='0.95'/>"
        "<stop offset='1' stop-color='#ffc400' stop-opacity='0'/></radialGradient>"))
    for name, col in (("black", BLACK), ("red", RED)):
        write(f"trump_frame_{name}", svg(140, 140,
            f"<rect x='5' y='5' width='130' height='130' rx='20' fill='#ffffff' stroke='{col}' stroke-width='8'/>"
            f"<rect x='15' y='15' width='110' height='110' rx='12' fill='none' stroke='{col}' stroke-width='2' "
            "stroke-opacity='0.5'/>"))
    write("xp_bar_back", svg(400, 40,
        "<rect x='1.5' y='1.5' width='397' height='37' rx='18.5' fill='#262a31' stroke='#0d0f13' stroke-width='3'/>"))
    write("xp_bar_fill", svg(400, 40,
        "<rect x='0' y='0' width='400' height='40' rx='20' fill='url(#g)'/>"
        "<rect x='10' y='5' width='380' height='11' rx='5.5' fill='#ffffff' fill-opacity='0.3'/>",
        grad("g", "#8ff07a", "#2a9f45")))
    write("close_button", svg(80, 80,
        "<circle cx='40' cy='40' r='36' fill='#20262e' fill-opacity='0.9' stroke='#ffffff' stroke-width='4'/>"
        "<path d='M27,27 L53,53 M53,27 L27,53' stroke='#ffffff' stroke-width='7' stroke-linecap='round'/>"))
    write("back_arrow", svg(96, 96,
        "<circle cx='48' cy='48' r='44' fill='url(#g)' stroke='#ffffff' stroke-width='3'/>"
        "<path d='M56,24 L30,48 L56,72 M32,48 L72,48' fill='none' stroke='#ffffff' stroke-width='9' "
        "stroke-linecap='round' stroke-linejoin='round'/>", grad("g", "#5ab0f5", "#1f5fb8")))


FOUR_COLOURS = {"spade": BLACK, "heart": RED, "club": "#1f7a3a", "diamond": "#1f4fb8"}


def mini_card(x, y, deg, suit, label, scale=1.0, four_colour=False):
    col = FOUR_COLOURS[suit] if four_colour else (RED if is_red(suit) else BLACK)
    return (f"<g transform='translate({x},{y}) rotate({deg}) scale({scale})'>"
            "<rect x='-35' y='-50' width='70' height='100' rx='7' fill='#ffffff' stroke='#9e9e9e' stroke-width='1.5'/>"
            + text_path(-26, -26, label, 22, bold=True, attrs=f"fill='{col}'")
            + suit_shape(suit, -20, -12, 44, col) + "</g>")


def promotions():
    write("icon", svg(256, 256,
        "<rect x='8' y='8' width='240' height='240' rx='52' fill='url(#r)'/>"
        + mini_card(100, 134, -14, "spade", "A", 1.45) + mini_card(156, 130, 12, "heart", "K", 1.45),
        "<radialGradient id='r' cx='0.5' cy='0.4' r='0.7'><stop offset='0' stop-color='#37a96a'/>"
        "<stop offset='1' stop-color='#10502b'/></radialGradient>"))
    # The promotions' words are not in the pictures: the game draws them as text in
    # the reader's language over these places (engine/services/house_promotion_texts.cpp).
    ad = lambda x, y: f"<rect x='{x}' y='{y}' width='44' height='24' rx='5' fill='#000' fill-opacity='0.45'/>"
    write("banner_promo", svg(960, 150,
        "<rect width='960' height='150' fill='url(#g)'/>"
        + mini_card(80, 78, -10, "diamond", "Q") + mini_card(130, 74, 8, "club", "J") +
        "<rect x='752' y='43' width='176' height='64' rx='32' fill='#ffcc33'/>"
        + ad(908, 6),
        "<linearGradient id='g' x1='0' y1='0' x2='1' y2='0'><stop offset='0' stop-color='#4b2c91'/>"
        "<stop offset='1' stop-color='#1e6fd0'/></linearGradient>"))
    fan = "".join(mini_card(640 + (i - 2) * 70, 330 + abs(i - 2) * 12, (i - 2) * 12, s, l, 1.9, four_colour=True)
                  for i, (s, l) in enumerate((("club", "9"), ("heart", "J"), ("spade", "A"), ("diamond", "K"), ("club", "Q"))))
    write("interstitial_promo", svg(1280, 720,
        "<rect width='1280' height='720' fill='url(#g)'/>" + fan +
        "<rect x='900' y='600' width='340' height='90' rx='45' fill='#ffcc33'/>"
        + ad(24, 24),
        "<linearGradient id='g' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#17315e'/>"
        "<stop offset='1' stop-color='#0a1428'/></linearGradient>"))
    write("rewarded_promo", svg(800, 500,
        "<rect x='4' y='4' width='792' height='492' rx='36' fill='url(#g)' stroke='#f2c14e' stroke-width='6'/>"
        f"<polygon points='{star_points(300, 250, 80, 34)}' fill='#ffd54f' stroke='#a86f00' stroke-width='4'/>"
        "<path d='M360,390 L360,450 L412,420 Z' fill='#ffffff'/>" + ad(740, 16),
        "<linearGradient id='g' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='#6a2c91'/>"
        "<stop offset='1' stop-color='#2a0f45'/></linearGradient>"))


def main():
    os.makedirs(OUT, exist_ok=True)
    cards()
    suits()
    for suit in SUITS:
        for kind in ("jack", "queen", "king"):
            face(kind, suit)
    for name, look in AVATARS.items():
        avatar(name, **look)
    interface()
    promotions()


if __name__ == "__main__":
    main()
