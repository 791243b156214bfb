"""Shapes that several assets share: the pressable body, coins, stars, tiles and panels."""

from . import palette as P
from .palette import darker, lighter
from .svg import circle, group, path, rect, rounded_star_path

LIP = 4  # points of darker edge under a pressable piece; a pressed piece sinks 3 of them


def pressable(d, x, y, w, h, r, colour, edge, pressed=False, outline=None):
    """A piece that looks like it can be pushed: a dark lip below a glossy face.

    Normal and pressed images have the same size, so a menu item can swap them in place.
    """
    sink = LIP - 1 if pressed else 0
    face_h = h - LIP
    face = darker(colour, 0.08) if pressed else colour
    fill = d.linear([(0, lighter(face, 0.32)), (0.5, face), (1, darker(face, 0.05))])
    gloss = d.linear([(0, P.WHITE, 0.6 if not pressed else 0.35), (1, P.WHITE, 0)])
    d.add(rect(x, y + LIP, w, face_h, r, fill=edge))
    d.add(rect(x, y + sink, w, face_h, r, fill=fill, stroke=outline or darker(edge, 0.1), stroke_width=1))
    d.add(rect(x + 3, y + sink + 2, w - 6, face_h * 0.46, max(r - 2, 1), fill=gloss))
    return y + sink + face_h / 2  # the face's centre line, where symbols and titles go


def coin(d, cx, cy, radius):
    """A gold coin with a rim, a pressed star and a glint."""
    body = d.radial([(0, lighter(P.GOLD, 0.45)), (0.7, P.GOLD), (1, P.GOLD_DARK)], cx=0.4, cy=0.35, r=0.7)
    parts = [
        circle(cx, cy + radius * 0.08, radius, fill=P.GOLD_EDGE),
        circle(cx, cy, radius * 0.96, fill=body, stroke=P.GOLD_EDGE, stroke_width=max(radius * 0.08, 0.6)),
        circle(cx, cy, radius * 0.7, fill="none", stroke=P.GOLD_DARK, stroke_width=max(radius * 0.07, 0.5),
               opacity=0.7),
        path(rounded_star_path(cx, cy, radius * 0.5, radius * 0.23), fill=P.GOLD_DARK, opacity=0.75),
        path(f"M{cx - radius * 0.55:.2f},{cy - radius * 0.2:.2f} "
             f"Q{cx - radius * 0.5:.2f},{cy - radius * 0.6:.2f} {cx - radius * 0.1:.2f},{cy - radius * 0.68:.2f}",
             fill="none", stroke=P.WHITE, stroke_width=max(radius * 0.12, 0.8), stroke_linecap="round",
             opacity=0.8),
    ]
    d.add(group(parts))


def star_shape(d, cx, cy, outer, lit=True):
    """A chubby five-pointed star, gold when lit and grey when not."""
    inner = outer * 0.5
    face, edge = (P.GOLD, P.GOLD_EDGE) if lit else (P.GREY, P.GREY_DARK)
    fill = d.linear([(0, lighter(face, 0.4)), (0.55, face), (1, darker(face, 0.12))])
    gloss = d.linear([(0, P.WHITE, 0.7), (1, P.WHITE, 0)])
    outline = max(outer * 0.07, 0.8)
    d.add(path(rounded_star_path(cx, cy + outer * 0.06, outer, inner), fill=edge))
    d.add(path(rounded_star_path(cx, cy, outer, inner), fill=fill, stroke=edge, stroke_width=outline,
               stroke_linejoin="round"))
    d.add(path(rounded_star_path(cx, cy - outer * 0.08, outer * 0.62, inner * 0.6), fill=gloss))


def letter_face(d, x, y, w, h, face, edge, pressed=False):
    """The square, lifted look of a letter piece (pool tile, filled slot)."""
    return pressable(d, x, y, w, h, min(w, h) * 0.2, face, edge, pressed, outline=edge)


def well(d, x, y, w, h, r):
    """A hollow pressed into the board: where a piece is missing."""
    inner = d.linear([(0, P.BROWN, 0.38), (1, P.BROWN, 0.18)])
    d.add(rect(x, y, w, h, r, fill=inner))
    d.add(rect(x + 0.5, y + h * 0.55, w - 1, h * 0.45 - 0.5, r, fill=P.WHITE, opacity=0.18))
    d.add(rect(x, y, w, h, r, fill="none", stroke=P.BROWN, stroke_width=1, opacity=0.35))


def panel(d, x, y, w, h, r=18, face=P.CREAM, border=P.WHITE, edge=P.ORANGE_DARK):
    """A dialog card: a white border, a warm face and a soft shadow under it."""
    shadow = d.shadow(dy=3, blur=3, opacity=0.35)
    fill = d.linear([(0, lighter(face, 0.5)), (1, face)])
    d.add(group([rect(x, y, w, h, r, fill=edge)], filter=shadow))
    d.add(rect(x, y, w, h - 4, r, fill=border))
    d.add(rect(x + 5, y + 5, w - 10, h - 14, r - 5, fill=fill))
    d.add(rect(x + 5, y + 5, w - 10, h - 14, r - 5, fill="none", stroke=edge, stroke_width=1, opacity=0.35))
