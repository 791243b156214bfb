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

from artkit import assets, localisation, menu_pictures, mockup, render, sheet, sounds, splash, ui_board, ui_buttons, ui_icons, ui_screens  # noqa: E402
from artkit.svg import Drawing  # noqa: E402

UI_FOLDER = render.RESOURCES / "ui"
SHEET = render.REPO / "out" / "art-overview.png"
README = pathlib.Path(__file__).resolve().parent / "README.md"
TABLE_BEGIN, TABLE_END = "<!-- assets:begin -->", "<!-- assets:end -->"


def make_ui():
    for item in assets.all_assets():
        drawing = Drawing(item.width, item.height)
        item.draw(drawing)
        render.write_png_pair(drawing, UI_FOLDER, item.name)
    write_asset_table()
    print(f"ui: {len(assets.all_assets())} images at 1x and 2x in {UI_FOLDER.relative_to(render.REPO)}")


def write_asset_table():
    """Keeps the style guide's asset table in step with the asset list."""
    lines, heading = [], None
    for item in assets.all_assets():
        if item.group != heading:
            heading = item.group
            lines += ["", f"### {heading}", "", "| File | Size | Use |", "|---|---|---|"]
        lines.append(f"| `ui/{item.name}.png` | {item.width} x {item.height} | {item.use} |")
    text = README.read_text(encoding="utf-8")
    start, end = text.index(TABLE_BEGIN) + len(TABLE_BEGIN), text.index(TABLE_END)
    README.write_text(text[:start] + "\n".join(lines) + "\n" + text[end:], encoding="utf-8")


def make_sheet():
    sheet.compose(assets.all_assets(), UI_FOLDER, SHEET)
    mockups = SHEET.parent
    mockup.game_screen(mockups / "art-mockup-game.png")
    mockup.win_screen(mockups / "art-mockup-win.png")
    mockup.menu_screen(mockups / "art-mockup-menu.png")
    print(f"sheet: {SHEET.relative_to(render.REPO)} and the mock-ups beside it")


def make_splash():
    splash.make()
    print("splash: Default.png and Default@2x.png")


def make_menu():
    print(f"menu: {menu_pictures.make_all()} pictures")


def make_sounds():
    print(f"sounds: {sounds.make_all()} effects in Resources/sounds")


def make_local():
    print(f"local: {localisation.make_all()} localisation tables")


PARTS = {
    "ui": make_ui,
    "splash": make_splash,
    "menu": make_menu,
    "sounds": make_sounds,
    "local": make_local,
    "sheet": make_sheet,
}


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
