"""The Lexiview palette: warm, bright, casual. README.md lists the same values for the layouts."""

CREAM = "#FFF4DC"  # page and tile faces
PEACH = "#FFD9A0"  # soft backgrounds
SUN = "#FFC233"  # highlights, rays
ORANGE = "#FF9F1C"  # main brand colour
ORANGE_DARK = "#D9700A"  # lips and outlines of orange pieces
CORAL = "#FF6B57"  # warm accent, stickers
CORAL_DARK = "#C9412F"
BROWN = "#5A2D0C"  # text on light pieces, outlines
BROWN_SOFT = "#8A5A34"  # secondary text
GREEN = "#5BC236"  # positive buttons, right answer
GREEN_DARK = "#3A8A1C"
BLUE = "#2EA8E6"  # neutral buttons
BLUE_DARK = "#1A6FA8"
PURPLE = "#9B5DE5"  # hints
PURPLE_DARK = "#6A32B8"
GOLD = "#FFD23F"  # coins and lit stars
GOLD_DARK = "#E09A00"
GOLD_EDGE = "#A86B00"
RED = "#E63946"  # wrong answer
RED_DARK = "#A8202C"
GREY = "#B9AFA3"  # unlit stars, disabled
GREY_DARK = "#7D7368"
WHITE = "#FFFFFF"
TEAL = "#2EC4B6"  # sky in pictures, SMS
TEAL_DARK = "#1B8C82"

def mix(colour_a, colour_b, amount):
    """Blends two "#RRGGBB" colours; amount 0 gives a, 1 gives b."""
    a = [int(colour_a[i : i + 2], 16) for i in (1, 3, 5)]
    b = [int(colour_b[i : i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * amount):02X}" for x, y in zip(a, b))


def lighter(colour, amount=0.35):
    return mix(colour, WHITE, amount)


def darker(colour, amount=0.25):
    return mix(colour, "#000000", amount)
