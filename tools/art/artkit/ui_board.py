"""The game board: letter tiles, answer slots, the picture frame, stickers and the top bar."""

from . import palette as P
from .assets import add
from .palette import darker, lighter
from .pieces import coin, letter_face, well
from .svg import circle, group, path, rect, text, central_y

TILE = (40, 44)  # pool tile: seven in a row of 304 points with 4-point gaps
SLOT = (34, 40)  # answer slot: eight fill a row of 300 points with 4-point gaps
PICTURE = 120  # one picture of the 2 x 2 grid; centres lie 120 + 7 points apart
STICKER = PICTURE
READOUT = (58, 24)  # the top bar's three number pills
PRICE_TAG = (60, 24)  # the pill on a sticker that holds the price and its coin
PRICE_TAG_CENTRE_Y = 92


def _tile(face, edge, pressed, width, height):
    def draw(d):
        letter_face(d, 1, 0, width - 2, height, face, edge, pressed)

    return draw


def _slot_empty(d):
    width, height = SLOT
    well(d, 1, 2, width - 2, height - 4, 7)


def _sticker_body(d, curl):
    """A die-cut sticker: white border, coral face with stripes, a question mark and a price tag.

    curl is how far the lower right corner is lifted (0..1); the lifted part shows the sticker's
    paper back and casts a shadow on the face.
    """
    size = STICKER
    inset, radius = 3, 14
    fold = size * (0.19 + 0.3 * curl)  # length of the corner fold along each edge
    corner = size - inset
    outline = (f"M{inset + radius},{inset} L{corner - radius},{inset} Q{corner},{inset} {corner},{inset + radius} "
               f"L{corner},{corner - fold} L{corner - fold},{corner} L{inset + radius},{corner} "
               f"Q{inset},{corner} {inset},{corner - radius} L{inset},{inset + radius} Q{inset},{inset} "
               f"{inset + radius},{inset} Z")
    shadow = d.shadow(dy=2, blur=2, opacity=0.4)
    d.add(group([path(outline, fill=P.WHITE)], filter=shadow))
    face_clip = d.clip(path(outline))
    face = d.linear([(0, lighter(P.CORAL, 0.18)), (1, darker(P.CORAL, 0.06))])
    stripes = "".join(
        rect(-size + i * 22, -10, 10, size * 3, fill=P.WHITE, opacity=0.09) for i in range(0, 14)
    )
    d.add(group([
        rect(inset + 5, inset + 5, size - 2 * inset - 10, size - 2 * inset - 10, radius - 4, fill=face),
        group([stripes], transform=f"rotate(-35 {size / 2} {size / 2})"),
    ], clip_path=face_clip))
    d.add(path(outline, fill="none", stroke=darker(P.CORAL, 0.25), stroke_width=1, opacity=0.4))
    # The question mark: the picture under the sticker is still a secret.
    mark = d.shadow(dy=2, blur=0.5, opacity=0.3, colour=P.CORAL_DARK)
    d.add(text(size / 2, central_y(size * 0.4, size * 0.42), "?", size * 0.42, P.WHITE, filter=mark))
    # The price tag: a cream pill; the layout puts the price label and the coin icon on it.
    tag_width, tag_height = PRICE_TAG
    d.add(rect(size / 2 - tag_width / 2, PRICE_TAG_CENTRE_Y - tag_height / 2, tag_width, tag_height, tag_height / 2,
               fill=P.CREAM, stroke=P.CORAL_DARK, stroke_width=1.2))
    # The lifted corner: paper back with a fold shadow.
    fold_back = d.linear([(0, "#FFFFFF"), (1, "#D8CFC4")], x1=0, y1=0, x2=1, y2=1)
    tip = (corner - fold * 0.95, corner - fold * 0.95)
    flap = (f"M{corner},{corner - fold} L{corner - fold},{corner} "
            f"Q{tip[0] + fold * 0.15:.2f},{tip[1] + fold * 0.55:.2f} {tip[0]:.2f},{tip[1]:.2f} "
            f"Q{tip[0] + fold * 0.55:.2f},{tip[1] + fold * 0.15:.2f} {corner},{corner - fold} Z")
    d.add(group([path(flap, fill=fold_back, stroke="#BFB3A6", stroke_width=0.8)],
                filter=d.shadow(dy=-1.5, blur=2.5, opacity=0.45)))


def _picture_frame(d):
    """A white card frame with a brown hairline, drawn over the picture so its corners round off."""
    size = PICTURE + 8
    window = (f"M8,4 H{size - 8} Q{size - 4},4 {size - 4},8 V{size - 8} Q{size - 4},{size - 4} {size - 8},{size - 4} "
              f"H8 Q4,{size - 4} 4,{size - 8} V8 Q4,4 8,4 Z")
    ring = group([path(f"M4,0 H{size - 4} Q{size},0 {size},4 V{size - 4} Q{size},{size} {size - 4},{size} H4 "
                       f"Q0,{size} 0,{size - 4} V4 Q0,0 4,0 Z " + window, fill=P.WHITE, fill_rule="evenodd")])
    d.add(group([ring], filter=d.shadow(dy=1.5, blur=1.5, opacity=0.35)))
    d.add(path(window, fill="none", stroke=P.BROWN, stroke_width=0.8, opacity=0.35))


def _picture_board(d):
    """The soft tray behind the 2 x 2 grid."""
    size = 2 * PICTURE + 7 + 16
    fill = d.linear([(0, lighter(P.PEACH, 0.2)), (1, P.PEACH)])
    d.add(rect(0, 2, size, size - 2, 16, fill=P.ORANGE_DARK, opacity=0.55))
    d.add(rect(0, 0, size, size - 3, 16, fill=fill))
    d.add(rect(2, 2, size - 4, size - 7, 14, fill="none", stroke=P.WHITE, stroke_width=1.5, opacity=0.7))


def _answer_row(d):
    """The strip the answer slots sit on."""
    width, height = 312, 50
    d.add(rect(0, 2, width, height - 2, 14, fill=P.ORANGE_DARK, opacity=0.5))
    d.add(rect(0, 0, width, height - 3, 14, fill=d.linear([(0, "#FFE7BF"), (1, "#FFD699")])))


def _letter_tray(d):
    """The wooden-looking tray under the fourteen tiles."""
    width, height = 316, 104
    d.add(rect(0, 3, width, height - 3, 16, fill=darker(P.ORANGE_DARK, 0.15)))
    d.add(rect(0, 0, width, height - 4, 16, fill=d.linear([(0, "#F2A65A"), (1, "#E08A3C")])))
    for y in (8, 30, 60, 84):
        d.add(path(f"M14,{y} Q{width / 2},{y + 4} {width - 14},{y}", fill="none", stroke=P.WHITE,
                   stroke_width=1, opacity=0.12))
    d.add(rect(3, 3, width - 6, height - 10, 14, fill="none", stroke=P.WHITE, stroke_width=1, opacity=0.35))


def _top_bar(d):
    width, height = 320, 44
    d.add(rect(0, 0, width, height, 0, fill=darker(P.ORANGE_DARK, 0.1)))
    d.add(rect(0, 0, width, height - 4, 0, fill=d.linear([(0, lighter(P.ORANGE, 0.25)), (1, P.ORANGE)])))
    for i in range(0, width, 16):
        d.add(circle(i + 8, 8, 1.2, fill=P.WHITE, opacity=0.25))
    d.add(rect(0, height - 5, width, 1.2, 0, fill=P.WHITE, opacity=0.4))


def _readout(d):
    """A dark pill that holds one number of the top bar; the icon sits at its left end."""
    width, height = READOUT
    d.add(rect(0, 1, width, height - 1, height / 2, fill=P.BROWN, opacity=0.45))
    d.add(rect(0, 0, width, height - 2, height / 2, fill=darker(P.ORANGE_DARK, 0.35), opacity=0.55))
    d.add(rect(1, height * 0.5, width - 2, height * 0.4, height / 3, fill=P.WHITE, opacity=0.08))


def _icon_level(d):
    """A little flag: the level number's icon."""
    d.add(path("M5,3 L5,19", stroke=P.BROWN, stroke_width=2.2, stroke_linecap="round"))
    d.add(path("M6,4 Q11,1 14,4 Q17,7 20,4 L20,12 Q17,15 14,12 Q11,9 6,12 Z", fill=P.RED, stroke=P.RED_DARK,
               stroke_width=0.8))


def register():
    group_name = "Letter board"
    width, height = TILE
    add("tile_normal", width, height, _tile(P.CREAM, P.ORANGE_DARK, False, width, height),
        "pool letter tile (14 of them, tags 0..13); letter label 22 pt BROWN centred on the face, y = 20", group_name)
    add("tile_pressed", width, height, _tile(P.CREAM, P.ORANGE_DARK, True, width, height),
        "pool letter tile while pressed (face 3 pt lower)", group_name)
    width, height = SLOT
    add("slot_empty", width, height, _slot_empty, "answer slot with no letter", group_name)
    add("slot_filled", width, height, _tile(P.WHITE, P.ORANGE, False, width, height),
        "answer slot holding a letter (slots 0..7); label 20 pt BROWN, y = 18", group_name)
    add("slot_answer", width, height, _tile(P.BROWN_SOFT, P.BROWN, False, width, height),
        "answer slot of the game screen (slots 0..7): a dark piece for a WHITE 20 pt letter, which the "
        "right and wrong flashes tint green or red and back to white", group_name)
    add("slot_right", width, height, _tile(lighter(P.GREEN, 0.25), P.GREEN_DARK, False, width, height),
        "answer slot in the right-answer flash", group_name)
    add("slot_wrong", width, height, _tile(lighter(P.RED, 0.2), P.RED_DARK, False, width, height),
        "answer slot in the wrong-answer flash", group_name)
    add("answer_row", 312, 50, _answer_row, "strip behind the eight answer slots", group_name)
    add("letter_tray", 316, 104, _letter_tray, "tray behind the two rows of seven tiles", group_name)

    group_name = "Picture board"
    add("picture_frame", PICTURE + 8, PICTURE + 8, _picture_frame,
        f"frame drawn over a {PICTURE} x {PICTURE} picture (centred on it), under its sticker", group_name)
    board = 2 * PICTURE + 7 + 16
    add("picture_board", board, board, _picture_board, "tray behind the 2 x 2 grid", group_name)
    add("sticker", STICKER, STICKER, lambda d: _sticker_body(d, 0.0),
        f"price sticker over a covered picture (m_sprite); price tag centred at ({STICKER // 2}, {PRICE_TAG_CENTRE_Y})", group_name)
    add("sticker_peel", STICKER, STICKER, lambda d: _sticker_body(d, 1.0),
        "sticker with its corner lifted, for the peel", group_name)
    add("sticker_coin", 18, 18, lambda d: coin(d, 9, 9, 8),
        "coin on the sticker's price tag (m_labelIcon; under 40 x 40)", group_name)

    group_name = "Top bar"
    add("topbar", 320, 44, _top_bar, "top bar strip across the screen top", group_name)
    add("topbar_readout", *READOUT, _readout, "pill behind the level, score or coin number", group_name)
    add("icon_level", 22, 22, _icon_level, "level icon at the left of its readout", group_name)
