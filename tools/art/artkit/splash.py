"""The splash pictures "Default.png" (320 x 480) and "Default@2x.png" (640 x 960)."""

from . import illustrations
from . import palette as P
from .palette import lighter
from .render import RESOURCES, write_png_pair
from .svg import Collector, Drawing, group, rect, sunburst
from .ui_screens import logo
from .icons import place, sparkle

WIDTH, HEIGHT = 320, 480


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
    _picture_grid(d, WIDTH / 2, 190, 92, 12)
    d.add(group([logo_layer(d)], filter=d.shadow(dy=3, blur=2, opacity=0.35)))
    for x, y, size in [(44, 86, 18), (282, 118, 14), (36, 318, 12), (286, 300, 20), (160, 420, 10)]:
        d.add(place(sparkle(), x, y, size, opacity=0.9))


def logo_layer(d):
    layer = Collector(d)
    logo(layer, WIDTH / 2, 350, 34)
    return "".join(layer.parts)


def make():
    drawing = Drawing(WIDTH, HEIGHT)
    draw(drawing)
    # The engine asks for these two names itself; they sit at the resource root.
    write_png_pair(drawing, RESOURCES, "Default")
