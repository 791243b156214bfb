"""The asset list: every image under Resources/ui/, its size in points and what it is for."""

from dataclasses import dataclass
from typing import Callable


@dataclass
class Asset:
    name: str  # file name without ".png"; the 2x copy adds "@2x"
    width: int  # points at the 320 x 480 design size
    height: int
    draw: Callable  # draw(drawing) paints the asset into a Drawing of width x height
    use: str  # what the layouts use it for
    group: str  # heading in the style guide and the overview sheet


_registry = []


def add(name, width, height, draw, use, group):
    _registry.append(Asset(name, width, height, draw, use, group))


def all_assets():
    return list(_registry)
