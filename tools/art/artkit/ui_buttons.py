"""Buttons: each has a normal and a pressed image of the same size, so a menu item swaps them in place."""

from . import icons
from . import palette as P
from .assets import add
from .pieces import pressable

GROUP = "Buttons"

# Round symbol buttons: name, glyph, colour, edge colour, size in points, use. The image of a button
# smaller than a letter tile is a tile's size, the disc centred in it, so its touch area is as large.
TOUCH_SIZE = 40
SYMBOL_BUTTONS = [
    ("back", icons.back, P.BLUE, P.BLUE_DARK, 32, "top bar: back to the main menu"),
    ("leaderboard", icons.podium, P.PURPLE, P.PURPLE_DARK, 32, "top bar: leaderboard"),
    ("store", icons.cart, P.GREEN, P.GREEN_DARK, 32, "top bar: coin store"),
    ("sound_on", icons.sound_on, P.BLUE, P.BLUE_DARK, 32,
     "top bar: shown while sound is on (m_soundOffButton; a press mutes)"),
    ("sound_off", icons.sound_off, P.GREY, P.GREY_DARK, 32,
     "top bar: shown while sound is off (m_soundOnButton; a press unmutes)"),
    ("hint", icons.bulb, P.PURPLE, P.PURPLE_DARK, 48, "game screen: opens the hint dialog"),
    ("share", icons.share, P.BLUE, P.BLUE_DARK, 48, "game screen: opens the share dialog"),
    ("clear", icons.eraser, P.CORAL, P.CORAL_DARK, 44, "letter board: clears the answer"),
    ("close", icons.close, P.RED, P.RED_DARK, 34, "dialogs: close, top right corner of a panel"),
    ("offerwall", icons.gift, P.GREEN, P.GREEN_DARK, 48, "dialogs: free coins from the offer wall"),
    ("rate", icons.heart, P.CORAL, P.CORAL_DARK, 48, "rate-us dialog: symbol form of the rate button"),
    ("play_round", icons.play, P.GREEN, P.GREEN_DARK, 64, "main menu: symbol-only play button"),
]

# Share channel buttons: rounded squares in the channel's colour (our own generic symbols).
SHARE_BUTTONS = [
    ("share_email", icons.envelope, P.BLUE, P.BLUE_DARK, "share dialog: e-mail (tag 1000)"),
    ("share_sms", icons.chat, P.TEAL, P.TEAL_DARK, "share dialog: SMS (tag 1001)"),
    ("share_twitter", icons.bird, "#3FB6F2", "#1E7FB8", "share dialog: Twitter (tag 1002)"),
    ("share_facebook", icons.friends, "#4A6FD0", "#2C4A9A", "share dialog: Facebook (tag 1003)"),
]

# Buttons with room for a title: name, colour, edge, size, glyph on the left (or None), use.
TITLE_BUTTONS = [
    ("play", P.GREEN, P.GREEN_DARK, (180, 60), icons.play,
     "main menu play button (control button at child path 3, 0, 1); title to the right of the symbol"),
    ("green", P.GREEN, P.GREEN_DARK, (180, 60), None, "main action of a dialog; the rate-us button is 180 x 60"),
    ("orange", P.ORANGE, P.ORANGE_DARK, (180, 60), None, "second action of a dialog"),
    ("blue", P.BLUE, P.BLUE_DARK, (180, 60), None, "neutral action"),
    ("hint_text", P.PURPLE, P.PURPLE_DARK, (160, 48), icons.bulb, "hint dialog: a hint with its price as title"),
    ("store_text", P.ORANGE, P.ORANGE_DARK, (160, 48), icons.cart, "hint dialog: opens the coin store"),
    ("offerwall_text", P.BLUE, P.BLUE_DARK, (160, 48), icons.gift, "hint and store dialogs: free coins"),
    ("rate_text", P.GREEN, P.GREEN_DARK, (180, 60), icons.heart, "rate-us dialog: rate button with symbol"),
    ("buy", P.GREEN, P.GREEN_DARK, (88, 40), None, "coin store: a pack's buy button, price as title"),
]


def _symbol_button(glyph, colour, edge, size, pressed, rounded_square=False):
    def draw(d):
        margin = (max(size, TOUCH_SIZE) - size) / 2
        radius = size * 0.26 if rounded_square else size / 2
        centre = pressable(d, margin + 1, margin, size - 2, size, radius, colour, edge, pressed)
        shadow = d.shadow(dy=1, blur=0.8, opacity=0.3)
        d.add(icons.place(glyph(), margin + size / 2, centre, size * 0.56, filter=shadow))

    return draw


def _title_button(colour, edge, width, height, glyph, pressed):
    def draw(d):
        centre = pressable(d, 1, 0, width - 2, height, min(height * 0.36, 20), colour, edge, pressed)
        if glyph is not None:
            size = (height - 4) * 0.62
            d.add(icons.place(glyph(), 10 + size / 2, centre, size, filter=d.shadow(dy=1, blur=0.8, opacity=0.3)))

    return draw


def _add_pair(name, width, height, make_draw, use):
    for state in ("normal", "pressed"):
        add(f"btn_{name}_{state}", width, height, make_draw(state == "pressed"), f"{use} ({state})", GROUP)


def register():
    for name, glyph, colour, edge, size, use in SYMBOL_BUTTONS:
        image = max(size, TOUCH_SIZE)
        _add_pair(name, image, image, lambda pressed, g=glyph, c=colour, e=edge, s=size:
                  _symbol_button(g, c, e, s, pressed), use)
    for name, glyph, colour, edge, use in SHARE_BUTTONS:
        _add_pair(name, 64, 64, lambda pressed, g=glyph, c=colour, e=edge:
                  _symbol_button(g, c, e, 64, pressed, rounded_square=True), use)
    for name, colour, edge, (width, height), glyph, use in TITLE_BUTTONS:
        _add_pair(name, width, height, lambda pressed, c=colour, e=edge, w=width, h=height, g=glyph:
                  _title_button(c, e, w, h, g, pressed), use)
