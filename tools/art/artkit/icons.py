"""Glyphs drawn in a 100 x 100 box: the white symbols on buttons and the small icons of the dialogs."""

from . import palette as P
from .svg import circle, group, path, polygon, rect, rounded_star_path, text, central_y

LINE = dict(fill="none", stroke_linecap="round", stroke_linejoin="round")


def place(glyph, cx, cy, size, **style):
    """Puts a 100-unit glyph centred on (cx, cy) at size points."""
    scale = size / 100
    return group([glyph], transform=f"translate({cx - size / 2:.2f},{cy - size / 2:.2f}) scale({scale:.4f})", **style)


def play(colour=P.WHITE):
    return path("M34,20 Q30,18 30,24 L30,76 Q30,82 35,79 L78,54 Q83,50 78,46 Z", fill=colour)


def back(colour=P.WHITE):
    return path("M60,22 L34,50 L60,78", stroke=colour, stroke_width=14, **LINE)


def speaker(colour=P.WHITE):
    return path("M18,38 L34,38 L54,20 L54,80 L34,62 L18,62 Z", fill=colour, stroke=colour, stroke_width=6,
                stroke_linejoin="round")


def sound_on(colour=P.WHITE):
    waves = path("M66,36 Q74,50 66,64 M76,26 Q90,50 76,74", stroke=colour, stroke_width=8, **LINE)
    return group([speaker(colour), waves])


def sound_off(colour=P.WHITE):
    cross = path("M66,38 L88,62 M88,38 L66,62", stroke=colour, stroke_width=9, **LINE)
    return group([speaker(colour), cross])


def bulb(colour=P.WHITE):
    glass = path("M50,12 C28,12 18,30 22,46 C25,58 36,62 36,72 L64,72 C64,62 75,58 78,46 C82,30 72,12 50,12 Z",
                 fill=colour)
    base = path("M38,78 L62,78 M41,88 L59,88", stroke=colour, stroke_width=7, **LINE)
    return group([glass, base])


def share(colour=P.WHITE):
    links = path("M30,50 L70,26 M30,50 L70,74", stroke=colour, stroke_width=8, **LINE)
    return group([links, circle(28, 50, 13, fill=colour), circle(72, 26, 13, fill=colour),
                  circle(72, 74, 13, fill=colour)])


def podium(colour=P.WHITE):
    steps = path("M14,86 L14,58 L36,58 L36,44 L64,44 L64,64 L86,64 L86,86 Z", fill=colour)
    star = path(rounded_star_path(50, 24, 16, 7), fill=colour)
    return group([steps, star])


def eraser(colour=P.WHITE):
    body = path("M34,24 L84,24 Q90,24 90,30 L90,70 Q90,76 84,76 L34,76 L12,50 Z", fill=colour)
    cross = path("M48,38 L72,62 M72,38 L48,62", stroke=P.BROWN, stroke_width=8, **LINE)
    return group([body, cross])


def close(colour=P.WHITE):
    return path("M28,28 L72,72 M72,28 L28,72", stroke=colour, stroke_width=16, **LINE)


def cart(colour=P.WHITE):
    basket = path("M10,22 L24,22 L34,64 L78,64 L88,34 L28,34", stroke=colour, stroke_width=9, **LINE)
    return group([basket, circle(40, 80, 8, fill=colour), circle(72, 80, 8, fill=colour)])


def gift(colour=P.WHITE):
    box = group([rect(18, 44, 64, 42, r=5, fill=colour), rect(12, 32, 76, 16, r=5, fill=colour)])
    ribbon = rect(45, 32, 10, 54, fill=P.CORAL, opacity=0.85)
    bow = path("M50,32 C40,12 22,20 34,32 M50,32 C60,12 78,20 66,32", stroke=colour, stroke_width=8, **LINE)
    return group([box, ribbon, bow])


def heart(colour=P.WHITE):
    return path("M50,86 C20,64 8,48 12,32 C16,16 38,12 50,30 C62,12 84,16 88,32 C92,48 80,64 50,86 Z",
                fill=colour)


def envelope(colour=P.WHITE):
    body = rect(12, 24, 76, 54, r=8, fill=colour)
    flap = path("M16,30 L50,56 L84,30", stroke=P.BLUE_DARK, stroke_width=7, **LINE)
    return group([body, flap])


def chat(colour=P.WHITE):
    bubble = path("M20,18 L80,18 Q90,18 90,28 L90,62 Q90,72 80,72 L46,72 L26,88 L30,72 L20,72 "
                  "Q10,72 10,62 L10,28 Q10,18 20,18 Z", fill=colour)
    dots = group([circle(32, 45, 6, fill=P.TEAL_DARK), circle(50, 45, 6, fill=P.TEAL_DARK),
                  circle(68, 45, 6, fill=P.TEAL_DARK)])
    return group([bubble, dots])


def bird(colour=P.WHITE):
    body = path("M14,66 C30,78 62,78 76,54 C82,44 82,36 82,32 L92,24 L80,26 C74,18 60,18 56,30 "
                "C54,36 56,40 56,40 C42,40 28,32 20,22 C16,32 20,42 26,46 C22,46 20,46 18,44 "
                "C18,52 24,58 32,60 C28,62 22,64 14,66 Z", fill=colour)
    return body


def friends(colour=P.WHITE):
    back_person = group([circle(66, 32, 13, fill=colour, opacity=0.8),
                         path("M44,78 C44,58 54,50 66,50 C78,50 88,58 88,78 Z", fill=colour, opacity=0.8)])
    front_person = group([circle(38, 38, 15, fill=colour),
                          path("M12,86 C12,64 24,56 38,56 C52,56 64,64 64,86 Z", fill=colour)])
    return group([back_person, front_person])


def letter_tile(letter, face=P.CREAM, ink=P.BROWN):
    """A tiny letter tile, for the reveal-a-letter hint."""
    tile = group([rect(14, 18, 72, 72, r=14, fill=P.ORANGE_DARK), rect(14, 12, 72, 70, r=14, fill=face)])
    return group([tile, text(50, central_y(47, 50), letter, 50, ink)])


def remove_letters(colour=P.WHITE):
    """Two small tiles, one swept away: the take-out-wrong-letters hint."""
    kept = group([rect(8, 34, 44, 44, r=9, fill=P.CREAM), text(30, central_y(56, 30), "A", 30, P.BROWN)])
    gone = group([rect(50, 18, 40, 40, r=9, fill=colour, opacity=0.55),
                  path("M58,26 L82,50 M82,26 L58,50", stroke=P.RED, stroke_width=8, **LINE)])
    return group([gone, kept])


def sparkle(colour=P.WHITE):
    return path("M50,4 Q56,44 96,50 Q56,56 50,96 Q44,56 4,50 Q44,44 50,4 Z", fill=colour)
