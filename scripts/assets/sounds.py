"""Sound recipes to MP3 files.

A recipe file is TOML with one table a sound. A sound is a list of layers, each of them a `Layer`, mixed, given some
room and brought to a common loudness. Tables under [voices] are layer settings that layers share by `voice = "name"`.
"""

import dataclasses
import json
import pathlib
import re
import subprocess
import tempfile
import tomllib

import numpy

RATE = 44100
EFFECT_LOUDNESS = 0.17
MUSIC_LOUDNESS = 0.13
PEAK = 0.89
EDGE_SECONDS = 0.004
NOTE = re.compile(r"([A-G])([#b]?)(\d)")
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11, "#": 1, "b": -1, "": 0}

# Overtones of each wave: (multiple of the pitch, strength, how much faster than the note it dies away).
WAVES = {
    "sine": [(1, 1, 0)],
    "triangle": [(n, 1 / n**2, 0) for n in range(1, 12, 2)],
    "square": [(n, 1 / n, 0) for n in range(1, 20, 2)],
    "saw": [(n, 1 / n, 0) for n in range(1, 25)],
    "pluck": [(n, 1 / n**1.4, 2.5 * (n - 1)) for n in range(1, 10)],
    "chime": [(1, 1, 0), (2, 0.25, 3), (4.02, 0.18, 9), (6.3, 0.06, 20)],
    "bell": [(0.5, 0.4, 0), (1, 1, 0.4), (1.19, 0.45, 1), (1.5, 0.25, 1.5), (2, 0.5, 2), (2.74, 0.25, 4), (4.1, 0.12, 7)],
    "metal": [(1, 1, 0), (1.47, 0.8, 3), (2.09, 0.7, 5), (2.56, 0.5, 8), (3.93, 0.4, 12), (5.4, 0.3, 16)],
}


@dataclasses.dataclass
class Layer:
    """Times are seconds and pitches hertz."""

    wave: str = "sine"  # one of WAVES, or "noise": a band `width` wide around the pitch
    pitch: object = 440  # a number, or a list of numbers to glide through
    width: float = 400
    notes: str = ""  # instead of a pitch: "A3 C4+E4 - ." is a note, a chord held for two steps, and a rest
    step: float = 0.25  # from one of the notes to the next
    at: float = 0
    length: float = 0.3  # of a note, beyond the steps for which it is held
    attack: float = 0.003
    decay: float = 3  # 0 holds the level; the higher, the sooner it dies away
    gain: float = 1
    repeat: int = 1
    every: float = 0  # from one repeat to the next; by default the length of the notes
    vibrato: tuple = (0, 0)  # rate, and depth as a share of the pitch
    tremolo: tuple = (0, 0)  # rate, and depth from 0 to 1
    lowpass: float = 0


def read(source):
    """Yields the file name and the self-contained recipe of every sound of a recipe file."""
    sounds = tomllib.loads(source.read_text())
    voices = sounds.pop("voices", {})
    for name, sound in sounds.items():
        sound["layers"] = [(voices[layer.pop("voice")] if "voice" in layer else {}) | layer for layer in sound["layers"]]
        yield f"{name}.mp3", json.dumps(sound, sort_keys=True)


def render(recipe, fingerprint):
    samples = (mix(**json.loads(recipe)) * 32767).astype("<i2")
    with tempfile.TemporaryDirectory() as folder:
        # Only in a real file can the encoder note its padding, which a seamless loop needs.
        mp3 = pathlib.Path(folder, "sound.mp3")
        command = ["lame", "--quiet", "-r", "-s", "44.1", "-m", "m", "-V", "6"]
        comment = ["--id3v2-only", "--id3v2-latin1", "--tc", fingerprint]
        subprocess.run([*command, *comment, "-", mp3], input=samples.tobytes(), capture_output=True, check=True)
        return mp3.read_bytes()


def mix(layers, loop=0, room=0, level=1):
    """`loop` is the length of a piece of music, `room` that of the reverberation; `level` scales the loudness."""
    random = numpy.random.RandomState(1)
    sound = overlay([(0, play(Layer(**layer), random)) for layer in layers])
    if room:
        sound = reverberate(sound, room, random)
    if loop:
        # What rings on past the end is heard at the beginning.
        size = round(loop * RATE)
        sound = numpy.pad(sound, (0, -len(sound) % size)).reshape(-1, size).sum(axis=0)
    sound *= level * (MUSIC_LOUDNESS if loop else EFFECT_LOUDNESS) / loudness(sound, 3 if loop else 0.15)
    sound = PEAK * numpy.tanh(sound / PEAK)
    return sound * ramp(len(sound), EDGE_SECONDS if loop else 0) * ramp(len(sound), EDGE_SECONDS)[::-1]


def play(layer, random):
    tones, span = [], layer.length
    if layer.notes:
        steps = layer.notes.replace("|", " ").split()
        span = len(steps) * layer.step
        for index, chord in enumerate(steps):
            if chord in ("-", "."):
                continue
            held = next((count for count, step in enumerate(steps[index + 1 :]) if step != "-"), len(steps) - index - 1)
            length = held * layer.step + layer.length
            tones += [(index * layer.step, tone(layer, hertz(note), length, random)) for note in chord.split("+")]
    else:
        tones.append((0, tone(layer, layer.pitch, layer.length, random)))
    once = overlay(tones)
    if layer.lowpass:
        once = lowpass(once, layer.lowpass)
    return overlay([(layer.at + count * (layer.every or span), once) for count in range(layer.repeat)]) * layer.gain


def tone(layer, pitch, length, random):
    time = numpy.arange(round(length * RATE)) / RATE
    glide = numpy.log(numpy.atleast_1d(pitch))
    pitches = numpy.exp(numpy.interp(time, numpy.linspace(0, length, len(glide)), glide))
    pitches *= 1 + layer.vibrato[1] * numpy.sin(2 * numpy.pi * layer.vibrato[0] * time)
    phase = 2 * numpy.pi * numpy.cumsum(pitches) / RATE
    if layer.wave == "noise":
        hiss = lowpass(random.standard_normal(len(time)), layer.width / 2)
        wave = numpy.sin(phase) * hiss / hiss.std()
    else:
        audible = [overtone for overtone in WAVES[layer.wave] if overtone[0] * pitches.max() < RATE / 2]
        wave = sum(strength * numpy.sin(phase * ratio) * numpy.exp(-fade * time) for ratio, strength, fade in audible)
    wave *= 1 - layer.tremolo[1] * (0.5 - 0.5 * numpy.cos(2 * numpy.pi * layer.tremolo[0] * time))
    release = ramp(len(time), max(min(layer.attack, length / 2), length / 8))[::-1]
    return wave * ramp(len(time), layer.attack) * numpy.exp(-layer.decay * time / length) * release


def hertz(note):
    match = NOTE.fullmatch(note)
    if not match:
        raise ValueError(f"{note} is not a note")
    letter, accidental, octave = match.groups()
    return 440 * 2 ** ((SEMITONES[letter] + SEMITONES[accidental] - 9) / 12 + int(octave) - 4)


def ramp(size, seconds):
    return numpy.minimum(1, (numpy.arange(size) + 1) / max(1, seconds * RATE))


def overlay(parts):
    """Adds up (start in seconds, samples) pairs."""
    placed = [(round(start * RATE), samples) for start, samples in parts]
    total = numpy.zeros(max(start + len(samples) for start, samples in placed))
    for start, samples in placed:
        total[start : start + len(samples)] += samples
    return total


def lowpass(samples, cutoff):
    size = 1 << (len(samples) + RATE // 10).bit_length()
    response = 1 / numpy.sqrt(1 + (numpy.fft.rfftfreq(size, 1 / RATE) / cutoff) ** 4)
    return numpy.fft.irfft(numpy.fft.rfft(samples, size) * response)[: len(samples)]


def reverberate(dry, seconds, random):
    time = numpy.arange(round(seconds * RATE)) / RATE
    echo = lowpass(random.standard_normal(len(time)), 2500) * numpy.exp(-6 * time / seconds)
    echo *= 0.4 / numpy.sqrt(numpy.sum(echo**2))
    echo[0] += 1
    length = len(dry) + len(echo)
    size = 1 << length.bit_length()
    return numpy.fft.irfft(numpy.fft.rfft(dry, size) * numpy.fft.rfft(echo, size))[:length]


def loudness(samples, seconds):
    """The mean level of the loudest stretch of that length."""
    window = round(seconds * RATE)
    energy = numpy.cumsum(numpy.pad(samples**2, (1, window)))
    return numpy.sqrt((energy[window:] - energy[:-window]).max() / window)
