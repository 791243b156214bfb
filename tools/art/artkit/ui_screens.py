"""Backgrounds, dialog panels, ribbons and the Lexiview logo."""

import random

from . import palette as P
from .assets import add
from .palette import darker, lighter
from .pieces import panel, pressable
from .svg import Collector, group, path, rect, sunburst, text, central_y

WIDTH, HEIGHT = 320, 480
LOGO_COLOURS = [P.ORANGE, P.GREEN, P.BLUE, P.PURPLE, P.CORAL, P.GOLD, P.TEAL, P.ORANGE]
LOGO_EDGES = [P.ORANGE_DARK, P.GREEN_DARK, P.BLUE_DARK, P.PURPLE_DARK, P.CORAL_DARK, P.GOLD_EDGE, P.TEAL_DARK,
              P.ORANGE_DARK]


def logo(d, cx, cy, tile, first=0, count=8):
    """The game's name spelled on tilted letter tiles, as the player builds words; `first` and `count`
    pick a part of it (one row of a name set on two)."""
    letters = "LEXIVIEW"[first:first + count]
    gap = tile * 0.08
    total = len(letters) * tile + (len(letters) - 1) * gap
    x = cx - total / 2
    tilts = [-7, 4, -3, 6, -5, 3, -6, 5]
    lifts = [0.0, -0.08, 0.04, -0.05, 0.06, -0.04, 0.03, -0.07]
    for i, letter in enumerate(letters, start=first):
        piece = _logo_tile(letter, tile, LOGO_COLOURS[i], LOGO_EDGES[i])
        top = cy - tile / 2 + lifts[i] * tile
        d.add(group([piece(d)], transform=f"translate({x:.2f},{top:.2f}) rotate({tilts[i]} {tile / 2} {tile / 2})"))
        x += tile + gap


def _logo_tile(letter, size, colour, edge):
    def build(d):
        inner = Collector(d)
        centre = pressable(inner, 0, 0, size, size * 1.08, size * 0.2, colour, edge)
        ink = d.shadow(dy=size * 0.04, blur=0.2, opacity=0.35, colour=darker(edge, 0.3))
        inner.add(text(size / 2, central_y(centre, size * 0.62), letter, size * 0.62, P.WHITE, filter=ink,
                       stroke=P.WHITE, stroke_width=f"{size * 0.045:.2f}", stroke_linejoin="round"))
        return "".join(inner.parts)

    return build


def _scattered_tiles(d, count, seed, opacity):
    """Faint letter tiles drifting over a background, far from the centre of attention."""
    rng = random.Random(seed)
    letters = "AБCDЁEFGЖHIЙJKLMNOПQRSTUVWXYZÉÜÇ"
    pieces = []
    for _ in range(count):
        x, y = rng.uniform(-10, WIDTH), rng.uniform(-10, HEIGHT)
        size = rng.uniform(18, 34)
        turn = rng.uniform(-30, 30)
        letter = rng.choice(letters)
        pieces.append(group([
            rect(0, 0, size, size, size * 0.22, fill=P.WHITE),
            text(size / 2, central_y(size / 2, size * 0.6), letter, size * 0.6, P.ORANGE),
        ], transform=f"translate({x:.1f},{y:.1f}) rotate({turn:.1f} {size / 2:.1f} {size / 2:.1f})"))
    d.add(group(pieces, opacity=opacity))


def _bg_menu(d):
    d.add(rect(0, 0, WIDTH, HEIGHT, 0, fill=d.radial([(0, P.SUN), (0.6, P.ORANGE), (1, P.ORANGE_DARK)],
                                                       cx=0.5, cy=0.3, r=0.8)))
    d.add(sunburst(WIDTH / 2, HEIGHT * 0.3, 520, 18, P.WHITE, opacity=0.12))
    _scattered_tiles(d, 26, seed=7, opacity=0.22)
    d.add(rect(0, 0, WIDTH, HEIGHT, 0, fill=d.radial([(0.6, "#000000", 0), (1, "#7A3300", 0.35)], r=0.75)))


def _bg_game(d):
    d.add(rect(0, 0, WIDTH, HEIGHT, 0, fill=d.linear([(0, "#FFF1D6"), (0.55, P.PEACH), (1, "#FFC27A")])))
    stripes = "".join(rect(-400 + i * 28, -100, 12, 900, fill=P.WHITE, opacity=0.16) for i in range(0, 40))
    d.add(group([stripes], transform=f"rotate(30 {WIDTH / 2} {HEIGHT / 2})"))
    _scattered_tiles(d, 14, seed=11, opacity=0.1)


def _panel(width, height):
    return lambda d: panel(d, 2, 1, width - 4, height - 3)


def _ribbon(width, height, colour, edge):
    """A title ribbon with folded tails; the title goes on the middle band."""

    def draw(d):
        tail = height * 0.32
        band_top, band_bottom = height * 0.08, height * 0.78
        for side in (1, -1):
            x0 = 0 if side == 1 else width
            x1 = x0 + side * tail * 1.6
            d.add(path(f"M{x0},{band_top + height * 0.14} L{x1},{band_top + height * 0.14} "
                       f"L{x1},{height} L{x0 + side * tail * 0.8},{height * 0.82} L{x0},{height} Z",
                       fill=edge))
        d.add(rect(tail, band_top, width - 2 * tail, band_bottom - band_top, 6,
                   fill=d.linear([(0, lighter(colour, 0.3)), (1, colour)])))
        d.add(path(f"M{tail},{band_bottom} L{tail * 1.6},{height * 0.92} L{tail * 1.6},{band_bottom} Z "
                   f"M{width - tail},{band_bottom} L{width - tail * 1.6},{height * 0.92} "
                   f"L{width - tail * 1.6},{band_bottom} Z", fill=darker(edge, 0.2)))
        d.add(rect(tail + 4, band_top + 3, width - 2 * tail - 8, (band_bottom - band_top) * 0.38, 4,
                   fill=P.WHITE, opacity=0.3))

    return draw


def _win_rays(d):
    size = 300
    fading = d.radial([(0, P.SUN, 0.9), (0.6, P.SUN, 0.45), (1, P.SUN, 0)])
    d.add(sunburst(size / 2, size / 2, size / 2, 16, fading))
    d.add(rect(0, 0, size, size, 0, fill=d.radial([(0, P.WHITE, 0.8), (0.35, P.WHITE, 0.2), (0.6, P.WHITE, 0)])))


def register():
    group_name = "Screens"
    add("bg_menu", WIDTH, HEIGHT, _bg_menu, "main menu background (full screen)", group_name)
    add("bg_game", WIDTH, HEIGHT, _bg_game, "game screen and level-complete background (full screen)", group_name)
    add("logo", 280, 60, lambda d: logo(d, 140, 30, 31), "the Lexiview wordmark (main menu)", group_name)
    add("win_rays", 300, 300, _win_rays, "level-complete: glow behind the stars (turn it slowly)", group_name)

    group_name = "Dialogs"
    add("dialog_panel_large", 290, 420, _panel(290, 420), "coin store panel (title, five packs, free coins)",
        group_name)
    add("dialog_panel", 280, 320, _panel(280, 320), "hint dialog and share dialog panel", group_name)
    add("dialog_panel_small", 260, 190, _panel(260, 190), "rate-us dialog and downloader panel", group_name)
    add("ribbon_title", 240, 50, _ribbon(240, 50, P.CORAL, P.CORAL_DARK),
        "title ribbon across the top edge of a panel; title 18 pt WHITE at y = 21", group_name)
    add("ribbon_win", 280, 56, _ribbon(280, 56, P.GREEN, P.GREEN_DARK),
        "level-complete title ribbon; title 20 pt WHITE at y = 24", group_name)
    add("pack_row", 250, 56, lambda d: panel(d, 0, 0, 250, 56, r=12, face=P.WHITE, border=P.PEACH,
                                             edge=P.ORANGE),
        "coin store: card behind one pack (picture, name, description, buy button)", group_name)
