#!/usr/bin/env python3
"""Writes the SVG sources of the picture families that share one drawing:
the buttons of the button atlas (normal and pressed), the rectangular cards and the icons
of the promoted games.

Usage: gen_svgs.py OUT_DIR. Writes OUT_DIR/<asset path>.svg for every picture, where the
asset path is the PNG's path under resources/ without ".png" (buttons go to
OUT_DIR/atlas/, as they are packed into Juego/botonesMenu.png rather than shipped alone).
render_assets.sh runs this and renders the result together with the hand-drawn SVGs.
"""
import pathlib
import sys

import palette as P


def svg(w, h, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<defs>{defs}</defs>\n{body}\n</svg>\n')


def vgrad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


BLUR = '<filter id="blur" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="{}"/></filter>'


# --- buttons ---------------------------------------------------------------------------

# name: (width, height, light, base, dark). Round unless wider than tall (then a pill).
BUTTONS = {
    "boton00": (128, 128) + P.GOLD,   # records
    "boton01": (168, 100) + P.LEMON,  # the colour-hint toggle, black text on it
    "boton02": (128, 128) + P.CREAM,  # configuration, home, restart, next, sound switch
    "boton03": (128, 128) + P.PINK,   # social and promotion buttons, more-games arrow
    "boton04": (128, 128) + P.SKY,    # spare colour for new buttons
    "boton05": (100, 100) + P.TEAL,   # back and new buttons in the top corners
}


def button(w, h, light, base, dark, pressed):
    """A glossy candy button; pressed: darker, sunk by 3 px, no gloss."""
    r = min(w, h) / 2 - 6          # corner radius (a circle when square)
    x0, y0, bw, bh = 6, 4, w - 12, h - 12
    sink = 3 if pressed else 0
    face = ("face", dark, base) if pressed else ("face", light, base)
    gloss = ('<linearGradient id="gloss" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FFFFFF" '
             'stop-opacity="0.8"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0.05"/></linearGradient>')
    defs = vgrad(*face) + gloss + BLUR.format(2)
    body = [
        f'<rect x="{x0}" y="{y0 + 5}" width="{bw}" height="{bh}" rx="{r}" fill="#000" '
        f'opacity="{0.22 if pressed else 0.38}" filter="url(#blur)"/>',
        f'<rect x="{x0}" y="{y0 + sink}" width="{bw}" height="{bh}" rx="{r}" fill="{dark}" '
        f'stroke="{P.OUTLINE}" stroke-width="2.5"/>',
        f'<rect x="{x0 + 5}" y="{y0 + 4 + sink}" width="{bw - 10}" height="{bh - 10}" rx="{r - 5}" fill="url(#face)"/>',
    ]
    if pressed:
        body.append(f'<rect x="{x0 + 5}" y="{y0 + 4 + sink}" width="{bw - 10}" height="{bh - 10}" rx="{r - 5}" '
                    f'fill="none" stroke="#000" stroke-opacity="0.18" stroke-width="4"/>')
    else:
        gw, gh = bw * 0.62, bh * 0.26
        body.append(f'<rect x="{w / 2 - gw / 2}" y="{y0 + 9}" width="{gw}" height="{gh}" rx="{gh / 2}" '
                    f'fill="url(#gloss)"/>')
    return svg(w, h, "\n".join(body), defs)


# --- rectangular cards -----------------------------------------------------------------

def card_rect(w, h, r):
    """The rectangular card, drawn like Juego/circulo.png: light, so a grey tint reads as its back."""
    defs = (f'<radialGradient id="face" cx="40%" cy="30%" r="80%"><stop offset="0" stop-color="#FFFFFF"/>'
            f'<stop offset="0.65" stop-color="{P.CARD_FACE}"/><stop offset="1" stop-color="{P.CARD_EDGE}"/>'
            f'</radialGradient>' + vgrad("rim", P.RIM_LIGHT, P.RIM_DARK) + BLUR.format(2.5))
    body = f'''<rect x="6" y="9" width="{w - 12}" height="{h - 14}" rx="{r}" fill="#3A1A0A" opacity="0.35" filter="url(#blur)"/>
<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="{r}" fill="url(#rim)" stroke="{P.RIM_LINE}" stroke-width="3"/>
<rect x="18" y="18" width="{w - 36}" height="{h - 36}" rx="{r - 12}" fill="url(#face)" stroke="{P.RIM_DARK}" stroke-width="2"/>
<rect x="26" y="26" width="{w - 52}" height="{h - 52}" rx="{r - 18}" fill="none" stroke="{P.RIM_DOTS}" stroke-width="2" stroke-dasharray="2 7" stroke-linecap="round"/>
<path d="M{r + 8} 30 H{w // 2}" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.8"/>'''
    return svg(w, h, body, defs)


# --- icons of the promoted games -------------------------------------------------------

def game_icon(size, colour, emblem):
    """A rounded tile in the game's colour with its emblem, drawn in a 128 box and scaled to `size`."""
    light, base, dark = colour
    defs = vgrad("tile", light, base) + BLUR.format(1.5)
    body = f'''<g transform="scale({size / 128})">
<rect x="20" y="22" width="88" height="88" rx="22" fill="#000" opacity="0.3" filter="url(#blur)"/>
<rect x="20" y="18" width="88" height="88" rx="22" fill="url(#tile)" stroke="#FFFFFF" stroke-width="4"/>
<rect x="20" y="18" width="88" height="88" rx="22" fill="none" stroke="{dark}" stroke-width="1.5"/>
<g transform="translate(64 62)">{emblem}</g>
</g>'''
    return svg(size, size, body, defs)


INK = P.INK
WHITE_INK = f'fill="#FFFFFF" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"'
TEXT = 'font-family="DejaVu Sans" font-weight="bold" text-anchor="middle"'

# file stem: (enumJuegos value, colour, emblem centred on (0, 0) within about +-34).
# Captions and store keys: resources/README.md.
GAMES = {
    "kanji_cards": (0, P.TEAL,
                    f'<rect x="-24" y="-30" width="48" height="60" rx="8" {WHITE_INK} transform="rotate(-8)"/>'
                    f'<text y="14" font-family="VL Gothic" font-size="40" text-anchor="middle" fill="{P.RED}" '
                    f'transform="rotate(-8)">漢</text>'),
    "math_cards": (2, P.SKY,
                   f'<text y="13" {TEXT} font-size="36" {WHITE_INK}>1+2</text>'),
    "color_dots": (3, P.CREAM,
                   "".join(f'<circle cx="{x}" cy="{y}" r="13" fill="{c}" stroke="{INK}" stroke-width="2"/>'
                           for x, y, c in ((-15, -15, P.RED), (15, -15, P.SKY[1]), (-15, 15, P.GOLD[1]),
                                           (15, 15, P.LEAF[1])))),
    "sky_blocks": (4, P.SKY,
                   f'<ellipse cx="14" cy="-24" rx="16" ry="7" fill="#FFFFFF" opacity="0.85"/>'
                   f'<rect x="-28" y="4" width="26" height="26" rx="4" fill="{P.GOLD[1]}" stroke="{INK}" stroke-width="2.5"/>'
                   f'<rect x="2" y="4" width="26" height="26" rx="4" fill="{P.PINK[1]}" stroke="{INK}" stroke-width="2.5"/>'
                   f'<rect x="-13" y="-24" width="26" height="26" rx="4" fill="{P.TEAL[1]}" stroke="{INK}" stroke-width="2.5"/>'),
    "fruit_pairs": (5, P.LEAF,
                    f'<path d="M-12 8 Q-6 -20 6 -28 Q10 -6 14 8" fill="none" stroke="{INK}" stroke-width="3"/>'
                    f'<path d="M6 -28 Q20 -34 26 -22 Q14 -18 6 -28 Z" fill="{P.LEAF[2]}" stroke="{INK}" stroke-width="2"/>'
                    f'<circle cx="-12" cy="16" r="14" fill="{P.RED}" stroke="{INK}" stroke-width="2.5"/>'
                    f'<circle cx="15" cy="16" r="14" fill="{P.RED}" stroke="{INK}" stroke-width="2.5"/>'
                    f'<circle cx="-17" cy="11" r="4" fill="#FFFFFF" opacity="0.7"/>'
                    f'<circle cx="10" cy="11" r="4" fill="#FFFFFF" opacity="0.7"/>'),
    "word_stars": (6, P.PLUM,
                   f'<text y="20" {TEXT} font-size="30" {WHITE_INK}>ABC</text>'
                   f'<path d="M0 -34 L6 -22 L19 -21 L9 -12 L12 1 L0 -6 L-12 1 L-9 -12 L-19 -21 L-6 -22 Z" '
                   f'fill="{P.GOLD[1]}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>'),
    "rocket_hop": (7, P.NIGHT,
                   f'<circle cx="-24" cy="-22" r="2.5" fill="#FFFFFF"/><circle cx="24" cy="-10" r="2" fill="#FFFFFF"/>'
                   f'<circle cx="-20" cy="20" r="2" fill="#FFFFFF"/>'
                   f'<path d="M-8 20 Q0 40 8 20 Z" fill="{P.GOLD[1]}" stroke="{INK}" stroke-width="2"/>'
                   f'<path d="M-10 12 L-20 24 L-10 22 Z M10 12 L20 24 L10 22 Z" fill="{P.RED}" stroke="{INK}" stroke-width="2" stroke-linejoin="round"/>'
                   f'<path d="M0 -34 Q16 -16 10 22 L-10 22 Q-16 -16 0 -34 Z" {WHITE_INK}/>'
                   f'<circle cx="0" cy="-6" r="6" fill="{P.SKY[1]}" stroke="{INK}" stroke-width="2"/>'),
    "dice_duel": (8, P.ORANGE,
                  f'<rect x="-32" y="-10" width="34" height="34" rx="7" {WHITE_INK} transform="rotate(-12 -15 7)"/>'
                  f'<rect x="-2" y="-30" width="34" height="34" rx="7" {WHITE_INK} transform="rotate(10 15 -13)"/>'
                  + "".join(f'<circle cx="{x}" cy="{y}" r="3.6" fill="{INK}"/>'
                            for x, y in ((-23, -1), (-15, 7), (-7, 15), (7, -21), (23, -5), (7, -5), (23, -21)))),
    "tiny_farm": (10, P.LEAF,
                  f'<path d="M-32 20 Q0 8 32 20 L32 34 L-32 34 Z" fill="#8D5A34" stroke="{INK}" stroke-width="2.5"/>'
                  f'<path d="M0 16 L0 -6" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
                  f'<path d="M0 -4 Q-24 -8 -24 -28 Q-2 -26 0 -4 Z" fill="{P.LEAF[0]}" stroke="{INK}" stroke-width="2.5"/>'
                  f'<path d="M0 -8 Q22 -12 24 -32 Q2 -30 0 -8 Z" fill="{P.LEAF[0]}" stroke="{INK}" stroke-width="2.5"/>'),
    "number_grid": (11, P.CREAM,
                    f'<rect x="-30" y="-30" width="60" height="60" rx="6" fill="#FFFFFF" stroke="{INK}" stroke-width="2.5"/>'
                    f'<path d="M-10 -30 V30 M10 -30 V30 M-30 -10 H30 M-30 10 H30" stroke="{INK}" stroke-width="1.5"/>'
                    + "".join(f'<text x="{x}" y="{y + 6}" {TEXT} font-size="15" fill="{c}">{n}</text>'
                              for x, y, n, c in ((-20, -20, 5, P.RED), (0, 0, 3, P.SKY[2]), (20, 20, 8, P.RED),
                                                 (20, -20, 1, P.SKY[2]), (-20, 20, 9, P.SKY[2])))),
    "fish_pond": (12, P.SKY,
                  f'<path d="M-34 24 Q-17 16 0 24 T34 24" fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.8"/>'
                  f'<path d="M14 -4 L32 -18 L32 10 Z" fill="{P.ORANGE[1]}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>'
                  f'<ellipse cx="-4" cy="-4" rx="24" ry="16" fill="{P.ORANGE[1]}" stroke="{INK}" stroke-width="2.5"/>'
                  f'<circle cx="-16" cy="-8" r="3.5" fill="{INK}"/>'
                  f'<circle cx="-26" cy="-26" r="4" fill="none" stroke="#FFFFFF" stroke-width="2"/>'),
    "clock_time": (13, P.GOLD,
                   f'<circle r="30" {WHITE_INK}/>'
                   + "".join(f'<circle cx="{x}" cy="{y}" r="2.5" fill="{INK}"/>' for x, y in ((0, -23), (23, 0), (0, 23), (-23, 0)))
                   + f'<path d="M0 0 V-18 M0 0 L13 8" stroke="{P.RED}" stroke-width="4" stroke-linecap="round"/>'
                   f'<circle r="3.5" fill="{INK}"/>'),
    "letter_train": (14, P.PINK,
                     f'<rect x="-30" y="-8" width="48" height="28" rx="5" fill="{P.RED}" stroke="{INK}" stroke-width="2.5"/>'
                     f'<rect x="-4" y="-28" width="22" height="22" rx="4" {WHITE_INK}/>'
                     f'<rect x="-28" y="-20" width="10" height="14" fill="{INK}"/>'
                     f'<path d="M18 2 L32 14 L18 20 Z" fill="{P.GOLD[1]}" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>'
                     f'<text x="-10" y="14" {TEXT} font-size="18" fill="#FFFFFF">A</text>'
                     f'<circle cx="-18" cy="24" r="7" fill="{INK}"/><circle cx="8" cy="24" r="7" fill="{INK}"/>'),
    "balloon_pop": (15, P.SKY,
                    f'<path d="M-14 8 Q-10 24 0 36 M14 6 Q10 24 0 36 M0 -2 V36" fill="none" stroke="{INK}" stroke-width="1.5"/>'
                    f'<ellipse cx="-14" cy="-10" rx="13" ry="16" fill="{P.RED}" stroke="{INK}" stroke-width="2.5"/>'
                    f'<ellipse cx="14" cy="-12" rx="13" ry="16" fill="{P.GOLD[1]}" stroke="{INK}" stroke-width="2.5"/>'
                    f'<ellipse cx="0" cy="-20" rx="13" ry="16" fill="{P.PINK[1]}" stroke="{INK}" stroke-width="2.5"/>'
                    f'<ellipse cx="-5" cy="-27" rx="3" ry="5" fill="#FFFFFF" opacity="0.7"/>'),
    "star_maze": (17, P.PLUM,
                  f'<path d="M-30 -30 H30 V30 H-30 Z M-18 -30 V10 M-6 30 V-10 H18 M6 -18 H30 M18 2 V18 H-6" '
                  f'fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"/>'
                  f'<path d="M8 8 L11 15 L18 15 L12 19 L14 26 L8 22 L2 26 L4 19 L-2 15 L5 15 Z" '
                  f'fill="{P.GOLD[1]}" stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"/>'),
}
# Game 17 is shown at icon scale 1.07; its tile is drawn smaller so that it still fills the button.
ICON_SCALE = {17: 1.07}
BUTTON_SIZE = 128  # boton03, under every game icon


def pictures():
    """(relative output path, SVG text) of every picture of these families."""
    for name, (w, h, light, base, dark) in BUTTONS.items():
        yield f"atlas/{name}.svg", button(w, h, light, base, dark, pressed=False)
        yield f"atlas/{name}OFF.svg", button(w, h, light, base, dark, pressed=True)
    yield "Juego/rectangulo.svg", card_rect(520, 260, 44)
    yield "Juego/rectanguloPeque.svg", card_rect(460, 150, 36)
    for stem, (value, colour, emblem) in GAMES.items():
        size = round(BUTTON_SIZE / ICON_SCALE.get(value, 1.0))
        yield f"MasJuegos/{stem}.svg", game_icon(size, colour, emblem)


def main():
    out = pathlib.Path(sys.argv[1])
    for rel, text in pictures():
        path = out / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
