"""The pictures of the blue wave a latched run passes at a slow tempo, as the
core draws them (bench/slowstates.mjs runs the .wasm under Node.js), and how
far apart two of them lie on the run's cycle.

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


class SlowStates:
    def __init__(self, wasm, tempo, colour, width, height):
        node = shutil.which("nodejs") or shutil.which("node")
        if node is None:
            raise RuntimeError("no Node.js to run bench/slowstates.mjs")
        self.ticks = CYCLE_STEPS * tempo
        self.width, self.height = width, height
        out = subprocess.run([node, os.path.join(HERE, "slowstates.mjs"), wasm, str(tempo), str(self.ticks),
                              "0x%02x%02x%02x" % colour, str(width), str(height)],
                             capture_output=True, text=True, check=True).stdout
        shown = [self.parse(line) for line in out.splitlines()]
        if len(shown) != self.ticks + 1 or shown[-1] != shown[0]:
            raise RuntimeError("the slow run's states do not come round to the start after a cycle")
        # Consecutive ticks drawing the same blue wave make one picture; the
        # cycle's last ticks may draw the start's picture again.
        self.pictures = []      # the blue pixels of each picture, as y * width + x
        self.first_tick = []    # the first tick (from the start) each picture is drawn at
        for tick, pixels in enumerate(shown[:-1]):
            if not self.pictures or pixels != self.pictures[-1]:
                self.pictures.append(pixels)
                self.first_tick.append(tick)
        if len(self.pictures) > 1 and self.pictures[-1] == self.pictures[0]:
            self.pictures.pop()
            self.first_tick.pop()
        self.index = {pixels: i for i, pixels in enumerate(self.pictures)}
        if len(self.index) != len(self.pictures):
            raise RuntimeError("two ticks apart on the cycle draw the same blue wave")

    def parse(self, line):
        fields = line.split()
        pixels = []
        for x, rows in enumerate(fields[1:]):
            if rows != "-":
                pixels.extend(int(y) * self.width + x for y in rows.split(","))
        return frozenset(pixels)

    def picture_of(self, pixels):
        """The picture whose blue pixels these are, or None."""
        return self.index.get(frozenset(pixels))

    def move(self, before, after):
        """Pictures from before to after along the run: > 0 ahead, < 0 back."""
        count = len(self.pictures)
        ahead = (after - before) % count
        return ahead if ahead <= count // 2 else ahead - count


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
