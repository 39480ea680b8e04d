"""The pictures of the blue wave (or of more colours) a latched run passes,
at a slow tempo or from the rope at rest, as the core draws them
(bench/slowstates.mjs runs the .wasm under Node.js), and how far apart two of
them lie on the run's way.

Some ticks draw the blue wave exactly as the tick before did (the rows
between two whole states round to those of the nearer one), so a frame can
only tell which picture it shows: consecutive ticks with the same picture
are one picture here, and a cycle's ticks make fewer pictures than ticks.
"""

import os
import shutil
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
CYCLE_STEPS = 86
TWO_ENDS_STEPS = 100  # a period of the fundamental between equal ends, in steps; twice that between unequal ones


FORMATION_STEPS = 2 * CYCLE_STEPS  # steps from the rope at rest until the standing wave has formed


class SlowStates:
    """colours: one (R, G, B) or a tuple of them; a picture is the pixels of
    these colours, each keyed by its colour too. With probe (a column) the
    measuring point is shown where a pointer there puts it, and with
    formation the run starts from the rope at rest: its pictures then lead
    up to the formed standing wave, whose cycle they go round after. With
    two_ends (left end, mode) the run is one of "Zwei Enden": its cycle is
    the fundamental's period, and a higher mode may draw the same pictures
    again within it, so the pictures go round the shortest repeat. With
    pointers "Zeiger" is shown too."""

    def __init__(self, wasm, tempo, colours, width, height, probe=None, formation=False, two_ends=None,
                 pointers=False):
        node = shutil.which("nodejs") or shutil.which("node")
        if node is None:
            raise RuntimeError("no Node.js to run bench/slowstates.mjs")
        if isinstance(colours[0], int):
            colours = (colours,)
        if two_ends is not None and formation:
            raise ValueError("\"Aufbau\" is off in \"Zwei Enden\"")
        if two_ends is None:
            cycle = CYCLE_STEPS * tempo
        else:
            left_end, mode = two_ends
            cycle = TWO_ENDS_STEPS * (1 if left_end == 0 else 2) * tempo  # the right end is fixed here
        self.ticks = cycle + (FORMATION_STEPS * tempo if formation else 0)
        self.width, self.height = width, height
        command = [node, os.path.join(HERE, "slowstates.mjs"), wasm, str(tempo), str(self.ticks),
                   ",".join("0x%02x%02x%02x" % colour for colour in colours), str(width), str(height)]
        if two_ends is not None:
            command += ["--two-ends", f"{two_ends[0]},{two_ends[1]}"]
        if probe is not None:
            command += ["--probe", str(probe)]
        if formation:
            command.append("--formation")
        if pointers:
            command.append("--pointers")
        out = subprocess.run(command, capture_output=True, text=True, check=True).stdout
        shown = [self.parse(line) for line in out.splitlines()]
        if len(shown) != self.ticks + 1:
            raise RuntimeError("bench/slowstates.mjs drew too few ticks")
        # The first tick from which the pictures go round the cycle: the
        # start's without the formation, else where a picture comes again a
        # cycle later.
        formed = next((tick for tick in range(self.ticks - cycle + 1) if shown[tick] == shown[tick + cycle]), None)
        if formed is None or (not formation and formed != 0):
            raise RuntimeError("the run's states do not go round a cycle")
        if two_ends is not None:
            # The shortest repeat: mode 6 between fixed ends draws every
            # picture again half a fundamental's period later.
            cycle = next(p for p in range(1, cycle + 1) if cycle % p == 0 and shown[p:cycle + 1] == shown[:cycle + 1 - p])
        self.cycle_ticks = cycle
        # Consecutive ticks drawing the same picture make one picture; the
        # cycle's last ticks may draw its first picture again.
        def merged(ticks):
            pictures, first = [], []
            for tick in ticks:
                if not pictures or shown[tick] != pictures[-1]:
                    pictures.append(shown[tick])
                    first.append(tick)
            return pictures, first
        lead, lead_first = merged(range(formed))
        round_, round_first = merged(range(formed, formed + cycle))
        if len(round_) > 1 and round_[-1] == round_[0]:
            round_.pop()
            round_first.pop()
        if lead and lead[-1] == round_[0]:
            lead.pop()
            lead_first.pop()
        self.lead = len(lead)           # pictures before the cycle
        self.pictures = lead + round_   # the pixels of each picture, as keys of parse
        self.first_tick = lead_first + round_first  # the first tick (from the start) each is drawn at
        self.index = {pixels: i for i, pixels in enumerate(self.pictures)}
        if len(self.index) != len(self.pictures):
            raise RuntimeError("two ticks apart on the run draw the same picture")

    def parse(self, line):
        """A line's pixels, each as (colour * height + y) * width + x."""
        fields = line.split()
        pixels = []
        for column, rows in enumerate(fields[1:]):
            if rows != "-":
                colour, x = divmod(column, self.width)
                pixels.extend((colour * self.height + int(y)) * self.width + x for y in rows.split(","))
        return frozenset(pixels)

    def picture_of(self, pixels):
        """The picture whose pixels these are (keys as parse makes them), or None."""
        return self.index.get(frozenset(pixels))

    def move(self, before, after):
        """Pictures from before to after along the run: > 0 ahead, < 0 back."""
        if before < self.lead or after < self.lead:
            return after - before
        count = len(self.pictures) - self.lead
        ahead = (after - before) % count
        return ahead if ahead <= count // 2 else ahead - count

    def after(self, picture, moved):
        """The picture moved pictures on along the run."""
        at = picture + moved
        count = len(self.pictures) - self.lead
        return at if at < self.lead else self.lead + (at - self.lead) % count


class Moves:
    """What each frame shows against the frame before it."""

    def __init__(self, states, start):
        self.states = states
        self.frames = 0
        self.next = 0
        self.same = 0
        self.ahead = {}        # pictures skipped ahead: frames
        self.back = {}         # pictures jumped back: frames
        self.unknown = 0       # frames whose blue wave is none of the pictures
        self.together = 0      # frames read together with the next, unseen
        self.last = start      # the picture before the run
        self.travelled = 0     # pictures moved in all, back counting against

    def add(self, picture, frames=1):
        """frames drawn since the last read, the last of them showing picture."""
        self.frames += frames
        self.together += frames - 1
        if picture is None:
            self.unknown += 1
            return
        moved = self.states.move(self.last, picture)
        self.travelled += moved
        if moved == 0:
            self.same += 1
        elif moved == 1:
            self.next += 1
        elif moved > 1:
            self.ahead[moved] = self.ahead.get(moved, 0) + 1
        else:
            self.back[-moved] = self.back.get(-moved, 0) + 1
        self.last = picture

    def text(self):
        def spread(counts):
            return ", ".join(f"{n} by {k}" for k, n in sorted(counts.items())) or "none"
        return (f"{self.frames} frames: {self.next} show the next picture, {self.same} the same one,"
                f" {sum(self.ahead.values())} skip ahead ({spread(self.ahead)}),"
                f" {sum(self.back.values())} jump back ({spread(self.back)});"
                f" {self.unknown} show none of the pictures, {self.together} read together with the next;"
                f" {self.travelled} pictures travelled, to one first drawn at tick"
                f" {self.states.first_tick[self.last]} of the cycle")


class DrivenStates:
    """The pictures a latched run of "Zwei Enden" fixed at both ends with
    "Erreger" passes, one a tick at 1x, from steps after rest on, with the
    measuring point exactly at probe: the build-up never comes round again,
    so the pictures go on (and two far apart may look alike: a picture is
    looked up nearest where it is expected)."""

    def __init__(self, wasm, colours, width, height, frequency, damping, steps, ticks, probe):
        node = shutil.which("nodejs") or shutil.which("node")
        if node is None:
            raise RuntimeError("no Node.js to run bench/slowstates.mjs")
        self.width, self.height = width, height
        command = [node, os.path.join(HERE, "slowstates.mjs"), wasm, "1", str(ticks),
                   ",".join("0x%02x%02x%02x" % colour for colour in colours), str(width), str(height),
                   "--two-ends", "0,1", "--exciter", f"{frequency},{damping}", "--steps", str(steps),
                   "--probe-at", str(probe)]
        out = subprocess.run(command, capture_output=True, text=True, check=True).stdout
        self.pictures = [SlowStates.parse(self, line) for line in out.splitlines()]
        if len(self.pictures) != ticks + 1:
            raise RuntimeError("bench/slowstates.mjs drew too few ticks")
        self.lead = 0

    def picture_of(self, pixels, near=0):
        """The picture nearest near whose pixels these are, or None."""
        pixels = frozenset(pixels)
        count = len(self.pictures)
        for distance in range(count):
            for at in (near + distance, near - distance):
                if 0 <= at < count and self.pictures[at] == pixels:
                    return at
        return None

    def move(self, before, after):
        return after - before

    def after(self, picture, moved):
        return picture + moved
