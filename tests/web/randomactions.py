#!/usr/bin/python3
"""vendrik.html under a seeded run of random pointer, touch and key actions.

    randomactions.py PAGE

After every action the page must match a reference of what it has to do:
the phases and the slow motion's part, whether a run is going and whether it
is latched, the end type, the box, the lesson strip and its tempo and boxes,
the visible node and antinode labels, "Aufbau" and its steps since rest,
"Messpunkt" and the point's column (placed by clicks, taps and drags on the
plots and moved by the slider's keys), the time diagram shown or not, "Zwei
Enden" with its left end, mode, panel, beat and node labels, its "Erreger"
(E) with its frequency (N and Shift+N to the eigenfrequencies), "Zeiger" (I or
a click) with its pointer diagram, the form's scale, and the canvases (the
time diagram's and the pointer diagram's too) pixel for pixel
against a second, fresh instance of the same WebAssembly core driven straight
to the reference state (with the trace on, the lower plot holds earlier sums
that the fresh core has not seen: then only the upper plot is compared). A
failing run is shrunk to a short list of actions, which is printed.

VENDRIK_RANDOM_SEED and VENDRIK_RANDOM_ACTIONS choose another run.

The test owns the run's clock: before the page's script runs, the animation
frame requests are replaced by ones that never come by themselves; a "tick"
action calls every pending request once, at a time long after the last, by
which the next step is always due. Runs then do not depend on the machine's
speed, and a second run left going shows as a second request. Timeouts stay
the browser's own.
"""

import math
import os
import pathlib
import random
import re
import struct
import sys
import time

import cdp

PAGE_FILE = pathlib.Path(sys.argv[1]).resolve()
URL = PAGE_FILE.as_uri()
WIDTH, HEIGHT = 395, 291
PARTS = 20  # a slow step's parts
TEMPI = (1, 4, 10)
DEFAULT_SEED = 20261214
DEFAULT_ACTIONS = 3000
SHRINK_SECONDS = 75
CYCLE = 86  # steps until both waves are back where they started
COUNTED = 4 * CYCLE  # "Aufbau" counts its steps since rest up to here, then round the last cycle
PRESS_SLOP = 10  # CSS pixels a press on a plot moves before it drags the point
PROBE_START = 160  # where "Messpunkt" first asks the core to put the point
MODES = 6  # "Zwei Enden"'s modes, n = 1 ... 6
# "Erreger": its frequency in hundredths of f1, from the lowest to the top
# between equal ends (fixed right end) and unequal ones; its damping.
TOP_FREQUENCY = {0: 650, 1: 1150}
START_FREQUENCY, DAMPING = 200, 15
ONE_END_BEAT, TWO_ENDS_BEAT = 100, 40  # milliseconds between a run's pictures

CLOCK = """
(() => {
    let pending = new Map();
    let next = 1;
    let now = 1e9;
    const frame = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => { pending.set(next, callback); return next++; };
    window.cancelAnimationFrame = (id) => { pending.delete(id); };
    window.testClock = {
        tick() {
            const due = pending;
            pending = new Map();
            now += 1e6;
            for (const callback of due.values()) callback(now);
        },
        live: () => pending.size,
        // Two of the screen's own frames: moves of a pointer reach the page at a frame.
        settle: () => new Promise((resolve) => frame(() => frame(resolve))),
    };
    // Every replay starts as the first visit: no lesson strip remembered.
    try { localStorage.removeItem('vendrik.lesson'); } catch (e) {}
})();
"""

# In the page: the positions of things, and the check against a fresh core.
HELPERS = """
window.rt = {
    oracle: null,
    cancels: 0,
    async load() {
        const { instance } = await WebAssembly.instantiate(await coreBytes(), {});
        instance.exports._initialize();
        rt.oracle = instance.exports;
        return true;
    },
    places() {
        const centre = (element) => { const r = element.getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; };
        const radios = document.querySelectorAll('#RadioGroup input');
        const box = (id) => { const r = $(id).getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; };
        const [x, y, w, h] = box('PaintBox2');
        return { '>>': centre($('Button4')), '<<': centre($('Button1')), '>': centre($('Button3')), '<': centre($('Button2')),
                 fest: centre(radios[0]), offen: centre(radios[1]), Gitter: centre($('Gitter').querySelector('input')),
                 face: centre($('Label4')), plot: [x + 100.5 * w / 256, y + h / 2], Lauf: centre($('RunButton')),
                 'left fest': centre(document.querySelectorAll('#LeftEndGroup input')[0]),
                 'left offen': centre(document.querySelectorAll('#LeftEndGroup input')[1]),
                 Zeiger: centre($('PointersBox').querySelector('input')),
                 rects: { PaintBox1: box('PaintBox1'), PaintBox2: box('PaintBox2') } };
    },
    // A control scrolled out of reach, or under the plots that stay in view,
    // is scrolled back to, as a user does first. Only the control itself (a
    // radio or box with its item's text) at its centre is in reach: the
    // form around it holds the plots too.
    controls() {
        return { '>>': $('Button4'), '<<': $('Button1'), '>': $('Button3'), '<': $('Button2'),
                 fest: document.querySelectorAll('#RadioGroup input')[0], offen: document.querySelectorAll('#RadioGroup input')[1],
                 Gitter: $('Gitter'), face: $('Label4'), Lauf: $('RunButton'),
                 'left fest': document.querySelectorAll('#LeftEndGroup input')[0],
                 'left offen': document.querySelectorAll('#LeftEndGroup input')[1],
                 Zeiger: $('PointersBox').querySelector('input') };
    },
    reveal(name) {
        const element = rt.controls()[name];
        if (element && !rt.inReach(element))
            element.scrollIntoView({ block: 'end' });
        return rt.places();
    },
    // Whether a user can point at it now, without scrolling.
    reachable(name) {
        const element = rt.controls()[name];
        return !element || rt.inReach(element);
    },
    inReach(element) {
        const r = element.getBoundingClientRect();
        const hit = document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2);
        return !!hit && (element.closest('.item') || element).contains(hit);
    },
    // The control the focus went to, if it scrolled behind the plots.
    hiddenFocus: '',
    focus(name) {
        const elements = { '>>': $('Button4'), '<<': $('Button1'), '>': $('Button3'), '<': $('Button2'),
                           Gitter: $('Gitter').querySelector('input'), group: document.querySelector('#RadioGroup input:checked'),
                           slider: $('ProbeSlider') };
        const moves = document.activeElement !== elements[name];
        elements[name].focus();
        // Focus coming to a control scrolls it into view where the layout
        // scrolls, as the desktop's column does: below the plots, where a
        // user sees it. Focus that stays does not scroll.
        if (moves && !rt.hiddenFocus && !rt.inReach(elements[name]))
            rt.hiddenFocus = name;
        return document.activeElement === elements[name];
    },
    hide() {
        Object.defineProperty(document, 'hidden', { value: true, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
        delete document.hidden;
        document.dispatchEvent(new Event('visibilitychange'));
        return document.hidden === false;
    },
    check(ref) {
        if (rt.hiddenFocus)
            return `${rt.hiddenFocus} took the focus out of sight, behind the plots`;
        // "Ein Ende"'s phases; between two ends its rope waits unseen.
        const phases = [core.vendrik_phase1(), core.vendrik_phase2()];
        if (!ref.twoEnds && (phases[0] !== ref.phases[0] || phases[1] !== ref.phases[1]))
            return `phases are ${phases}, expected ${ref.phases}`;
        const live = testClock.live();
        if (live !== (ref.running ? 1 : 0))
            return `${live} run timers going, expected ${ref.running ? 1 : 0}`;
        const checked = Number(document.querySelector('#RadioGroup input:checked').value);
        if (checked !== ref.endType || endType !== ref.endType)
            return `end type ${endType}, item ${checked} checked, expected ${ref.endType}`;
        const box = $('Gitter').querySelector('input').checked;
        if (box !== ref.grid || gridOn !== ref.grid)
            return `grid ${gridOn}, box ${box}, expected ${ref.grid}`;
        const shown = ['Label1', 'Label2', 'Label3', 'Label8', 'Label9', 'Label10', 'Label11'].filter((n) => !$(n).hidden);
        const expected = !ref.grid || ref.twoEnds ? [] : ref.endType === 0 ? ['Label1', 'Label2', 'Label3'] : ['Label8', 'Label9', 'Label10', 'Label11'];
        if (shown.join() !== expected.join())
            return `labels shown: [${shown}], expected [${expected}]`;
        if (core.vendrik_part() !== ref.part)
            return `part ${core.vendrik_part()}, expected ${ref.part}`;
        if (latched !== ref.latched || $('RunButton').textContent !== (ref.latched ? 'Anhalten' : 'Laufen lassen'))
            return `latched ${latched}, button ${$('RunButton').textContent}, expected ${ref.latched}`;
        if ($('strip').hidden === ref.shown)
            return `strip hidden ${$('strip').hidden}, expected shown ${ref.shown}`;
        if (core.vendrik_options() !== ref.options)
            return `options ${core.vendrik_options()}, expected ${ref.options}`;
        const tempo = Number(document.querySelector('#TempoGroup input:checked').value);
        if (tempo !== ref.tempo)
            return `tempo item ${tempo}, expected ${ref.tempo}`;
        const formation = $('FormationBox').querySelector('input').checked;
        if (formation !== ref.formation || core.vendrik_formation_steps() !== ref.formationSteps)
            return `Aufbau ${formation} at ${core.vendrik_formation_steps()} steps, expected ${ref.formation} at ${ref.formationSteps}`;
        const probe = core.vendrik_probe(), diagram = !$('timeDiagram').hidden;
        if (probe !== ref.probe || $('ProbeBox').querySelector('input').checked !== (ref.probe >= 0)
            || diagram !== (ref.shown && ref.probe >= 0))
            return `point at ${probe}, time diagram shown ${diagram}, expected ${ref.probe}`;
        const two = rt.checkTwoEnds(ref);
        if (two)
            return two;
        const pointers = core.vendrik_pointers_on() === 1, pointerDiagram = !$('pointerDiagram').hidden;
        if (pointers !== ref.pointers || $('PointersBox').querySelector('input').checked !== ref.pointers
            || pointerDiagram !== (ref.shown && ref.probe >= 0 && ref.pointers))
            return `pointers ${pointers}, pointer diagram shown ${pointerDiagram}, expected ${ref.pointers}`;
        const antinodes = document.querySelectorAll('.antinode').length;
        const wantAntinodes = ref.grid && ref.options & 16 ? core.vendrik_antinode_count() : 0;
        if (antinodes !== wantAntinodes)
            return `${antinodes} antinode labels, expected ${wantAntinodes}`;
        // Laid out by the rule for the window: its arrangement, the plots at its scale.
        const plot = $('PaintBox1').getBoundingClientRect();
        if (upright !== ref.upright || scale !== ref.scale || Math.abs(plot.width - 256 * ref.scale) > 1 / 64)
            return `laid out ${upright ? 'upright' : 'beside'} at ${scale}, plots ${plot.width} wide, expected ${ref.upright} at ${ref.scale}`;

        // A fresh core: created with the end type, painted with the grid, stepped from the start.
        const o = rt.oracle;
        const [upper, lower] = PAGE.plots;
        o.vendrik_create(PAGE.face, upper[2], PAGE.plotHeight, lower[2], PAGE.plotHeight, ref.endType);
        o.vendrik_paint(ref.grid ? 1 : 0, ref.endType);
        o.vendrik_painted(0);
        o.vendrik_painted(1);
        if (ref.twoEnds)
            o.vendrik_set_two_ends(1, ref.leftEnd, ref.mode, ref.grid ? 1 : 0, ref.endType);
        if (ref.driven)
            o.vendrik_set_exciter(1, ref.frequency, ref.damping, ref.grid ? 1 : 0, ref.endType);
        if (!ref.twoEnds)
            o.vendrik_set_formation(ref.formation ? 1 : 0, ref.grid ? 1 : 0, ref.endType);
        for (let i = 0; i < (ref.twoEnds ? ref.twoEndsSteps : ref.formation ? ref.formationSteps : ref.steps); ++i)
            o.vendrik_step(1, ref.grid ? 1 : 0, ref.endType);
        if (!ref.twoEnds && (o.vendrik_phase1() !== ref.phases[0] || o.vendrik_phase2() !== ref.phases[1]))
            return `the fresh core is at ${o.vendrik_phase1()},${o.vendrik_phase2()} after ${ref.steps} steps, the reference at ${ref.phases}`;
        // The part by ticks: an odd one needs a quarter's five forward,
        // then tenths' twos forward or back.
        o.vendrik_set_options(ref.options & ~32);
        const tick = (forward) => { o.vendrik_set_run_forward(forward ? 1 : 0); o.vendrik_run_tick(ref.grid ? 1 : 0, ref.endType); };
        let part = 0;
        if (ref.part % 2) {
            o.vendrik_set_tempo(4);
            tick(true);
            part = 5;
        }
        o.vendrik_set_tempo(10);
        for (; part !== ref.part; part += part < ref.part ? 2 : -2)
            tick(part < ref.part);
        o.vendrik_set_options(ref.options);
        o.vendrik_set_probe(ref.probe >= 0 ? 1 : 0, ref.probe);
        // As the page: the pointers' spacing from the plots' shown width.
        const shownWidth = $('PaintBox1').getBoundingClientRect().width;
        o.vendrik_set_pointers(ref.pointers ? 1 : 0);
        o.vendrik_pointers_set_scale(shownWidth / upper[2]);
        o.vendrik_paint(ref.grid ? 1 : 0, ref.endType);
        if (o.vendrik_part() !== ref.part)
            return `the fresh core's part is ${o.vendrik_part()}, the reference's ${ref.part}`;
        for (const plot of [...(ref.options & 32 ? [0] : [0, 1]), ...(ref.probe >= 0 ? [2] : []), ...(ref.driven ? [3] : []),
                           ...(pointerDiagram ? [4] : [])]) {
            const canvas = plotOf(plot).canvas;
            const shownPixels = new Uint32Array(canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data.buffer);
            const fresh = new Uint32Array(o.memory.buffer, o.vendrik_pixels(plot), canvas.width * canvas.height);
            for (let i = 0; i < fresh.length; ++i)
                if (shownPixels[i] !== fresh[i])
                    return `${canvas.id} pixel (${i % canvas.width}, ${(i / canvas.width) | 0}) is ${shownPixels[i].toString(16)}, a fresh core has ${fresh[i].toString(16)}`;
        }
        return '';
    },
    // "Zwei Enden": the experiment the core shows, its panel, its beat and
    // what it shows around the plots.
    checkTwoEnds(ref) {
        const two = core.vendrik_two_ends() === 1;
        const choice = two ? `left end ${core.vendrik_left_end()}, mode ${core.vendrik_mode()}` : 'Ein Ende';
        const want = ref.twoEnds ? `left end ${ref.leftEnd}, mode ${ref.mode}` : 'Ein Ende';
        if (choice !== want)
            return `the core shows ${choice}, expected ${want}`;
        const driven = core.vendrik_exciter() === 1 ? `driven at ${core.vendrik_exciter_frequency()}` : 'not driven';
        const wantDriven = ref.driven ? `driven at ${ref.frequency}` : 'not driven';
        if (driven !== wantDriven || Number($('FrequencySlider').value) !== ref.frequency)
            return `the core is ${driven}, the slider at ${$('FrequencySlider').value}, expected ${wantDriven}`;
        if (core.vendrik_run_interval() !== ref.beat)
            return `a run's beat is ${core.vendrik_run_interval()} ms, expected ${ref.beat} ms`;
        const box = (id) => $(id).querySelector('input');
        if (box('TwoEndsBox').checked !== ref.twoEndsBox)
            return `Zwei Enden checked ${box('TwoEndsBox').checked}, expected ${ref.twoEndsBox}`;
        if (box('FormationBox').disabled !== ref.twoEnds)
            return `Aufbau disabled ${box('FormationBox').disabled}, expected ${ref.twoEnds}`;
        const hidden = ['twoEnds', 'LeftPanel1', 'LeftPanel2', 'ExciterBox'].filter((id) => $(id).hidden !== !ref.twoEnds)
            .concat(['FormationBox'].filter((id) => $(id).hidden !== ref.twoEnds))
            .concat(['exciter'].filter((id) => $(id).hidden !== !ref.driven));
        if (hidden.length)
            return `${hidden} hidden as not expected, Zwei Enden ${ref.twoEnds}, driven ${ref.driven}`;
        if (box('ExciterBox').checked !== ref.exciterBox)
            return `Erreger checked ${box('ExciterBox').checked}, expected ${ref.exciterBox}`;
        // Driven, the left end is shown fixed and the mode waits.
        const left = Number(document.querySelector('#LeftEndGroup input:checked').value), mode = Number($('ModeSlider').value);
        if (left !== (ref.driven ? 0 : ref.leftEnd) || mode !== ref.mode || $('ModeSlider').disabled !== ref.driven)
            return `the panel has left end ${left} and mode ${mode}, expected ${ref.leftEnd} and ${ref.mode}, driven ${ref.driven}`;
        const nodes = [...document.querySelectorAll('.placed.node')].map((label) => label.textContent).sort().join(' ');
        // The driven rope's node lines are the core's, as the frequency puts them.
        const quarters = ref.driven && ref.grid
            ? Array.from({ length: core.vendrik_mode_label_count(endType) }, (_, i) => core.vendrik_mode_label_quarters(i, endType))
            : ref.nodeQuarters;
        const wanted = quarters.map(wavelengthText).sort().join(' ');
        if (nodes !== wanted)
            return `node labels "${nodes}" shown, expected "${wanted}"`;
        return '';
    },
};
addEventListener('pointercancel', () => { rt.cancels += 1; }, true);
// The core's own rules for the reference: where a pointer places the point,
// where a key moves it.
rt.placer = null;
rt.place = async (column, endType, two) => {
    if (!rt.placer) {
        const { instance } = await WebAssembly.instantiate(await coreBytes(), {});
        instance.exports._initialize();
        rt.placer = instance.exports;
    }
    rt.placer.vendrik_create(PAGE.face, PAGE.plots[0][2], PAGE.plotHeight, PAGE.plots[1][2], PAGE.plotHeight, endType);
    if (two)
        rt.placer.vendrik_set_two_ends(1, two[0], two[1], 0, endType);
    if (two && two.length > 2)
        rt.placer.vendrik_set_exciter(1, two[2], two[3], 0, endType);
    return rt.placer.vendrik_probe_place(column, endType);
};
rt.moved = (column, move) => core.vendrik_probe_moved(column, move);
true
"""

RUNS = (">>", "<<")
STEPPERS = (">", "<")
MOUSE_TARGETS = RUNS + STEPPERS + ("fest", "offen", "Gitter", "face", "plot")
RELEASE_PLACES = ("same", ">>", "<<", ">", "<", "face", "plot", "corner")
FOCUSABLE = RUNS + STEPPERS + ("fest", "offen", "Gitter", "Lauf", "slider")
LESSON_KEYS = "ltrbsuhpamei"
PLOTS = ("PaintBox1", "PaintBox2")
# The slider's keys as the core's moves (MeasuringPoint::Move), with Shift or not.
SLIDER_KEYS = {("ArrowLeft", False): 0, ("ArrowRight", False): 1, ("ArrowLeft", True): 2, ("ArrowRight", True): 3,
               ("ArrowDown", False): 0, ("ArrowUp", True): 3, ("PageDown", False): 2, ("PageUp", False): 3,
               ("Home", False): 4, ("End", False): 5}
BOX_BITS = {"r": 1, "b": 2, "s": 4, "u": 8, "h": 16, "p": 32}
MOUSE_BUTTONS = ("left", "right", "middle")
BUTTONS_BIT = {"left": 1, "right": 2, "middle": 4}
KEYS = {".": ("Period", 190), ",": ("Comma", 188), " ": ("Space", 32), "Enter": ("Enter", 13),
        "e": ("KeyE", 69), "g": ("KeyG", 71), "ArrowDown": ("ArrowDown", 40), "ArrowUp": ("ArrowUp", 38),
        "F2": ("F2", 113), "l": ("KeyL", 76), "t": ("KeyT", 84), "r": ("KeyR", 82), "b": ("KeyB", 66),
        "s": ("KeyS", 83), "u": ("KeyU", 85), "h": ("KeyH", 72), "p": ("KeyP", 80), "a": ("KeyA", 65),
        "m": ("KeyM", 77), "i": ("KeyI", 73), "z": ("KeyZ", 90), "n": ("KeyN", 78), "N": ("KeyN", 78),
        "ArrowLeft": ("ArrowLeft", 37), "ArrowRight": ("ArrowRight", 39), "Home": ("Home", 36),
        "End": ("End", 35), "PageUp": ("PageUp", 33), "PageDown": ("PageDown", 34), "Escape": ("Escape", 27)}


def random_actions(seed, count):
    """A list of actions: tuples of a kind and its arguments."""
    rng = random.Random(seed)
    # Ticks dominate, as time does in a lesson; the rest come often enough
    # to meet every state many times.
    kinds = {"down": 14, "up": 12, "move": 4, "touch start": 5, "touch end": 3, "touch cancel": 2, "touch move": 2,
             "press key": 6, "hold ctrl key": 4, "release key": 6, "ctrl key": 4, "hold on run": 4,
             "release hold key": 4, "enter on": 2, "space on box": 2, "arrow in group": 2, "blur": 2, "hide": 1,
             "resize": 3, "tick": 30, "strip key": 2, "lesson key": 14, "down on Lauf": 3, "place": 10,
             "slider key": 5, "two ends key": 2, "mode key": 3, "left end": 2,
             "ticks": 3, "pointers box": 2}
    names, weights = zip(*kinds.items())
    actions = []
    for kind in rng.choices(names, weights, k=count):
        if kind == "down":
            target = rng.choice(MOUSE_TARGETS)
            # The plots' own menu takes other buttons; run buttons take any.
            actions.append((kind, target, rng.choice(MOUSE_BUTTONS) if target in RUNS else "left"))
        elif kind in ("up", "move"):
            actions.append((kind, rng.choice(RELEASE_PLACES)))
        elif kind == "touch start":
            actions.append((kind, rng.choice(RUNS)))
        elif kind in ("press key", "hold ctrl key", "release key"):
            actions.append((kind, rng.choice(".,"), rng.random() < 0.5))
        elif kind == "ctrl key":
            actions.append((kind, rng.choice("eg")))
        elif kind == "hold on run":
            actions.append((kind, rng.choice(RUNS), rng.choice((" ", "Enter"))))
        elif kind == "release hold key":
            actions.append((kind, rng.choice((" ", "Enter"))))
        elif kind == "enter on":
            actions.append((kind, rng.choice(STEPPERS)))
        elif kind == "arrow in group":
            actions.append((kind, rng.choice(("ArrowDown", "ArrowUp"))))
        elif kind == "resize":
            actions.append((kind, rng.randint(200, 1200), rng.randint(150, 900)))
        elif kind == "lesson key":
            actions.append((kind, rng.choice(LESSON_KEYS)))
        elif kind == "down on Lauf":
            actions.append(("down", "Lauf", "left"))
        elif kind == "place":
            # A click or a tap on a plot's column, or a drag to another, off the plot
            # too; a press starts clear of the end bar, which may take a sliver of
            # the last column at a small scale.
            to = rng.randint(-5, 260) if rng.random() < 0.5 else None
            actions.append((kind, rng.choice(PLOTS), rng.randint(4, 251), to, rng.choice(("mouse", "touch"))))
        elif kind == "slider key":
            actions.append((kind, *rng.choice(list(SLIDER_KEYS))))
        elif kind == "mode key":
            actions.append((kind, rng.random() < 0.4))
        elif kind == "left end":
            actions.append((kind, rng.choice(("left fest", "left offen"))))
        elif kind == "ticks":
            # A run left going for a while, far round a mode's cycle.
            actions.append((kind, rng.randint(10, 250)))
        else:
            actions.append((kind,))
    return actions


def describe(action):
    kind, *args = action
    key = lambda k: {" ": "Space", "Enter": "Return"}.get(k, k)
    return {
        "down": lambda: f"press {args[1]} mouse button on {args[0]}",
        "up": lambda: f"release the mouse over {args[0]}".replace("over same", "where it is"),
        "move": lambda: f"move the mouse over {args[0]}".replace("over same", "a little"),
        "touch start": lambda: f"touch {args[0]}",
        "touch end": lambda: "lift the finger",
        "touch cancel": lambda: "touch cancelled",
        "touch move": lambda: "slide the finger off to the plot",
        "press key": lambda: f"type {args[0]}" + (" (with Ctrl released first)" if args[1] else ""),
        "hold ctrl key": lambda: f"hold Ctrl+{args[0]}" + (" with auto-repeat" if args[1] else ""),
        "release key": lambda: f"release {args[0]}" + (" and Ctrl" if args[1] else ""),
        "ctrl key": lambda: f"Ctrl+{args[0].upper()}",
        "hold on run": lambda: f"focus {args[0]} and hold {key(args[1])}",
        "release hold key": lambda: f"release {key(args[0])}",
        "enter on": lambda: f"focus {args[0]} and press Return",
        "space on box": lambda: "focus Gitter and press Space",
        "arrow in group": lambda: f"focus the end type and press {args[0]}",
        "blur": lambda: "the window loses focus",
        "hide": lambda: "the page is hidden and shown again",
        "resize": lambda: f"resize the window to {args[0]}x{args[1]}",
        "tick": lambda: "timer tick (if running)",
        "ticks": lambda: f"{args[0]} timer ticks (if running)",
        "strip key": lambda: "press F2 (lesson strip)",
        "lesson key": lambda: f"press {args[0].upper()} (lesson strip)",
        "place": lambda: (f"{'click' if args[3] == 'mouse' else 'tap'} {args[0]} at column {args[1]}"
                          + (f" and drag to column {args[2]}" if args[2] is not None else "")),
        "slider key": lambda: f"focus the slider and press {'Shift+' if args[1] else ''}{args[0]}",
        "two ends key": lambda: "press Z (Zwei Enden)",
        "mode key": lambda: "press Shift+N (previous mode)" if args[0] else "press N (next mode)",
        "left end": lambda: f"click {args[0].replace('left ', '')} in Linkes Ende",
        "pointers box": lambda: "click Zeiger",
    }[kind]()


def up(phase):
    return 0 if phase + 3 > 255 else phase + 3


def down(phase):
    return 255 if phase - 3 < 0 else phase - 3


def float32(value):
    """A coordinate as a pointer event carries it."""
    return struct.unpack("f", struct.pack("f", value))[0]


class Reference:
    """What the page must be in, kept by the desktop program's rules, and
    what the user is holding (a mouse button, a finger, keys). Where the
    point goes, the core says (core: probe_place(column, end type),
    probe_moved(column, move))."""

    def __init__(self, core):
        self.core = core
        self.formation = False  # "Aufbau"
        self.formation_steps = 0  # steps since the rope was at rest
        self.probe = None  # the point's column while "Messpunkt" is on
        self.kept = None  # where the point was, kept while it is off
        self.press = None  # a left press on a plot with the point shown: where it began, and whether it moved
        self.steps = 0  # forward steps from the end type's start, modulo a cycle
        self.end_type = 0
        self.grid = False
        self.running = False
        self.forward = True
        self.size = (WIDTH, HEIGHT)
        self.focus = None
        self.key_hold = None  # (key, run button) for Space or Return held on a focused run button
        self.mouse = None  # (target, button)
        self.touch = None
        self.pointer_over = None  # what the mouse is over, where the test put it
        self.keys_down = set()
        self.ctrl_holds = set()  # "." and "," held with Ctrl
        self.part = 0  # twentieths of a step past the whole state
        self.latched = False  # a run started with "Laufen lassen"
        self.shown = False  # the lesson strip
        self.options = 7  # red, blue and sum
        self.tempo = 0  # index into TEMPI
        # "Zwei Enden": the strip's box (kept while the strip is hidden), the
        # panel's left end and mode, and the steps into the mode's cycle.
        self.two_ends_box = False
        self.left_end = 0
        self.mode = 1
        self.two_ends_steps = 0
        # "Erreger": its box (kept while "Zwei Enden" is off) and frequency;
        # the steps then count from rest.
        self.exciter_box = False
        self.pointers = False  # "Zeiger", kept while the strip is hidden
        self.frequency = START_FREQUENCY

    def driven(self):
        return self.two_ends() and self.exciter_box

    # The eigenfrequencies: every whole multiple of f1 between equal ends,
    # the odd ones between unequal; the driven left end is fixed.
    def next_eigenfrequency(self, up):
        eigen = [f for f in range(100, TOP_FREQUENCY[self.end_type] + 1, 100) if self.end_type == 0 or f // 100 % 2]
        found = [f for f in eigen if f > self.frequency] if up else [f for f in eigen if f < self.frequency]
        return (min(found) if up else max(found)) if found else self.frequency

    # The experiment follows the box while the strip is shown; its panel
    # stands below the strip then.
    def two_ends(self, shown=None, box=None):
        return (self.shown if shown is None else shown) and (self.two_ends_box if box is None else box)

    # The rope holds n half wavelengths between equal ends, 2n - 1 quarters
    # between unequal ones. A step moves both waves the same distance in
    # every mode, so the fundamental's period takes 100 steps, twice that
    # between unequal ends.
    def quarters_in_rope(self):
        return 2 * self.mode if self.left_end == self.end_type else 2 * self.mode - 1

    def mode_cycle(self):
        return 100 if self.left_end == self.end_type else 200

    # Node lines inside the rope, in quarters from the right end: an even
    # number of them from a fixed end, odd from an open one.
    def node_quarters(self):
        if not (self.two_ends() and self.grid):
            return []
        return [q for q in range(1, self.quarters_in_rope()) if q % 2 == self.end_type]

    def layout(self, size=None, shown=None, diagram=None, box=None, exciter=None, pointers=None):
        shown = self.shown if shown is None else shown
        diagram = self.diagram() if diagram is None else diagram
        exciter = self.exciter_box if exciter is None else exciter
        pointers = self.pointers if pointers is None else pointers
        return self.core.layout(size or self.size, shown, diagram, self.two_ends(shown, box),
                                self.two_ends(shown, box) and exciter, pointers)

    def two_ends_choice(self):
        if self.driven():
            return [self.left_end, self.mode, self.frequency, DAMPING]
        return [self.left_end, self.mode] if self.two_ends() else None

    # Every change of the experiment, the ends or the mode starts the waves
    # again and ends any run, held or latched; "Ein Ende" comes back at its start.
    def restart_experiment(self):
        self.latched = False
        self.running = False
        if self.two_ends():
            self.two_ends_steps = 0
            self.part = 0
        else:
            self.restart()

    def choose_mode(self, mode):
        if self.two_ends() and mode != self.mode:
            self.mode = mode
            self.restart_experiment()

    def phases(self):
        phase1, phase2 = 0, 0 if self.end_type == 0 else 63
        for _ in range(self.steps):
            phase1, phase2 = down(phase1), up(phase2)
        return [phase1, phase2]

    def state(self):
        return {"phases": self.phases(), "steps": self.steps, "running": self.running, "endType": self.end_type,
                "grid": self.grid, "size": list(self.size), "part": self.part, "latched": self.latched,
                "shown": self.shown, "options": self.options, "tempo": self.tempo,
                "formation": self.formation,
                # The core counts the driven rope's steps since rest as it counts the formation's.
                "formationSteps": self.formation_steps if self.formation and not self.two_ends()
                                  else self.two_ends_steps if self.driven() else 0,
                "probe": -1 if self.probe is None else self.probe,
                "upright": self.layout()[0], "scale": self.layout()[1],
                "twoEnds": self.two_ends(), "twoEndsBox": self.two_ends_box, "leftEnd": self.left_end,
                "mode": self.mode, "twoEndsSteps": self.two_ends_steps, "nodeQuarters": self.node_quarters(),
                "pointers": self.pointers,
                "driven": self.driven(), "exciterBox": self.exciter_box, "frequency": self.frequency, "damping": DAMPING,
                "beat": TWO_ENDS_BEAT if self.two_ends() else ONE_END_BEAT}

    def diagram(self):
        return self.probe is not None

    def at_rest(self):
        if self.driven():
            return self.two_ends_steps == 0 and self.part == 0
        return self.formation and not self.two_ends() and self.formation_steps == 0 and self.part == 0

    # With "Aufbau" a step back at the rope at rest does nothing; the count
    # goes round the last cycle once the standing wave has long formed.
    def whole_step(self, forward):
        if self.driven():
            # From rest, with no cycle: a step back at rest does nothing.
            if forward or self.two_ends_steps > 0:
                self.two_ends_steps += 1 if forward else -1
            return
        if self.two_ends():
            self.two_ends_steps = (self.two_ends_steps + (1 if forward else -1)) % self.mode_cycle()
            return
        if self.formation:
            if not forward and self.formation_steps == 0:
                return
            self.formation_steps += 1 if forward else -1
            if self.formation_steps >= COUNTED:
                self.formation_steps -= CYCLE
        self.steps = (self.steps + (1 if forward else -1)) % CYCLE

    # A backward run at the rope at rest ends there, its button or key still held.
    def end_run_at_rest(self):
        if self.running and not self.latched and not self.forward and self.at_rest():
            self.running = False

    def restart(self):
        self.steps = 0
        self.part = 0
        self.formation_steps = 0

    def end_latched(self):
        if self.latched:
            self.latched = False
            self.running = False

    # ">" and "<": from between two states on to the next one, or back to the one left.
    def step(self, forward):
        self.end_latched()
        if forward or self.part == 0:
            self.whole_step(forward)
        self.part = 0

    # A run's tick at the tempo, in parts of a step; at 1x from a whole state a whole step.
    def tick(self):
        move = PARTS // TEMPI[self.tempo]
        if self.forward:
            self.part += move
            if self.part >= PARTS:
                self.part = 0
                self.whole_step(True)
        elif self.part == 0:
            if self.at_rest():
                return
            self.part = PARTS - move
            self.whole_step(False)
        else:
            self.part = max(self.part - move, 0)

    def set_end_type(self, end_type):
        if end_type != self.end_type:
            self.end_type = end_type
            # Back between equal ends the frequency comes into their range.
            if self.driven():
                self.frequency = min(self.frequency, TOP_FREQUENCY[self.end_type])
            if self.two_ends():
                self.restart_experiment()
            else:
                self.end_latched()
                self.restart()

    # Holds end; a latched run goes on.
    def stop(self):
        if not self.latched:
            self.running = False

    def start(self, forward):
        self.end_latched()
        self.running = True
        self.forward = forward

    def run_button(self):
        if self.latched:
            self.end_latched()
        else:
            self.start(True)
            self.latched = True

    def move_focus(self, target):
        # A run button that loses the focus lets go of the key held on it.
        if self.key_hold and self.key_hold[1] != target:
            self.key_hold = None
            self.stop()
        self.focus = target

    def click(self, target):
        if target in STEPPERS:
            self.step(target == ">")
        elif target in ("fest", "offen"):
            self.set_end_type(0 if target == "fest" else 1)
        elif target == "Gitter":
            self.grid = not self.grid
        elif target == "Lauf":
            self.run_button()

    def possible(self, action):
        """Whether a user can do this now: a held button cannot be pressed again."""
        kind, *args = action
        # A finger and the mouse are not used at once: the browser makes mouse
        # events of a tap, on the one mouse pointer the test drives too.
        if kind == "down":
            return self.mouse is None and self.touch is None and (args[0] != "Lauf" or self.shown)
        if kind == "up":
            return self.mouse is not None
        if kind == "touch start":
            return self.touch is None and self.mouse is None
        if kind in ("touch end", "touch cancel", "touch move"):
            return self.touch is not None
        if kind in ("press key", "hold ctrl key"):
            return args[0] not in self.keys_down
        if kind == "release key":
            return args[0] in self.keys_down
        if kind in ("hold on run",):
            return not self.keys_down & {" ", "Enter"}
        if kind == "enter on":
            return "Enter" not in self.keys_down
        if kind == "space on box":
            return " " not in self.keys_down
        if kind == "release hold key":
            return args[0] in self.keys_down
        # A resize or F2 moves the form under a finger, which the browser
        # then takes as a new tap or a cancel: left out while one is down;
        # so does the time diagram, shown or hidden by M.
        if kind in ("strip key", "resize", "two ends key") or action in (("lesson key", "m"), ("lesson key", "e"),
                                                                          ("lesson key", "i")):
            return self.touch is None
        # Driven, the left end waits, disabled.
        if kind == "left end":
            return self.mouse is None and self.touch is None and self.two_ends() and not self.driven()
        if kind == "place":
            return self.mouse is None and self.touch is None
        if kind == "pointers box":
            return self.mouse is None and self.touch is None and self.shown
        if kind == "slider key":
            return self.shown and self.probe is not None
        return True

    def switch_pointers(self):
        # The pointer diagram can turn the layout too.
        if self.layout(pointers=True)[0] != self.layout(pointers=False)[0]:
            self.key_hold = None
            self.stop()
        self.pointers = not self.pointers

    def set_probe(self, column):
        self.probe = self.kept = column

    def pointer(self, events, rects):
        """A pointer's events on the page ("down", x, y, the plot pressed or
        None; "move", x, y; "up", x, y, whether a long press opened the
        menu), with the plots' rectangles then, as the point follows them:
        a press on a plot while it is shown that lifts places it there, one
        that moves more than a little drags it along."""
        def column(x, plot):
            left, _, width, _ = rects[plot]
            return math.floor((x - left) * 256 / width)

        for kind, x, y, *more in events:
            x, y = float32(x), float32(y)
            if kind == "down":
                self.press = {"plot": more[0], "x": x, "y": y, "moved": False} \
                    if more[0] and self.probe is not None else None
            elif kind == "move" and self.press and self.probe is not None:
                self.press["moved"] = self.press["moved"] or math.hypot(x - self.press["x"],
                                                                         y - self.press["y"]) > PRESS_SLOP
                if self.press["moved"]:
                    self.set_probe(min(max(column(x, self.press["plot"]), 0), 255))
            elif kind == "up" and more[0]:
                # A long press opened the plots' menu, which stops a held run
                # and takes the focus; Escape closed it.
                self.press = None
                self.stop()
                self.move_focus(None)
            elif kind == "up" and self.press:
                plot, self.press = self.press["plot"], None
                if self.probe is not None:
                    self.set_probe(self.core.probe_place(column(x, plot), self.end_type, self.two_ends_choice()))

    def apply(self, action, events=(), rects=None):
        self.act(action)
        self.pointer(events, rects)
        self.end_run_at_rest()

    def act(self, action):
        kind, *args = action
        if kind == "down":
            target, button = args
            self.move_focus(target if target in FOCUSABLE else None)
            if target in RUNS:
                self.start(target == ">>")
            self.mouse = (target, button)
            self.pointer_over = target
        elif kind == "up":
            target, button = self.mouse
            place = self.pointer_over if args[0] == "same" else args[0]
            if target in RUNS:
                # Every release stops the one shared run, wherever it happens;
                # a key still held on a run button stays held.
                self.stop()
            elif button == "left" and place == target and (target != "Lauf" or self.shown):
                self.click(target)
            self.mouse = None
        elif kind == "move":
            if args[0] != "same":
                self.pointer_over = args[0]
        elif kind == "touch start":
            self.start(args[0] == ">>")
            self.touch = args[0]
        elif kind in ("touch end", "touch cancel"):
            self.stop()
            self.touch = None
        elif kind == "press key":
            self.step(args[0] == ".")
        elif kind == "hold ctrl key":
            self.keys_down.add(args[0])
            self.ctrl_holds.add(args[0])
            self.start(args[0] == ".")
        elif kind == "release key":
            self.keys_down.discard(args[0])
            if args[0] in self.ctrl_holds:
                self.ctrl_holds.discard(args[0])
                self.stop()
        elif kind == "ctrl key":
            if args[0] == "e":
                self.set_end_type(1 - self.end_type)
            else:
                self.grid = not self.grid
        elif kind == "hold on run":
            self.move_focus(args[0])
            self.keys_down.add(args[1])
            self.key_hold = (args[1], args[0])
            self.start(args[0] == ">>")
        elif kind == "release hold key":
            self.keys_down.discard(args[0])
            # Space let go presses only the control it went down on, which
            # is a run button here.
            if self.key_hold and self.key_hold[0] == args[0]:
                self.key_hold = None
                self.stop()
        elif kind == "enter on":
            self.move_focus(args[0])
            self.step(args[0] == ">")
        elif kind == "space on box":
            self.move_focus("Gitter")
            self.grid = not self.grid
        elif kind == "arrow in group":
            self.move_focus("fest" if self.end_type == 0 else "offen")
            self.set_end_type(1 - self.end_type)
            self.focus = "fest" if self.end_type == 0 else "offen"
        elif kind in ("blur", "hide"):
            self.key_hold = None
            self.stop()
        elif kind == "resize":
            # Turning between the layouts ends the holds, as losing the window does.
            if self.layout()[0] != self.layout(size=tuple(args))[0]:
                self.key_hold = None
                self.stop()
            self.size = (args[0], args[1])
            self.pointer_over = "corner"
        elif kind == "tick":
            if self.running:
                self.tick()
        elif kind == "ticks":
            for _ in range(args[0]):
                if self.running:
                    self.tick()
                self.end_run_at_rest()
        elif kind == "strip key":
            # The strip can turn the layout too.
            if self.layout()[0] != self.layout(shown=not self.shown)[0]:
                self.key_hold = None
                self.stop()
            was = self.two_ends()
            self.shown = not self.shown
            if self.two_ends() != was:
                self.restart_experiment()
            if self.mouse:
                self.pointer_over = "corner"
        elif kind == "lesson key" and self.shown:
            key = args[0]
            if key == "l":
                self.run_button()
            elif key == "t":
                self.tempo = (self.tempo + 1) % len(TEMPI)
            elif key == "a" and self.two_ends():
                pass  # hidden: "Aufbau" is for one end
            elif key == "e" and self.two_ends():
                # The exciter's panel can turn the layout too.
                if self.layout()[0] != self.layout(exciter=not self.exciter_box)[0]:
                    self.key_hold = None
                    self.stop()
                self.exciter_box = not self.exciter_box
                self.restart_experiment()
                if self.mouse:
                    self.pointer_over = "corner"
            elif key == "e":
                pass  # the box is shown between two ends only
            elif key == "i":
                self.switch_pointers()
                if self.mouse:
                    self.pointer_over = "corner"
            elif key == "a":
                # The waves start again, as at a change of end.
                self.end_latched()
                self.formation = not self.formation
                self.restart()
            elif key == "m":
                # The time diagram can turn the layout too.
                if self.layout(diagram=True)[0] != self.layout(diagram=False)[0]:
                    self.key_hold = None
                    self.stop()
                if self.probe is None:
                    if self.kept is None:
                        self.kept = self.core.probe_place(PROBE_START, self.end_type, self.two_ends_choice())
                    self.probe = self.kept
                else:
                    self.probe = None
                if self.mouse:
                    self.pointer_over = "corner"
            else:
                self.options ^= BOX_BITS[key]
        elif kind == "place":
            plot, column, to, how = args
            if how == "mouse":
                self.move_focus(None)
        elif kind == "slider key":
            self.move_focus("slider")
            move = SLIDER_KEYS[tuple(args)]
            if self.two_ends() and not self.driven() and move in (2, 3):
                # A quarter wavelength of the mode, in whole columns.
                quarter = 256 // self.quarters_in_rope()
                self.set_probe(min(max(self.probe + (quarter if move == 3 else -quarter), 0), 255))
            else:
                self.set_probe(self.core.probe_moved(self.probe, move))
        elif kind == "two ends key" and self.shown:
            # The panel can turn the layout too.
            if self.layout()[0] != self.layout(box=not self.two_ends_box)[0]:
                self.key_hold = None
                self.stop()
            self.two_ends_box = not self.two_ends_box
            self.restart_experiment()
            if self.mouse:
                self.pointer_over = "corner"
        elif kind == "mode key" and self.driven():
            # Driven, N and Shift+N go to the eigenfrequencies; the last one stays.
            frequency = self.next_eigenfrequency(not args[0])
            if frequency != self.frequency:
                self.frequency = frequency
                self.restart_experiment()
        elif kind == "mode key":
            self.choose_mode((self.mode - 2) % MODES + 1 if args[0] else self.mode % MODES + 1)
        elif kind == "pointers box":
            self.move_focus("Zeiger")
            self.switch_pointers()
        elif kind == "left end":
            self.move_focus(args[0])
            left = 0 if args[0] == "left fest" else 1
            if left != self.left_end:
                self.left_end = left
                self.restart_experiment()


class Replay:
    """One fresh page, the actions done to it as a user does them."""

    def layout(self, size, shown, diagram, two_ends=False, exciter=False, pointers=False):
        """(upright, plot scale) the page's layout rule gives a window, asked
        without laying the page out (then laid out for its own window again)."""
        width, height = size
        return tuple(self.page.eval(f"""(() => {{
            const l = layoutModule();
            const at = l.vendrik_layout({width}, {height}, devicePixelRatio, touchScreen() ? 1 : 0, {int(shown)}, {int(shown and diagram)}, {int(shown and two_ends)}, {int(shown and two_ends and exciter)}, {int(shown and diagram and pointers)}) / 8;
            const n = new Float64Array(l.memory.buffer);
            const result = [n[at + 3] === 1, n[at + 1]];
            fit();
            return result;
        }})()"""))

    def __init__(self, browser):
        self.page = browser.new_page()
        page = self.page
        page.send("Page.enable")
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": CLOCK})
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1, "mobile": False})
        page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        page.send("Page.navigate", {"url": URL})
        page.wait_for("document.body && document.body.dataset.ready === '1'")
        page.eval(HELPERS)
        page.eval("rt.load()")
        self.reference = Reference(self)
        self.places = page.eval("rt.places()")
        self.mouse_at = (0, 0)

    def close(self):
        self.page.close()

    def run(self, actions):
        """(the actions done up to the first after which the page is wrong, what is
        wrong), or None. Actions a user could not do then are left out."""
        done = []
        problem = self.check()
        if problem:
            return done, problem
        for action in actions:
            if not self.reference.possible(action):
                continue
            action, events = self.perform(action)
            self.reference.apply(action, events, self.places["rects"])
            done.append(action)
            problem = self.check()
            if problem:
                return done, problem
        return None

    def check(self):
        return self.page.eval(f"rt.check({json_of(self.reference.state())})")

    # The core's rules, for the reference.
    def probe_place(self, column, end_type, two_ends=None):
        return self.page.eval(f"rt.place({column}, {end_type}, {json_of(two_ends)})")

    def probe_moved(self, column, move):
        return self.page.eval(f"rt.moved({column}, {move})")

    def at_column(self, plot, column):
        left, top, width, height = self.places["rects"][plot]
        return (left + (column + 0.5) * width / 256, top + height / 2)

    def settle(self):
        """Waits until the moves sent have reached the page, at its next frame."""
        self.page.eval("testClock.settle()")

    def gesture(self, plot, column, to, how):
        """A click or a tap on a plot's column, or a drag from it to another;
        the pointer's events as the reference follows them."""
        page = self.page
        start = self.at_column(plot, column)
        events = [("down", *start, plot)]
        if how == "mouse":
            self.mouse_at = start
            page.mouse("mouseMoved", *start, "none", 0)
            page.mouse("mousePressed", *start)
        else:
            page.touch("touchStart", [start])
        end = start
        if to is not None:
            end = self.at_column(plot, to)
            if how == "mouse":
                self.mouse_at = end
                page.mouse("mouseMoved", *end, "left", 1)
            else:
                page.touch("touchMove", [end])
            self.settle()
            events.append(("move", *end))
        if how == "mouse":
            page.mouse("mouseReleased", *end, "left", 0)
            return events + [("up", *end, False)]
        page.touch("touchEnd", [])
        # A finger held still longer than a long press opens the menu instead.
        long = page.eval("!document.getElementById('menu').hidden")
        if long:
            self.key("keyDown", "Escape")
            self.key("keyUp", "Escape")
        return events + [("up", *end, long)]

    def to_corner(self):
        """The form moved under a held mouse: the mouse is put somewhere known."""
        self.places = self.page.eval("rt.places()")
        if not self.reference.mouse:
            return []
        self.mouse_at = self.place("corner")
        self.page.mouse("mouseMoved", *self.mouse_at, self.reference.mouse[1], self.held_buttons())
        self.settle()
        return [("move", *self.mouse_at)]

    def place(self, name):
        if name == "corner":
            return (1, 1)
        if name == "same":
            return self.mouse_at
        # Only while nothing is held: scrolling moves the form under a pointer.
        if not self.reference.mouse and self.reference.touch is None:
            self.places = self.page.eval(f"rt.reveal({json_of(name)})")
        return tuple(self.places[name])

    def held_buttons(self):
        return BUTTONS_BIT[self.reference.mouse[1]] if self.reference.mouse else 0

    def key(self, kind, key, modifiers=0, repeat=False):
        code, key_code = KEYS[key]
        text = key if len(key) == 1 else ("\r" if key == "Enter" else None)
        self.page.key(kind, key, code, key_code, modifiers, repeat=repeat, text=text)

    def focus(self, name):
        if not self.page.eval(f"rt.focus({json_of(name)})"):
            raise cdp.Error(f"{name} took no focus")
        # Focus scrolls a control into view where the layout scrolls.
        self.places = self.page.eval("rt.places()")

    def perform(self, action):
        """Does the action; returns it as done and the pointer's events on the
        page, as the reference follows them."""
        # A held mouse cannot scroll to a control that went behind the plots
        # or out of view: it is let go elsewhere.
        if action[0] == "up" and action[1] not in ("same", "corner") \
                and not self.page.eval(f"rt.reachable({json_of(action[1])})"):
            action = ("up", "corner")
        held = self.reference.mouse and action[0] != "up"
        scrolled = held and self.page.eval("[scrollX, scrollY]")
        events = self.do(action)
        # Focus scrolls the form under a held mouse, as a resize moves it:
        # the mouse is put somewhere known.
        if held and self.page.eval("[scrollX, scrollY]") != scrolled:
            self.reference.pointer_over = "corner"
            events = events + self.to_corner()
        return action, events

    def do(self, action):
        page, reference = self.page, self.reference
        kind, *args = action
        if kind == "down":
            target, button = args
            self.mouse_at = self.place(target)
            page.mouse("mouseMoved", *self.mouse_at, "none", 0)
            page.mouse("mousePressed", *self.mouse_at, button, BUTTONS_BIT[button])
            return [("down", *self.mouse_at, "PaintBox2" if target == "plot" else None)]
        elif kind == "up":
            button = reference.mouse[1]
            if args[0] != "same":
                self.mouse_at = self.place(args[0])
                page.mouse("mouseMoved", *self.mouse_at, button, BUTTONS_BIT[button])
            page.mouse("mouseReleased", *self.mouse_at, button, 0)
            moved = [("move", *self.mouse_at)] if args[0] != "same" else []
            return moved + [("up", *self.mouse_at, False)]
        elif kind == "move":
            self.mouse_at = self.place(args[0])
            # While a button is held, a move names it, or the browser takes it as let go.
            held = reference.mouse[1] if reference.mouse else "none"
            page.mouse("mouseMoved", *self.mouse_at, held, self.held_buttons())
            self.settle()
            return [("move", *self.mouse_at)]
        elif kind == "place":
            return self.gesture(*args)
        elif kind == "slider key":
            key, shift = args
            self.focus("slider")
            self.key("keyDown", key, cdp.SHIFT if shift else 0)
            self.key("keyUp", key, cdp.SHIFT if shift else 0)
        elif kind == "touch start":
            page.touch("touchStart", [self.place(args[0])])
        elif kind == "touch move":
            page.touch("touchMove", [self.place("plot")])
        elif kind == "touch end":
            page.touch("touchEnd", [])
        elif kind == "touch cancel":
            # A cancel cannot be refused, so the browser does not wait for
            # the page to take it before it answers.
            seen = page.eval("rt.cancels")
            page.touch("touchCancel", [])
            page.wait_for(f"rt.cancels > {seen}")
        elif kind == "press key":
            self.key("keyDown", args[0])
            self.key("keyUp", args[0])
        elif kind == "hold ctrl key":
            self.key("keyDown", args[0], cdp.CTRL)
            if args[1]:
                self.key("keyDown", args[0], cdp.CTRL, repeat=True)
        elif kind == "release key":
            self.key("keyUp", args[0], cdp.CTRL if not args[1] else 0)
        elif kind == "ctrl key":
            self.key("keyDown", args[0], cdp.CTRL)
            self.key("keyUp", args[0], cdp.CTRL)
        elif kind == "hold on run":
            self.focus(args[0])
            self.key("keyDown", args[1])
        elif kind == "release hold key":
            self.key("keyUp", args[0])
        elif kind == "enter on":
            self.focus(args[0])
            self.key("keyDown", "Enter")
            self.key("keyUp", "Enter")
        elif kind == "space on box":
            self.focus("Gitter")
            self.key("keyDown", " ")
            self.key("keyUp", " ")
        elif kind == "arrow in group":
            self.focus("group")
            self.key("keyDown", args[0])
            self.key("keyUp", args[0])
        elif kind == "blur":
            page.eval("dispatchEvent(new FocusEvent('blur')), true")
        elif kind == "hide":
            page.eval("rt.hide()")
        elif kind == "resize":
            width, height = args
            page.send("Emulation.setDeviceMetricsOverride",
                      {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
            page.wait_for(f"innerWidth === {width} && innerHeight === {height} && "
                          f"scale === {reference.layout(size=(width, height))[1]!r}")
            return self.to_corner()
        elif kind == "tick":
            page.eval("testClock.tick(), true")
        elif kind == "ticks":
            page.eval(f"(() => {{ for (let i = 0; i < {args[0]}; ++i) testClock.tick(); return true; }})()")
        elif kind == "strip key":
            self.key("keyDown", "F2")
            self.key("keyUp", "F2")
            # The form moves as it grows or shrinks.
            return self.to_corner()
        elif kind == "lesson key":
            self.key("keyDown", args[0])
            self.key("keyUp", args[0])
            # "Messpunkt" and "Erreger" move the form as they grow or shrink it.
            if args[0] in "mei" and reference.shown:
                return self.to_corner()
        elif kind == "two ends key":
            self.key("keyDown", "z")
            self.key("keyUp", "z")
            if reference.shown:
                return self.to_corner()
        elif kind == "mode key":
            key = "N" if args[0] else "n"
            self.key("keyDown", key, cdp.SHIFT if args[0] else 0)
            self.key("keyUp", key, cdp.SHIFT if args[0] else 0)
        elif kind == "pointers box":
            self.mouse_at = self.place("Zeiger")
            page.mouse("mouseMoved", *self.mouse_at, "none", 0)
            page.mouse("mousePressed", *self.mouse_at, "left", 1)
            page.mouse("mouseReleased", *self.mouse_at, "left", 0)
            # The pointer diagram moves the form as it comes or goes.
            return [("down", *self.mouse_at, None), ("up", *self.mouse_at, False)] + self.to_corner()
        elif kind == "left end":
            self.mouse_at = self.place(args[0])
            page.mouse("mouseMoved", *self.mouse_at, "none", 0)
            page.mouse("mousePressed", *self.mouse_at, "left", 1)
            page.mouse("mouseReleased", *self.mouse_at, "left", 0)
            return [("down", *self.mouse_at, None), ("up", *self.mouse_at, False)]
        return []


def json_of(value):
    import json
    return json.dumps(value)


def run_fresh(browser, actions):
    replay = Replay(browser)
    try:
        return replay.run(actions)
    finally:
        replay.close()


def shrink(browser, failing):
    """Deletes ever smaller runs of actions while the rest still fails,
    within a time budget; what is left is what a developer reads."""
    budget = time.monotonic() + float(os.environ.get("VENDRIK_SHRINK_SECONDS", SHRINK_SECONDS))
    chunk = max(len(failing) // 2, 1)
    while True:
        start = 0
        while start + chunk <= len(failing):
            if time.monotonic() > budget:
                return failing
            candidate = failing[:start] + failing[start + chunk:]
            failure = run_fresh(browser, candidate)
            if failure:
                failing = failure[0]
            else:
                start += chunk
        if chunk == 1:
            return failing
        chunk //= 2


def main():
    seed = int(os.environ.get("VENDRIK_RANDOM_SEED", DEFAULT_SEED))
    count = int(os.environ.get("VENDRIK_RANDOM_ACTIONS", DEFAULT_ACTIONS))
    actions = random_actions(seed, count)
    browser = cdp.Browser(["--lang=de-DE", "--accept-lang=de-DE,de", "--touch-events=enabled"])
    try:
        began = time.monotonic()
        failure = run_fresh(browser, actions)
        print(f"{count} actions in {time.monotonic() - began:.1f} s")
        if not failure:
            print(f"PASS seed {seed}")
            return 0
        done, problem = failure
        print(f"FAIL seed {seed} (VENDRIK_RANDOM_SEED={seed}): after {len(done)} actions done, {problem}")
        shortest = shrink(browser, done)
        again = run_fresh(browser, shortest)
        print(f"shortest list that shows it ({len(shortest)} actions), ending in: "
              f"{again[1] if again else '(did not fail again)'}")
        for i, action in enumerate(shortest):
            print(f"  {i + 1}. {describe(action)}")
        return 1
    finally:
        browser.close()


if __name__ == "__main__":
    sys.exit(main())
