"""Coins, stars, dialog icons, particle textures and the loading spinner."""

import math

from . import icons
from . import palette as P
from .assets import add
from .palette import lighter
from .pieces import coin, star_shape
from .svg import circle, group, path, rect, rounded_star_path


def _coin(size):
    return lambda d: coin(d, size / 2, size / 2 - size * 0.04, size / 2 - 1)


def _coin_pack(count):
    """A pile of count coins for a store pack: more coins for a bigger pack, the pile centred in the
    picture so that no coin is cut off at its edge and a small pile does not sit on the row's edge."""

    def draw(d):
        radius = 11
        places = [(28, 34), (18, 36), (38, 36), (23, 26), (33, 26), (28, 18), (12, 28), (44, 28), (28, 10)]
        stacks = {1: 1, 2: 3, 3: 5, 4: 7, 5: 9}[count]
        pile = places[:stacks]
        lift = 24 - (min(y for _, y in pile) + max(y for _, y in pile)) / 2
        for x, y in sorted(pile, key=lambda p: p[1]):
            coin(d, x, y + lift, radius)

    return draw


def _star(size, lit):
    return lambda d: star_shape(d, size / 2, size / 2 + size * 0.02, size * 0.46, lit)


def _star_socket(d):
    """A pressed-in star shape that an unearned (black-tinted) star sits in."""
    size = 64
    d.add(path(rounded_star_path(size / 2, size / 2 + 2, size * 0.48, size * 0.24), fill=P.BROWN, opacity=0.35))
    d.add(path(rounded_star_path(size / 2, size / 2 + 3, size * 0.44, size * 0.22), fill=P.WHITE, opacity=0.15))


def _icon(glyph, size, backing=None):
    def draw(d):
        if backing:
            d.add(circle(size / 2, size / 2, size / 2 - 1, fill=backing))
        d.add(icons.place(glyph, size / 2, size / 2, size * (0.66 if backing else 0.96)))

    return draw


def _sparkle(d):
    glow = d.radial([(0, P.WHITE, 0.9), (0.35, P.WHITE, 0.35), (1, P.WHITE, 0)])
    d.add(circle(16, 16, 16, fill=glow))
    d.add(icons.place(icons.sparkle(), 16, 16, 30))


def _confetti(d):
    d.add(rect(1, 1, 8, 12, 2, fill=P.WHITE))
    d.add(rect(1, 1, 4, 12, 2, fill="#E8E8E8"))


def _soft_dot(d):
    d.add(circle(8, 8, 8, fill=d.radial([(0, P.WHITE, 1), (0.5, P.WHITE, 0.6), (1, P.WHITE, 0)])))


def _spinner(d):
    """Eight dots fading round a ring; the layout turns it to animate."""
    dots = []
    for i in range(8):
        angle = math.radians(-90 + i * 45)
        x, y = 24 + 16 * math.cos(angle), 24 + 16 * math.sin(angle)
        dots.append(circle(x, y, 3 + i * 0.35, fill=P.ORANGE, opacity=0.25 + i * 0.1))
    d.add(group(dots))


def register():
    group_name = "Coins and stars"
    for name, size, use in [
        ("coin_small", 20, "coin beside a price or in the top bar's coin readout"),
        ("coin", 32, "coin in dialogs"),
        ("coin_big", 64, "coin for the bonus and the level-complete gains"),
    ]:
        add(name, size, size, _coin(size), use, group_name)
    for count in range(1, 6):
        add(f"coins_pack{count}", 56, 48, _coin_pack(count), f"coin store: picture of pack {count} (tag {999 + count})",
            group_name)
    add("star_lit", 64, 64, _star(64, True), "level-complete star (tinted white when earned, black when not)",
        group_name)
    add("star_unlit", 64, 64, _star(64, False), "grey star for a star not earned", group_name)
    add("star_socket", 64, 64, _star_socket, "hollow behind each level-complete star", group_name)
    add("star_small", 20, 20, _star(20, True), "score icon in the top bar", group_name)

    group_name = "Dialog icons"
    add("icon_remove_letters", 48, 48, _icon(icons.remove_letters(), 48, P.PURPLE),
        "hint dialog: take the wrong letters out (hint tag 0)", group_name)
    add("icon_open_letter", 48, 48, _icon(icons.letter_tile("A"), 48, P.PURPLE),
        "hint dialog: reveal one letter (hint tag 1)", group_name)
    add("icon_hint", 48, 48, _icon(icons.bulb(), 48, P.PURPLE), "hint dialog title icon", group_name)
    add("icon_gift", 48, 48, _icon(icons.gift(), 48, P.GREEN), "free coins (offer wall)", group_name)
    add("icon_heart", 48, 48, _icon(icons.heart(P.CORAL), 48, lighter(P.CORAL, 0.7)), "rate-us dialog", group_name)
    add("icon_share", 48, 48, _icon(icons.share(), 48, P.BLUE), "share dialog title icon", group_name)

    group_name = "Effects"
    add("particle_sparkle", 32, 32, _sparkle, "white sparkle for the star emitters (tint in the emitter)",
        group_name)
    add("particle_confetti", 10, 14, _confetti, "white confetti piece (the emitter colours and spins it)",
        group_name)
    add("particle_dot", 16, 16, _soft_dot, "soft round particle", group_name)
    add("spinner", 48, 48, _spinner, "downloader: loading spinner (turn it by 45 degree steps)", group_name)
