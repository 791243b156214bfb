"""Four friendly pictures drawn in a 100 x 100 box: a sun, an apple, a fish and a house.

The main menu and the splash show them as a sample of the puzzle: pictures with a word each.
"""

from . import palette as P
from .palette import darker, lighter
from .svg import circle, ellipse, group, path, polygon, rect, sunburst

OUTLINE = dict(stroke=P.BROWN, stroke_width=2.2, stroke_linejoin="round")


def sun(d):
    face = d.radial([(0, lighter(P.GOLD, 0.5)), (1, P.GOLD)], cx=0.4, cy=0.4)
    return group([
        sunburst(50, 50, 46, 12, P.SUN),
        circle(50, 50, 26, fill=face, **OUTLINE),
        circle(41, 46, 3, fill=P.BROWN), circle(59, 46, 3, fill=P.BROWN),
        path("M40,57 Q50,66 60,57", fill="none", stroke=P.BROWN, stroke_width=2.6, stroke_linecap="round"),
        circle(36, 55, 4, fill=P.CORAL, opacity=0.5), circle(64, 55, 4, fill=P.CORAL, opacity=0.5),
    ])


def apple(d):
    skin = d.radial([(0, lighter(P.RED, 0.45)), (0.7, P.RED), (1, darker(P.RED, 0.2))], cx=0.35, cy=0.35)
    return group([
        path("M50,30 C38,20 16,24 16,48 C16,72 34,90 50,84 C66,90 84,72 84,48 C84,24 62,20 50,30 Z",
             fill=skin, **OUTLINE),
        path("M50,30 Q50,18 56,10", fill="none", stroke=P.BROWN, stroke_width=3.5, stroke_linecap="round"),
        path("M53,22 C60,10 74,10 78,16 C70,24 60,26 53,22 Z", fill=P.GREEN, stroke=P.GREEN_DARK, stroke_width=1.8),
        ellipse(32, 44, 5, 9, fill=P.WHITE, opacity=0.55, transform="rotate(20 32 44)"),
    ])


def fish(d):
    body = d.linear([(0, lighter(P.ORANGE, 0.3)), (1, P.ORANGE_DARK)])
    return group([
        path("M70,50 L92,32 L90,68 Z", fill=P.CORAL, **OUTLINE),
        path("M12,50 C22,26 58,22 74,50 C58,78 22,74 12,50 Z", fill=body, **OUTLINE),
        path("M38,30 Q46,18 56,30", fill=P.CORAL, **OUTLINE),
        path("M44,40 Q50,50 44,60 M54,38 Q60,50 54,62", fill="none", stroke=P.WHITE, stroke_width=2.2,
             stroke_linecap="round", opacity=0.7),
        circle(26, 46, 5, fill=P.WHITE, stroke=P.BROWN, stroke_width=1.5), circle(27, 46, 2.4, fill=P.BROWN),
        circle(80, 22, 4, fill="none", stroke=P.WHITE, stroke_width=1.8, opacity=0.8),
        circle(88, 12, 2.5, fill="none", stroke=P.WHITE, stroke_width=1.5, opacity=0.8),
    ])


def house(d):
    wall = d.linear([(0, P.CREAM), (1, P.PEACH)])
    return group([
        rect(22, 46, 56, 40, 3, fill=wall, **OUTLINE),
        polygon([(14, 50), (50, 18), (86, 50)], fill=P.CORAL, **OUTLINE),
        rect(62, 20, 9, 18, 1, fill=P.BROWN_SOFT, **OUTLINE),
        rect(43, 60, 14, 26, 2, fill=P.BROWN_SOFT, **OUTLINE),
        circle(54, 74, 1.5, fill=P.GOLD),
        rect(28, 54, 11, 11, 2, fill=P.BLUE, **OUTLINE), rect(61, 54, 11, 11, 2, fill=P.BLUE, **OUTLINE),
        path("M10,88 L90,88", stroke=P.GREEN_DARK, stroke_width=4, stroke_linecap="round"),
    ])


# Each picture with the colour of the card it sits on.
PICTURES = [("sun", sun, P.TEAL), ("apple", apple, "#A8E06A"), ("fish", fish, P.BLUE), ("house", house, "#FFB870")]


def place(fragment, x, y, size):
    return group([fragment], transform=f"translate({x:.2f},{y:.2f}) scale({size / 100:.4f})")
