"""The fourteen sound effects under "sounds/", synthesised with sox.

Each sound is built from notes (a tone with an envelope), played in sequence or together, then levelled
to a modest peak and stored as a short mono MP3.
"""

import atexit
import pathlib
import shutil
import tempfile

from .render import RESOURCES, run

RATE = "44100"
FOLDER = RESOURCES / "sounds"
_work = pathlib.Path(tempfile.mkdtemp(prefix="lexiview-sound-"))
atexit.register(shutil.rmtree, _work, ignore_errors=True)
_count = 0

# Notes by name, for tunes that read like music.
C5, D5, E5, F5, G5, A5, B5 = 523.25, 587.33, 659.26, 698.46, 783.99, 880.0, 987.77
C6, E6, G6, C7 = 1046.5, 1318.5, 1568.0, 2093.0


def _new_file():
    global _count
    _count += 1
    return _work / f"part{_count}.wav"


def _sox(*arguments):
    run(["sox", "-R", *map(str, arguments)])


def tone(frequency, length, wave="sine", attack=0.004, release=None, gain=0, bend_to=None, soften=None):
    """One note: a wave at a frequency (or sliding to bend_to), a quick attack and a fading tail.

    soften is a low-pass corner in Hz that takes the edge off buzzy waves.
    """
    target = _new_file()
    release = length * 0.85 if release is None else release
    pitch = f"{frequency}:{bend_to}" if bend_to else f"{frequency}"
    filters = ["lowpass", soften] if soften else []
    _sox("-r", RATE, "-c", "1", "-n", target, "synth", length, wave, pitch, *filters,
         "fade", "l", attack, length, release, "gain", gain)
    return target


def bell(frequency, length, gain=0):
    """A chime: the note with a quieter octave and fifth above it, all fading out."""
    return together(tone(frequency, length, gain=gain), tone(frequency * 2, length * 0.7, gain=gain - 9),
                    tone(frequency * 3, length * 0.4, gain=gain - 15))


def noise(length, colour="pinknoise", band=None, gain=0, attack=0.01, release=None):
    """A burst of noise, optionally through a band-pass filter (centre, width) that can glide."""
    target = _new_file()
    release = length * 0.8 if release is None else release
    effects = ["fade", "q", attack, length, release, "gain", gain]
    if band:
        centre, width = band
        effects = ["sinc", f"{centre - width}-{centre + width}"] + effects
    _sox("-r", RATE, "-c", "1", "-n", target, "synth", length, colour, *effects)
    return target


def silence(length):
    target = _new_file()
    _sox("-r", RATE, "-c", "1", "-n", target, "trim", "0", length)
    return target


def after(*parts):
    """Parts one after another."""
    target = _new_file()
    _sox(*parts, target)
    return target


def together(*parts):
    """Parts mixed, all starting at once."""
    if len(parts) == 1:
        return parts[0]
    target = _new_file()
    _sox("-m", *parts, target)
    return target


def delayed(part, seconds):
    return after(silence(seconds), part)


def store(part, name, peak_db):
    """Levels a sound to its peak (dBFS) and writes sounds/<name>.mp3."""
    FOLDER.mkdir(parents=True, exist_ok=True)
    _sox(part, "-C", "96", FOLDER / f"{name}.mp3", "gain", "-n", peak_db)


def click():
    return together(tone(1900, 0.03, wave="triangle", attack=0.001, release=0.028),
                    noise(0.012, "whitenoise", band=(4000, 1500), attack=0.001, release=0.01, gain=-10))


def game_start():
    """A bouncy four-note run up to the octave: let's play."""
    run_up = [bell(note, 0.11) for note in (C5, E5, G5)]
    return after(*run_up, together(bell(C6, 0.45), bell(E6, 0.45, gain=-6)))


def right():
    return after(bell(E6, 0.1), together(bell(G6, 0.42), bell(C7, 0.42, gain=-8)))


def wrong():
    """Two low, buzzy steps down: not quite."""
    first = tone(311, 0.14, wave="sawtooth", attack=0.005, release=0.06, gain=-6, soften=1400)
    second = tone(233, 0.28, wave="sawtooth", attack=0.005, release=0.2, gain=-6, bend_to=196, soften=1200)
    return after(first, silence(0.03), second)


def hint():
    """A soft shimmer rising: look here."""
    sweep = tone(700, 0.5, wave="sine", attack=0.05, release=0.3, bend_to=1800)
    sparkle = [delayed(bell(note, 0.18, gain=-8), start) for note, start in ((C6, 0.1), (E6, 0.2), (G6, 0.3))]
    return together(sweep, *sparkle)


def letter_set():
    """A woody tock as a tile lands in its slot."""
    return together(tone(660, 0.09, wave="pluck", attack=0.001, release=0.08, soften=5000),
                    tone(1320, 0.05, wave="sine", attack=0.001, release=0.045, gain=-10))


def erase():
    """A quick swish down as letters go back: a high hiss handing over to a lower one."""
    high = noise(0.12, band=(5500, 1500), attack=0.02, release=0.09)
    low = delayed(noise(0.16, band=(1800, 700), attack=0.03, release=0.12, gain=-2), 0.07)
    return together(high, low)


def empty():
    """A hollow bonk: nothing here."""
    return tone(320, 0.16, wave="sine", attack=0.002, release=0.14, bend_to=180)


def win():
    """A short fanfare: three quick notes, then a held major chord."""
    lead = [bell(note, 0.12) for note in (G5, C6, E6)]
    chord = together(bell(C6, 0.8), bell(E6, 0.8, gain=-4), bell(G6, 0.8, gain=-6), bell(C5, 0.8, gain=-6))
    return after(*lead, silence(0.04), chord)


def star(frequency):
    return together(bell(frequency, 0.35), delayed(bell(frequency * 2, 0.25, gain=-10), 0.04))


def star_shower():
    """The fourth star sound, played with the third: a glittering run on top."""
    notes = [C6, E6, G6, C7, G6, C7]
    return together(*[delayed(bell(note, 0.22, gain=-4), i * 0.05) for i, note in enumerate(notes)])


def sticker():
    """A sticker peeled off: a rising rip of noise and a little pop."""
    rip = together(noise(0.1, "whitenoise", band=(1500, 700), attack=0.03, release=0.05, gain=-4),
                   delayed(noise(0.12, "whitenoise", band=(4500, 1500), attack=0.02, release=0.07, gain=-4), 0.07))
    pop = delayed(tone(900, 0.05, wave="sine", attack=0.001, release=0.04, bend_to=1400, gain=-6), 0.18)
    return together(rip, pop)


# File name, builder, peak level in dBFS (frequent sounds quieter).
SOUNDS = [
    ("click", click, -9),
    ("game", game_start, -6),
    ("right", right, -5),
    ("wrong", wrong, -9),
    ("hint", hint, -9),
    ("set", letter_set, -8),
    ("erase", erase, -10),
    ("empty", empty, -9),
    ("win", win, -5),
    ("star1", lambda: star(E5), -7),
    ("star2", lambda: star(G5), -7),
    ("star3", lambda: star(C6), -7),
    ("star4", star_shower, -9),
    ("sticker", sticker, -7),
]


def make_all():
    for name, build, peak in SOUNDS:
        store(build(), name, peak)
    return len(SOUNDS)
