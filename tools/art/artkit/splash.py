"""The splash pictures "Default.png" (320 x 480) and "Default@2x.png" (640 x 960)."""

import sys

from . import illustrations
from . import palette as P
from .palette import lighter
from .render import RESOURCES, write_png_pair
from .svg import Collector, Drawing, group, rect, sunburst
from .ui_screens import logo
from .icons import place, sparkle

WIDTH, HEIGHT = 320, 480
# What every phone shows of the picture, from 4:3 (exact fit) to 9:21 (no border, sides cut off): the
# middle 206 points of the width and 448 of the height. The logo and the pictures stay inside it.
SAFE_LEFT, SAFE_RIGHT = 57, 263
SAFE_TOP, SAFE_BOTTOM = 16, 464
LOGO_TILE = 40
LOGO_ROWS = 2  # "LEXI" over "VIEW"
LOGO_PER_ROW = 4


def _picture_grid(d, cx, cy, card, gap):
    """The four pictures of a puzzle on white cards, tilted a little like photos on a table."""
    tilts = [-6, 4, 5, -4]
    for i, (_, draw_picture, colour) in enumerate(illustrations.PICTURES):
        column, row = i % 2, i // 2
        x = cx + (column - 1) * (card + gap) + gap / 2
        y = cy + (row - 1) * (card + gap) + gap / 2
        sky = d.radial([(0, lighter(colour, 0.45)), (1, colour)])
        inner = card - 10
        parts = [
            rect(0, 0, card, card, 8, fill=P.WHITE),
            rect(5, 5, inner, inner, 5, fill=sky),
            illustrations.place(draw_picture(d), 5 + inner * 0.08, 5 + inner * 0.08, inner * 0.84),
        ]
        d.add(group(parts, transform=f"translate({x:.2f},{y:.2f}) rotate({tilts[i]} {card / 2} {card / 2})",
                    filter=d.shadow(dy=3, blur=3, opacity=0.35)))


def draw(d):
    d.add(rect(0, 0, WIDTH, HEIGHT, 0, fill=d.radial([(0, P.SUN), (0.55, P.ORANGE), (1, P.ORANGE_DARK)],
                                                       cx=0.5, cy=0.42, r=0.85)))
    d.add(sunburst(WIDTH / 2, HEIGHT * 0.42, 560, 20, P.WHITE, opacity=0.13))
    _picture_grid(d, WIDTH / 2, 170, 80, 10)
    d.add(group([logo_layer(d)], filter=d.shadow(dy=3, blur=2, opacity=0.35)))
    for x, y, size in [(72, 70, 16), (250, 96, 12), (70, 296, 12), (252, 284, 18), (160, 432, 10)]:
        d.add(place(sparkle(), x, y, size, opacity=0.9))


def logo_layer(d):
    """The name on two rows of tiles, so that it fits the narrowest phone's width."""
    layer = Collector(d)
    widest = LOGO_PER_ROW * LOGO_TILE * 1.08 + LOGO_TILE * 0.25  # the gaps and the tilted corners
    if widest > SAFE_RIGHT - SAFE_LEFT:
        sys.exit(f"splash: the logo is {widest:.0f} points wide, the safe width {SAFE_RIGHT - SAFE_LEFT}")
    for row in range(LOGO_ROWS):
        logo(layer, WIDTH / 2, 322 + row * LOGO_TILE * 1.2, LOGO_TILE, row * LOGO_PER_ROW, LOGO_PER_ROW)
    return "".join(layer.parts)


def make():
    drawing = Drawing(WIDTH, HEIGHT)
    draw(drawing)
    # The engine asks for these two names itself; they sit at the resource root.
    write_png_pair(drawing, RESOURCES, "Default")
