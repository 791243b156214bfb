"""The main menu's pictures "<language>/MainMenuImage<n>.jpg": a drawn picture with its word spelled on tiles."""

from . import illustrations
from . import palette as P
from .palette import lighter
from .render import RESOURCES, write_jpeg
from .pieces import letter_face
from .svg import Collector, Drawing, circle, group, rect, text, central_y

SIZE = 150  # points; written at 2 pixels per point, the menu scales a picture to its placeholder's width

# The word under each picture, in the order of illustrations.PICTURES, per language code.
WORDS = {
    "ru": ["СОЛНЦЕ", "ЯБЛОКО", "РЫБА", "ДОМ"],
    "us": ["SUN", "APPLE", "FISH", "HOUSE"],
    "en": ["SUN", "APPLE", "FISH", "HOUSE"],
    "au": ["SUN", "APPLE", "FISH", "HOUSE"],
    "fr": ["SOLEIL", "POMME", "POISSON", "MAISON"],
    "it": ["SOLE", "MELA", "PESCE", "CASA"],
    "de": ["SONNE", "APFEL", "FISCH", "HAUS"],
}


def picture_card(d, draw_picture, card_colour, word):
    """A square card: coloured sky, the picture, and the word on small letter tiles at the bottom."""
    d.add(rect(0, 0, SIZE, SIZE, 0, fill=d.radial([(0, lighter(card_colour, 0.45)), (1, card_colour)],
                                                    cy=0.35, r=0.8)))
    for i in range(6):
        d.add(circle(18 + i * 24, 16 + (i % 2) * 8, 3, fill=P.WHITE, opacity=0.35))
    d.add(illustrations.place(draw_picture(d), 25, 8, 100))
    spell_on_tiles(d, word, SIZE / 2, SIZE - 24, max_width=SIZE - 12)


def spell_on_tiles(d, word, cx, cy, max_width):
    """Lays a word out on cream tiles centred on (cx, cy); long words get smaller tiles."""
    gap = 2
    tile = min(20, (max_width - gap * (len(word) - 1)) / len(word))
    x = cx - (len(word) * tile + (len(word) - 1) * gap) / 2
    for letter in word:
        piece = Collector(d)
        centre = letter_face(piece, x, cy - tile / 2, tile, tile * 1.1, P.CREAM, P.ORANGE_DARK)
        piece.add(text(x + tile / 2, central_y(centre, tile * 0.62), letter, tile * 0.62, P.BROWN))
        d.add(group(piece.parts))
        x += tile + gap


def make_all():
    written = 0
    for language, words in WORDS.items():
        for number, ((_, draw_picture, colour), word) in enumerate(zip(illustrations.PICTURES, words), start=1):
            drawing = Drawing(SIZE, SIZE)
            picture_card(drawing, draw_picture, colour, word)
            write_jpeg(drawing, RESOURCES / language / f"MainMenuImage{number}.jpg", scale=2)
            written += 1
    return written

