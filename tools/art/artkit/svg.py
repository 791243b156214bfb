"""A small SVG writer: a drawing in design points, with gradients, shadows and the shapes the art reuses."""

import math
from xml.sax.saxutils import escape

FONT_FAMILY = "Nunito"  # the shipped label font, Resources/fonts/Nunito-ExtraBold.ttf


class Drawing:
    """One picture of width x height points. Shapes are SVG fragments appended in paint order."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self._defs = []
        self._body = []
        self._next_id = 0

    def _new_id(self, prefix):
        self._next_id += 1
        return f"{prefix}{self._next_id}"

    def add(self, fragment):
        self._body.append(fragment)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        """A linear gradient over the shape's box (0..1); stops are (offset, colour[, opacity])."""
        gid = self._new_id("g")
        self._defs.append(
            f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{_stops(stops)}</linearGradient>'
        )
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self._new_id("r")
        focus = f' fx="{fx}" fy="{fy}"' if fx is not None else ""
        self._defs.append(
            f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}"{focus}>{_stops(stops)}</radialGradient>'
        )
        return f"url(#{gid})"

    def shadow(self, dy=1.5, blur=1.5, opacity=0.35, colour="#000000"):
        """A drop-shadow filter; use as filter="..." on a group."""
        fid = self._new_id("s")
        self._defs.append(
            f'<filter id="{fid}" x="-30%" y="-30%" width="160%" height="160%">'
            f'<feGaussianBlur in="SourceAlpha" stdDeviation="{blur}"/><feOffset dx="0" dy="{dy}" result="o"/>'
            f'<feFlood flood-color="{colour}" flood-opacity="{opacity}"/><feComposite in2="o" operator="in"/>'
            f'<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
        )
        return f"url(#{fid})"

    def clip(self, fragment):
        cid = self._new_id("c")
        self._defs.append(f'<clipPath id="{cid}">{fragment}</clipPath>')
        return f"url(#{cid})"

    def to_svg(self):
        return (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
            f'viewBox="0 0 {self.width} {self.height}"><defs>{"".join(self._defs)}</defs>'
            f'{"".join(self._body)}</svg>'
        )


class Collector:
    """Stands in for a Drawing while a piece paints: shapes go to a list, gradients and filters to the drawing."""

    def __init__(self, drawing):
        self._drawing = drawing
        self.parts = []

    def add(self, fragment):
        self.parts.append(fragment)

    def __getattr__(self, name):
        return getattr(self._drawing, name)


def _stops(stops):
    parts = []
    for stop in stops:
        offset, colour = stop[0], stop[1]
        opacity = stop[2] if len(stop) > 2 else 1
        parts.append(f'<stop offset="{offset}" stop-color="{colour}" stop-opacity="{opacity}"/>')
    return "".join(parts)


def attrs(**values):
    """Keyword arguments as SVG attributes; stroke_width becomes stroke-width, None is left out."""
    return "".join(f' {key.replace("_", "-")}="{value}"' for key, value in values.items() if value is not None)


def rect(x, y, w, h, r=0, **style):
    return f'<rect x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h:.2f}" rx="{r}" ry="{r}"{attrs(**style)}/>'


def circle(cx, cy, r, **style):
    return f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r:.2f}"{attrs(**style)}/>'


def ellipse(cx, cy, rx, ry, **style):
    return f'<ellipse cx="{cx:.2f}" cy="{cy:.2f}" rx="{rx:.2f}" ry="{ry:.2f}"{attrs(**style)}/>'


def path(d, **style):
    return f'<path d="{d}"{attrs(**style)}/>'


def polygon(points, **style):
    text = " ".join(f"{x:.2f},{y:.2f}" for x, y in points)
    return f'<polygon points="{text}"{attrs(**style)}/>'


def group(children, **style):
    return f'<g{attrs(**style)}>{"".join(children)}</g>'


def text(x, y, content, size, fill, anchor="middle", weight="800", **style):
    """Text whose baseline sits at y; central_y() gives the baseline that centres capitals on a point."""
    return (
        f'<text x="{x:.2f}" y="{y:.2f}" font-family="{FONT_FAMILY}" font-weight="{weight}" '
        f'font-size="{size}" text-anchor="{anchor}" fill="{fill}"{attrs(**style)}>{escape(content)}</text>'
    )


def central_y(centre_y, size):
    """Baseline that puts the middle of a capital letter on centre_y (Nunito's cap height is ~0.71 em)."""
    return centre_y + size * 0.355


def star_points(cx, cy, outer, inner, tips=5, turn=-90):
    points = []
    for i in range(tips * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(turn + i * 180 / tips)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def rounded_star_path(cx, cy, outer, inner, tips=5, roundness=0.18):
    """A star with softened tips: each corner is cut by a quadratic curve."""
    points = star_points(cx, cy, outer, inner, tips)
    count = len(points)
    d = []
    for i in range(count):
        prev_p, here, next_p = points[i - 1], points[i], points[(i + 1) % count]
        start = _towards(here, prev_p, roundness)
        end = _towards(here, next_p, roundness)
        d.append(f"{'M' if i == 0 else 'L'}{start[0]:.2f},{start[1]:.2f}")
        d.append(f"Q{here[0]:.2f},{here[1]:.2f} {end[0]:.2f},{end[1]:.2f}")
    return " ".join(d) + " Z"


def _towards(a, b, amount):
    return (a[0] + (b[0] - a[0]) * amount, a[1] + (b[1] - a[1]) * amount)


def sunburst(cx, cy, radius, rays, fill, opacity=1.0, turn=0.0):
    """Alternating wedges around a centre, as behind a title or a prize."""
    wedges = []
    half = math.pi / rays / 2
    for i in range(rays):
        angle = math.radians(turn) + i * 2 * math.pi / rays
        a = (cx + radius * math.cos(angle - half), cy + radius * math.sin(angle - half))
        b = (cx + radius * math.cos(angle + half), cy + radius * math.sin(angle + half))
        wedges.append(f"M{cx:.2f},{cy:.2f} L{a[0]:.2f},{a[1]:.2f} L{b[0]:.2f},{b[1]:.2f} Z")
    return path(" ".join(wedges), fill=fill, opacity=opacity)
