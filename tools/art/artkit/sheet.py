"""The overview sheet: every UI asset at 2x on a checked background, grouped and labelled."""

import pathlib

from .render import run

BACKGROUND = "#EDE3D3"


def compose(assets, ui_folder, target, columns_px=1400):
    """Lays the @2x files out in rows under a heading per group; writes one PNG to target."""
    rows = []  # (group, [asset names])
    for item in assets:
        if not rows or rows[-1][0] != item.group:
            rows.append((item.group, []))
        rows[-1][1].append(item)
    pieces = []
    for group_name, items in rows:
        pieces.append(["(", "-size", f"{columns_px}x36", "xc:" + BACKGROUND, "-font", _font(), "-pointsize", "24",
                       "-fill", "#5A2D0C", "-annotate", "+10+28", group_name, ")"])
        line, width = [], 0
        for item in items:
            picture = ui_folder / f"{item.name}@2x.png"
            tile_width = max(item.width * 2, 150) + 16
            if line and width + tile_width > columns_px:
                pieces.append(_row(line, columns_px))
                line, width = [], 0
            line.append((picture, item.name, tile_width, item.height * 2))
            width += tile_width
        if line:
            pieces.append(_row(line, columns_px))
    command = ["convert"]
    for piece in pieces:
        command += piece
    command += ["-background", BACKGROUND, "-append", str(target)]
    target.parent.mkdir(parents=True, exist_ok=True)
    run(command)


def _row(line, columns_px):
    row_height = max(height for _, _, _, height in line) + 30
    command = ["("]
    for picture, name, tile_width, height in line:
        command += ["(", str(picture), "-background", "none", "-gravity", "center", "-extent",
                    f"{tile_width}x{height + 8}", "-background", BACKGROUND, "-flatten",
                    "-gravity", "south", "-splice", "0x22", "-font", _font(), "-pointsize", "13",
                    "-fill", "#5A2D0C", "-annotate", "+0+4", name, ")"]
    command += ["-background", BACKGROUND, "-gravity", "north", "+append", "-gravity", "west", "-extent",
                f"{columns_px}x{row_height}", ")"]
    return command


def _font():
    return str(pathlib.Path(__file__).resolve().parents[3] / "Resources" / "fonts" / "Nunito-ExtraBold.ttf")
