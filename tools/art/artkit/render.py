"""Turns drawings into the shipped files: PNG at 1x and 2x, JPEG, and the shell tools that do it."""

import os
import atexit
import pathlib
import shutil
import subprocess
import sys
import tempfile

REPO = pathlib.Path(__file__).resolve().parents[3]
RESOURCES = REPO / "Resources"
FONTS = RESOURCES / "fonts"

TOOLS = {
    "rsvg-convert": "librsvg2-bin",
    "convert": "imagemagick",
    "sox": "sox (with libsox-fmt-mp3)",
}

_work = pathlib.Path(tempfile.mkdtemp(prefix="lexiview-art-"))
atexit.register(shutil.rmtree, _work, ignore_errors=True)


def check_tools():
    """Stops with one clear line when a tool the generator needs is missing."""
    missing = [f"{tool} ({package})" for tool, package in TOOLS.items() if shutil.which(tool) is None]
    if missing:
        sys.exit("make_art: missing " + ", ".join(missing) + "; run scripts/install-deps.sh")


def _font_environment():
    """Makes rsvg find the shipped font first, so the art uses the same letters as the game."""
    conf = _work / "fonts.conf"
    if not conf.exists():
        conf.write_text(
            '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
            f"<dir>{FONTS}</dir><cachedir>{_work / 'fontcache'}</cachedir>"
            '<include ignore_missing="yes">/etc/fonts/fonts.conf</include></fontconfig>'
        )
    return dict(os.environ, FONTCONFIG_FILE=str(conf))


def run(command, **kwargs):
    subprocess.run(command, check=True, env=_font_environment(), **kwargs)


def svg_to_png(drawing, target, scale):
    """Renders a drawing at scale pixels per point into target."""
    source = _work / (target.name + ".svg")
    source.write_text(drawing.to_svg(), encoding="utf-8")
    target.parent.mkdir(parents=True, exist_ok=True)
    width, height = round(drawing.width * scale), round(drawing.height * scale)
    run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", str(target), str(source)])


def write_png_pair(drawing, folder, name):
    """Writes name.png (1 pixel per point) and name@2x.png (2 pixels per point); returns both paths."""
    single = folder / f"{name}.png"
    double = folder / f"{name}@2x.png"
    svg_to_png(drawing, single, 1)
    svg_to_png(drawing, double, 2)
    return single, double


def write_jpeg(drawing, target, scale, quality=88):
    """Renders a drawing and stores it as a JPEG (pictures have no transparency)."""
    temporary = _work / (target.name + ".png")
    svg_to_png(drawing, temporary, scale)
    target.parent.mkdir(parents=True, exist_ok=True)
    run(
        ["convert", str(temporary), "-background", "white", "-flatten", "-strip",
         "-sampling-factor", "4:2:0", "-quality", str(quality), str(target)]
    )
