"""Mock-ups of the game screen, the level-complete screen and the menu, built from the kit's @2x files.

They are not shipped: they check that the pieces fit together at the 320 x 480 design size, and show the
screens engineers one way to place them (the positions below are the ones README.md suggests).
"""

from .render import RESOURCES, run

UI = RESOURCES / "ui"
FONT = RESOURCES / "fonts" / "Nunito-ExtraBold.ttf"
SCALE = 2


def _picture(name):
    return UI / f"{name}@2x.png"


def _compose(layers, texts, target):
    """layers: (file, x, y[, width]) in points, top-left corners; texts: (text, x, y, size, colour) centred."""
    command = ["convert", "-size", f"{320 * SCALE}x{480 * SCALE}", "xc:none"]
    for layer in layers:
        file, x, y = layer[:3]
        command += ["(", str(file)]
        if len(layer) > 3:
            command += ["-resize", f"{layer[3] * SCALE}x"]
        command += [")", "-geometry", f"+{round(x * SCALE)}+{round(y * SCALE)}", "-composite"]
    command += ["-font", str(FONT), "-gravity", "center"]
    for content, x, y, size, colour in texts:
        offset_x, offset_y = round((x - 160) * SCALE), round((y - 240) * SCALE)
        command += ["-pointsize", str(size * SCALE), "-fill", colour,
                    "-annotate", f"{offset_x:+d}{offset_y:+d}", content]
    command += [str(target)]
    run(command)


def game_screen(target, word="SUN", pool="SXUAENTOLBIRKM"):
    layers = [(_picture("bg_game"), 0, 0), (_picture("topbar"), 0, 0)]
    layers += [(_picture("btn_back_normal"), 3, 5)]
    for i, (icon, size) in enumerate([("icon_level", 22), ("star_small", 20), ("coin_small", 20)]):
        x = 38 + i * 61
        layers += [(_picture("topbar_readout"), x, 8), (_picture(icon), x + 2, 10 + (22 - size) / 2)]
    layers += [(_picture("btn_store_normal"), 222, 5), (_picture("btn_leaderboard_normal"), 255, 5),
               (_picture("btn_sound_on_normal"), 288, 5)]
    texts = [("1", 73, 20, 13, "white"), ("0", 134, 20, 13, "white"), ("500", 195, 20, 13, "white")]
    board_x, board_y = 4, 48
    layers += [(_picture("picture_board"), board_x, board_y)]
    menu_pictures = [RESOURCES / "en" / f"MainMenuImage{n}.jpg" for n in (1, 2, 4, 3)]
    for i, picture in enumerate(menu_pictures):
        x = board_x + 8 + (i % 2) * 127
        y = board_y + 8 + (i // 2) * 127
        layers += [(picture, x, y, 120), (_picture("picture_frame"), x - 4, y - 4)]
        if i == 1 or i == 2:
            layers += [(_picture("sticker"), x, y), (_picture("sticker_coin"), x + 36, y + 83)]
            texts.append(("0", x + 68, y + 92, 14, "#5A2D0C"))
    layers += [(_picture("btn_hint_normal"), 270, 60), (_picture("btn_share_normal"), 270, 116),
               (_picture("btn_clear_normal"), 272, 260)]
    row_x, row_y = 4, 316
    layers += [(_picture("answer_row"), row_x, row_y)]
    for i in range(8):
        x = row_x + 6 + i * 38
        filled = i < len(word)
        layers += [(_picture("slot_filled" if filled else "slot_empty"), x, row_y + 4)]
        if filled:
            texts.append((word[i], x + 17, row_y + 4 + 18, 20, "#5A2D0C"))
    tray_x, tray_y = 2, 370
    layers += [(_picture("letter_tray"), tray_x, tray_y)]
    for j, letter in enumerate(pool):
        x = tray_x + 6 + (j % 7) * 44
        y = tray_y + 5 + (j // 7) * 48
        if letter in word[:1]:
            continue
        layers += [(_picture("tile_normal"), x, y)]
        texts.append((letter, x + 20, y + 20, 22, "#5A2D0C"))
    _compose(layers, texts, target)


def win_screen(target, stars=2):
    layers = [(_picture("bg_game"), 0, 0), (_picture("win_rays"), 10, 40), (_picture("ribbon_win"), 20, 40)]
    for i in range(3):
        x, y = 48 + i * 80, 140 - (12 if i == 1 else 0)
        layers += [(_picture("star_socket"), x, y), (_picture("star_lit" if i < stars else "star_unlit"), x, y)]
    for i, letter in enumerate("APPLE"):
        layers += [(_picture("slot_filled"), 75 + i * 36, 240)]
    layers += [(_picture("coin_big"), 60, 320), (_picture("star_small"), 200, 340)]
    texts = [("Well done!", 160, 64, 20, "white")]
    texts += [(letter, 92 + i * 36, 258, 20, "#5A2D0C") for i, letter in enumerate("APPLE")]
    texts += [("+15", 150, 352, 24, "#5A2D0C"), ("+400", 250, 352, 24, "#5A2D0C")]
    _compose(layers, texts, target)


def menu_screen(target, language="ru", play="ИГРАТЬ"):
    layers = [(_picture("bg_menu"), 0, 0), (_picture("logo"), 20, 30)]
    for n in range(1, 5):
        layers += [(RESOURCES / language / f"MainMenuImage{n}.jpg", 28 + ((n - 1) % 2) * 136, 110 + ((n - 1) // 2) * 136,
                    128)]
    layers += [(_picture("btn_play_normal"), 70, 400)]
    _compose(layers, [(play, 172, 428, 20, "white")], target)
