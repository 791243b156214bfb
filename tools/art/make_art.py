#!/usr/bin/env python3
"""Makes Lexiview's art kit: UI images, splash, menu pictures, sounds and localisation tables.

    tools/art/make_art.py                 everything
    tools/art/make_art.py ui sheet        only the named parts (ui, splash, menu, sounds, local, sheet)

Everything it writes goes under Resources/ (the overview sheet to out/art-overview.png); running it again
gives the same files.
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from artkit import assets, menu_pictures, render, sheet, sounds, splash, ui_board, ui_buttons, ui_icons, ui_screens  # noqa: E402
from artkit.svg import Drawing  # noqa: E402

UI_FOLDER = render.RESOURCES / "ui"
SHEET = render.REPO / "out" / "art-overview.png"


def make_ui():
    for item in assets.all_assets():
        drawing = Drawing(item.width, item.height)
        item.draw(drawing)
        render.write_png_pair(drawing, UI_FOLDER, item.name)
    print(f"ui: {len(assets.all_assets())} images at 1x and 2x in {UI_FOLDER.relative_to(render.REPO)}")


def make_sheet():
    sheet.compose(assets.all_assets(), UI_FOLDER, SHEET)
    print(f"sheet: {SHEET.relative_to(render.REPO)}")


def make_splash():
    splash.make()
    print("splash: Default.png and Default@2x.png")


def make_menu():
    print(f"menu: {menu_pictures.make_all()} pictures")


def make_sounds():
    print(f"sounds: {sounds.make_all()} effects in Resources/sounds")


PARTS = {"ui": make_ui, "splash": make_splash, "menu": make_menu, "sounds": make_sounds, "sheet": make_sheet}


def main(names):
    render.check_tools()
    for module in (ui_screens, ui_board, ui_buttons, ui_icons):
        module.register()
    unknown = [name for name in names if name not in PARTS]
    if unknown:
        sys.exit(f"make_art: unknown part {', '.join(unknown)}; parts are {', '.join(PARTS)}")
    for name in names or PARTS:
        PARTS[name]()


if __name__ == "__main__":
    main(sys.argv[1:])
