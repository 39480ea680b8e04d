#!/usr/bin/python3
""""Erreger" on the page in Debian's Chromium: its box, the frequency and the
damping by pointer, keys and their names; every change starts from rest and
ends a run; the left end and the mode held while it drives; the tone at its
pitch; the resonance curve and its labels as the core draws them, on the
canvas and on the screen; the view's parts read and written; the
descriptions; the texts in English.

    excitertest.py PAGE UI_FILE [CASE ...]

Each case opens the page afresh from file:// in a German browser, the
English one in an English browser.
"""

import sys

import cdp
from cdp import CTRL, SHIFT
from lessontest import KEYS, press, start_latched, stopped
from pagecheck import Failure, expect, plots_differ, run_cases
from pagetest import URL
from twoendstest import FIXED, OPEN, TONE_WATCH, ax_named, click, open_two_ends, translation

# Wide and high enough for every part below the plots.
SIZE = (1200, 1500)
# The form with the strip and the panels of two ends and of the exciter at their designed size.
DESIGNED = (395, 291 + 76 + 64 + 140)
KEYS.update({"e": ("KeyE", 69), "v": ("KeyV", 86), "n": ("KeyN", 78), "N": ("KeyN", 78), "o": ("KeyO", 79),
             "ArrowUp": ("ArrowUp", 38), "ArrowDown": ("ArrowDown", 40), "z": ("KeyZ", 90)})
# The contract of the sliders: hundredths of f₁, percent.
LOWEST, TOP_EQUAL, TOP_UNEQUAL = 20, 650, 1150

EXCITER_HELPERS = """
Object.assign(t, {
    driven: () => core.vendrik_exciter() === 1,
    panel: () => !document.getElementById('exciter').hidden,
    frequency: () => [Number(FrequencySlider.value), core.vendrik_exciter_frequency()],
    damping: () => [Number(DampingSlider.value), core.vendrik_exciter_damping()],
    atRest: () => facts().steps === 0 && core.vendrik_amplitude_percent() === 0,
    texts: () => [FrequencyText.textContent, FrequencySlider.getAttribute('aria-valuetext'), DampingCaption.textContent,
                  StrokeText.textContent, DampingSlider.getAttribute('aria-valuetext'), ModeText.textContent],
    held: () => [...document.querySelectorAll('#LeftEndGroup input')].map((r) => [r.disabled, r.checked])
        .concat([[ModeSlider.disabled, LeftEndGroup.title, ModeSlider.title]]),
    // The labels on the curve, whether each is whole inside it, and where
    // the core puts them for the widest, in CSS pixels of the panel.
    peaks: () => [...document.querySelectorAll('.peak')].map((e) => [e.textContent, e.offsetLeft, e.offsetTop]),
    inside() {
        const c = ResonancePlot.getBoundingClientRect();
        return [...document.querySelectorAll('.peak')].every((e) => { const r = e.getBoundingClientRect();
            return r.left >= c.left && r.right <= c.right + 0.01 && r.top >= c.top && r.bottom <= c.bottom; });
    },
    corePeaks() {
        const c = ResonancePlot, per = c.getBoundingClientRect().width / c.width;
        const width = Math.ceil(Math.max(...[...document.querySelectorAll('.peak')].map((e) => e.getBoundingClientRect().width)) / per);
        return Array.from({length: core.vendrik_resonance_peak_count()}, (_, i) => [core.vendrik_resonance_peak_n(i),
            c.offsetLeft + core.vendrik_resonance_peak_x(i, width) * per, c.offsetTop + core.vendrik_resonance_peak_y(i, width) * per]);
    },
    // Where the copied picture, under the plots, is not the curve's pixels
    // (its labels aside), or '' where it is.
    pictureDiffers() {
        const area = atDesignedSize(pictureArea), r = partRect('ResonancePlot'), lower = partRect('PaintBox2');
        if (r.y < lower.y + lower.h) return `the curve at ${r.y}, over the lower plot`;
        const labels = [...document.querySelectorAll('.peak')].map((e) => partRect(e.id));
        const big = pictureCanvas(), data = big.getContext('2d').getImageData(0, 0, big.width, big.height).data;
        const core = t.core(3);
        for (let y = 0; y < ResonancePlot.height; ++y)
            for (let x = 0; x < ResonancePlot.width; ++x) {
                const px = r.x + x, py = r.y + y;
                if (labels.some((l) => px >= l.x && px < l.x + l.w && py >= l.y && py < l.y + l.h)) continue;
                const i = (((py - area.y) * 4 + 2) * big.width + (px - area.x) * 4 + 2) * 4, j = (y * ResonancePlot.width + x) * 4;
                if ([0, 1, 2].some((k) => data[i + k] !== core[j + k])) return `(${x}, ${y}) ${data.slice(i, i + 3)}`;
            }
        return '';
    },
    // The four pictures against a second core set as the page is, stepped from rest.
    async freshDriven() {
        const { instance } = await WebAssembly.instantiate(await coreBytes(), {});
        const o = instance.exports;
        o._initialize();
        const [upper, lower] = PAGE.plots;
        o.vendrik_create(PAGE.face, upper[2], PAGE.plotHeight, lower[2], PAGE.plotHeight, endType);
        const grid = gridOn ? 1 : 0;
        const shown = () => [0, 1, 3].forEach((p) => o.vendrik_painted(p));
        o.vendrik_paint(grid, endType);
        shown();
        o.vendrik_set_options(core.vendrik_options());
        o.vendrik_set_two_ends(1, core.vendrik_left_end(), core.vendrik_mode(), grid, endType);
        o.vendrik_set_exciter(1, core.vendrik_exciter_frequency(), core.vendrik_exciter_damping(), grid, endType);
        shown();
        for (let i = 0; i < facts().steps; ++i) {
            o.vendrik_step(1, grid, endType);
            shown();
        }
        o.vendrik_paint(grid, endType);
        return [0, 1, 3].every((p) => Array.from(new Uint8Array(o.memory.buffer, o.vendrik_pixels(p),
            plotOf(p).canvas.width * plotOf(p).canvas.height * 4)).join() === t.canvas(p).join()
            && t.core(p).join() === t.canvas(p).join());
    },
});
true
"""


def open_exciter(browser, address="#unterricht", size=SIZE):
    page = open_two_ends(browser, address, size)
    page.eval(EXCITER_HELPERS)
    return page


def equal(right):
    """The driven left end is fixed: the ends are equal with a fixed right end."""
    return right == FIXED


def frequency_text(frequency, right, decimal=","):
    """"f = 2,00 · f₁ = 440 Hz": f₁ sounds at 220 Hz between equal ends, 110 Hz between unequal;
    in whole hertz, half a hertz up."""
    hz = (frequency * (220 if equal(right) else 110) + 50) // 100
    number = f"{frequency // 100}.{frequency % 100:02d}".replace(".", decimal)
    return f"f = {number} · f₁ =\u00a0{hz}\u00a0Hz"


def eigenfrequencies(right):
    """In hundredths of f₁ within the slider's range: every whole multiple
    between equal ends, the odd ones between unequal."""
    top = TOP_EQUAL if equal(right) else TOP_UNEQUAL
    step = 100 if equal(right) else 200
    return list(range(100, top + 1, step))


def frequency_keys(browser):
    """The frequency slider by its keys, N and Shift+N to the eigenfrequencies
    exactly, the pointer at its ends and dragged past them; the damping by
    its keys; every change from rest with its texts and a run ended."""
    page = open_exciter(browser)
    press(page, "z")
    press(page, "e")
    expect(page.eval("t.driven() && t.panel()"), "E did not switch the exciter on")
    for right in (FIXED, OPEN):
        if page.eval("endType") != right:
            click(page, f"RadioGroup{right}")
        top = TOP_EQUAL if equal(right) else TOP_UNEQUAL
        expect(page.eval("Number(FrequencySlider.max)") == top, f"right end {right}: the slider's top")
        page.eval("FrequencySlider.focus(), true")
        press(page, "Home")
        # (key, modifiers, where it goes from where the slider stands)
        rows = [("ArrowRight", 0, lambda f: f + 1), ("ArrowUp", 0, lambda f: f + 1), ("PageUp", 0, lambda f: f + 10),
                ("ArrowLeft", 0, lambda f: f - 1), ("ArrowDown", 0, lambda f: f - 1), ("PageDown", 0, lambda f: f - 10),
                ("PageUp", 0, lambda f: f + 10), ("PageUp", 0, lambda f: f + 10),
                ("n", 0, lambda f: min(e for e in eigenfrequencies(right) if e > f)),
                ("ArrowRight", 0, lambda f: f + 1), ("ArrowRight", 0, lambda f: f + 1),
                ("N", SHIFT, lambda f: max(e for e in eigenfrequencies(right) if e < f)),
                ("n", 0, lambda f: min(e for e in eigenfrequencies(right) if e > f)),
                ("n", 0, lambda f: min(e for e in eigenfrequencies(right) if e > f)),
                ("End", 0, lambda f: top), ("ArrowRight", 0, lambda f: top), ("PageUp", 0, lambda f: top),
                ("n", 0, lambda f: top), ("Home", 0, lambda f: LOWEST), ("PageDown", 0, lambda f: LOWEST),
                ("N", SHIFT, lambda f: LOWEST)]
        for key, modifiers, to in rows:
            before = page.eval("t.frequency()")[0]
            press(page, ".")
            start_latched(page, "key")
            press(page, key, modifiers)
            want = to(before)
            case = f"right end {right}: {key} from {before}"
            expect(page.eval("t.frequency()") == [want, want], f"{case} went to {page.eval('t.frequency()')}, not {want}")
            if want == before:
                # Nothing changed: the run goes on.
                expect(page.eval("latched && timer !== 0 && !t.atRest()"), f"{case}: a key that changed nothing acted")
                press(page, "l")
            stopped(page)
            expect(page.eval("t.atRest()") == (want != before), f"{case}: from rest {want == before}")
            texts = page.eval("t.texts()")
            expect(texts[:2] == [frequency_text(want, right)] * 2, f"{case}: the texts {texts[:2]}")
            expect(page.eval("t.same() && t.core(3).join() === t.canvas(3).join()"), f"{case}: the pictures are not the core's")

    # The pointer: at the slider's far end, then dragged past either end.
    page.eval("FrequencySlider.scrollIntoView({block: 'nearest'}), true")
    x, y, w, h = page.eval("t.rect('FrequencySlider')")
    top = page.eval("Number(FrequencySlider.max)")
    for name, start, end, want in (("a click at the far end", x + w - 1, x + w - 1, top),
                                   ("dragged past the start", x + w / 2, x - 200, LOWEST),
                                   ("dragged past the end", x + w / 2, x + w + 200, top)):
        page.mouse("mousePressed", start, y + h / 2)
        page.mouse("mouseMoved", (start + end) / 2, y + h / 2)
        page.mouse("mouseMoved", end, y + h / 2)
        page.mouse("mouseReleased", end, y + h / 2, buttons=0)
        expect(page.eval("t.frequency()") == [want, want] and page.eval("t.atRest()"),
               f"{name}: {page.eval('t.frequency()')}, not {want}")

    # The damping: its own page step, and never past its ends.
    page.eval("DampingSlider.focus(), true")
    for key, want in (("ArrowRight", 16), ("PageUp", 21), ("ArrowLeft", 20), ("PageDown", 15), ("End", 30),
                      ("PageUp", 30), ("Home", 2), ("ArrowLeft", 2)):
        before = page.eval("t.damping()")[0]
        press(page, ".")
        press(page, key)
        texts = page.eval("t.texts()")
        expect(page.eval("t.damping()") == [want, want] and page.eval("t.atRest()") == (want != before),
               f"damping {key} from {before}: {page.eval('[t.damping(), t.steps()]')}")
        expect(texts[2:5] == [f"Dämpfung: {want} %", f"Hub: {want} % der Welle", f"{want} %"],
               f"damping {want}: the texts {texts[2:5]}")
    page.close()


def exciter_controls(browser):
    """The box by pointer and E, in "Zwei Enden" only, in "Aufbau"'s place;
    the left end shown fixed and the mode slider held, each saying why, and
    both back as they were; "Zeitraffer" by V; the mode's text says whether f
    is an eigenfrequency; "Ton" plays the exciter's pitch; each control is
    named for a screen reader."""
    page = open_exciter(browser)
    press(page, "e")
    expect(not page.eval("t.driven() || t.panel()") and page.eval("ExciterBox.hidden"), "E acted in Ein Ende")
    press(page, "z")
    formation_title = page.eval("FormationBox.title")
    expect(page.eval("[ExciterBox.hidden, FormationBox.hidden, t.box('FormationBox').disabled]") == [False, True, True],
           "in Zwei Enden the exciter's box is not in Aufbau's place")
    expect(page.eval("t.rect('ExciterBox')") == page.eval("(FormationBox.hidden = false, t.rect('FormationBox'))"),
           "the exciter's box is not where Aufbau stands")
    page.eval("FormationBox.hidden = true")
    # The user's left end and mode, to come back.
    click(page, "LeftEndGroup1")
    press(page, "n")
    own = page.eval("t.held()")
    click(page, "ExciterBox")
    expect(page.eval("t.driven() && t.panel()"), "the box did not switch the exciter on")
    held = page.eval("t.held()")
    expect(held[:2] == [[True, True], [True, False]] and held[2][0] and held[2][1] != own[2][1] and held[2][2] != own[2][2],
           f"driven, the left end and the mode: {held}")
    expect(page.eval("core.vendrik_mode()") == 2, "the mode chosen was lost")
    expect(page.eval("[FormationBox.title, t.box('FormationBox').disabled]") == [formation_title, True], "Aufbau changed")
    # At 2,00 f₁ the second mode between equal ends.
    expect(page.eval("t.texts()")[5] == "f₂ = 2 · f₁: Resonanz", f"at 2,00 f₁: {page.eval('t.texts()')[5]!r}")
    expect(page.eval("t.freshDriven()"), "the pictures are not a fresh core's")

    # Zeitraffer by V, with the exciter's panel only.
    press(page, "v")
    expect(page.eval("[t.box('FastBox').checked, core.vendrik_fast_forward()]") == [True, 1], "V did not switch Zeitraffer")
    press(page, "v")
    expect(page.eval("[t.box('FastBox').checked, core.vendrik_fast_forward()]") == [False, 0], "V again left Zeitraffer on")

    # The tone at the exciter's pitch, retuned with the frequency.
    page.eval(TONE_WATCH)
    press(page, "o")
    page.eval("FrequencySlider.focus(), true")
    press(page, "PageUp")
    expect(page.eval("tones") == [440, 462], f"the tone played {page.eval('tones')}")
    expect(page.eval("t.texts()")[5] == "keine Eigenfrequenz", f"at 2,10 f₁ the mode's text {page.eval('t.texts()')[5]!r}")
    press(page, "o")

    named = ax_named(page)
    for role, name in [("checkbox", "Erreger"), ("slider", "Frequenz"), ("slider", "Dämpfung"), ("checkbox", "Zeitraffer 4×")]:
        expect((role, name) in named, f"no {role} named {name!r}")
    expect(any(role == "image" and (name or "").startswith("Resonanzkurve: Erreger bei ") for role, name in named),
           "the curve is not described")

    # Every change ends a run, latched or held, and starts the rope from rest.
    page.eval("document.activeElement.blur(), true")
    changes = [("N", lambda: press(page, "n")), ("Shift+N", lambda: press(page, "N", SHIFT)),
               ("the damping", lambda: (page.eval("DampingSlider.focus(), true"), press(page, "ArrowRight"),
                                        page.eval("document.activeElement.blur(), true"))),
               ("the right end", lambda: press(page, "e", CTRL)), ("the right end back", lambda: press(page, "e", CTRL)),
               ("E twice", lambda: (press(page, "e"), press(page, "e")))]
    for name, change in changes:
        for _ in range(3):
            press(page, ".")
        start_latched(page, "key")
        change()
        stopped(page)
        expect(page.eval("t.driven() && t.atRest()"), f"{name}: not driven from rest")
        page.key("keyDown", ".", "Period", 190, CTRL)
        page.wait_for("timer !== 0 && t.steps() > 0")
        change()
        expect(page.eval("timer === 0 && t.atRest()"), f"{name} left a held run going, or not from rest")
        page.key("keyUp", ".", "Period", 190, CTRL)

    # E off: the left end and the mode as the user left them.
    press(page, "e")
    expect(not page.eval("t.driven() || t.panel()") and page.eval("t.held()") == own, f"E off: {page.eval('t.held()')}")
    expect(page.eval("[core.vendrik_left_end(), core.vendrik_mode()]") == [OPEN, 2], "the ends or the mode differ")
    # Ein Ende: the box goes with the panel, Aufbau comes back.
    press(page, "e")
    press(page, "z")
    expect(page.eval("[ExciterBox.hidden, FormationBox.hidden, t.box('FormationBox').disabled, t.panel()]")
           == [True, False, False, False], "back in Ein Ende")
    press(page, "z")
    expect(page.eval("t.driven() && t.panel()"), "Zwei Enden again lost the exciter")
    page.close()


def exciter_pixels(browser):
    """In each pair of ends, at an eigenfrequency and between two, stepped on
    from rest: the plots and the resonance curve on the canvases and on the
    screen are the core's and a fresh core's; the curve changes as the rope
    builds up; its labels stand where the core puts them, one for each
    eigenfrequency in the range."""
    page = open_exciter(browser, size=DESIGNED)
    press(page, "z")
    press(page, "e")
    cases = [(FIXED, 200, 15, 0), (FIXED, 200, 15, 230), (FIXED, 215, 10, 120), (OPEN, 300, 2, 80), (OPEN, 440, 30, 45)]
    for right, frequency, damping, steps in cases:
        case = f"right end {right}, f {frequency}, damping {damping}, {steps} steps"
        if page.eval("endType") != right:
            click(page, f"RadioGroup{right}")
        page.eval(f"FrequencySlider.value = {frequency}, DampingSlider.value = {damping}, applyTwoEnds(), true")
        rest = page.eval("t.core(3).join()")
        for _ in range(steps):
            press(page, ".")
        expect(page.eval("[t.frequency(), t.damping(), t.steps()]") == [[frequency] * 2, [damping] * 2, steps],
               f"{case}: {page.eval('[t.frequency(), t.damping(), t.steps()]')}")
        expect(page.eval("t.freshDriven()"), f"{case}: the pictures are not a fresh core's")
        expect((page.eval("t.core(3).join()") != rest) == (steps > 0), f"{case}: the curve did not follow the rope")
        # The labels stand over the curve's top: checked on their own below.
        page.eval("ResonancePlot.scrollIntoView({block: 'nearest'}), true")
        page.eval("document.querySelectorAll('.peak').forEach((e) => { e.style.visibility = 'hidden'; }), true")
        _, _, rows = page.screenshot()
        page.eval("document.querySelectorAll('.peak').forEach((e) => { e.style.visibility = ''; }), true")
        for plot, name in ((0, "PaintBox1"), (1, "PaintBox2"), (3, "ResonancePlot")):
            differs = plots_differ(rows, page.eval(f"t.rect('{name}')"), page.eval(f"t.core({plot})"), page.eval("scale"))
            expect(not differs, f"{case}: {name} on the screen: {differs}")
        parts = page.eval("pictureParts()")
        expect({"ResonanceCaption", "ResonancePlot"} <= set(parts) and len([p for p in parts if p.startswith("Peak")]) == 6,
               f"{case}: the picture's parts {parts}")
        differs = page.eval("t.pictureDiffers()")
        expect(not differs, f"{case}: the picture's curve {differs}")
        labels, want = page.eval("t.peaks()"), page.eval("t.corePeaks()")
        expect([n for n, _, _ in want] == list(range(1, len(eigenfrequencies(right)) + 1)),
               f"{case}: the core's peaks {want}")
        expect(len(labels) == len(want) and all(text == (f"n = {n}" if n == 1 else str(n)) and abs(x - cx) < 1 and abs(y - cy) < 1
                                                for (text, x, y), (n, cx, cy) in zip(labels, want)),
               f"{case}: the labels {labels}, the core's {want}")
        expect(page.eval("t.inside()"), f"{case}: a label sticks out of the curve: {labels}")
    page.close()


# Views: the fragment, what it shows (right end, frequency, damping), and the link written back.
VIEWS = [
    ("unterricht;enden=fest-fest;erreger;frequenz=2.15;daempfung=10", (FIXED, 215, 10), None),
    ("unterricht;enden=offen-offen;erreger", (OPEN, 200, 15), None),
    ("unterricht;enden=fest-offen;erreger;frequenz=10.00", (OPEN, 1000, 15), None),
    # Out of range or malformed: left at the default, the rest kept.
    ("unterricht;enden=fest-fest;erreger;frequenz=9.00;daempfung=10", (FIXED, 200, 10),
     "unterricht;enden=fest-fest;erreger;daempfung=10"),
    ("unterricht;enden=fest-fest;erreger;frequenz=2.5;daempfung=31", (FIXED, 200, 15), "unterricht;enden=fest-fest;erreger"),
]


def exciter_view(browser):
    """A view with the exciter opens it as set by hand, from rest, and writes
    the link back; set by hand, the link has its parts; the descriptions say
    the frequency, whether it is an eigenfrequency and how far the amplitude
    has come."""
    for fragment, (right, frequency, damping), link in VIEWS:
        page = open_exciter(browser, "#" + fragment)
        state = page.eval("[t.driven(), t.panel(), endType, t.frequency(), t.damping()]")
        expect(state == [True, True, right, [frequency] * 2, [damping] * 2], f"#{fragment}: {state}")
        expect(page.eval("t.texts()")[0] == frequency_text(frequency, right), f"#{fragment}: {page.eval('t.texts()')}")
        expect(page.eval("t.freshDriven()"), f"#{fragment}: the pictures are not a fresh core's")
        expect(page.eval("viewLink()") == URL + "#" + (link or fragment), f"#{fragment}: link {page.eval('viewLink()')}")
        page.close()

    page = open_exciter(browser)
    press(page, "z")
    press(page, "e")
    page.eval("FrequencySlider.focus(), true")
    for key in ("PageUp", "ArrowRight", "ArrowRight", "ArrowRight", "ArrowRight", "ArrowRight"):
        press(page, key)
    page.eval("DampingSlider.focus(), true")
    press(page, "PageDown")
    page.eval("document.activeElement.blur(), true")
    for _ in range(3):
        press(page, ".")
    link = page.eval("viewLink()").split("#")[1].split(";")
    expect({"enden=fest-fest", "erreger", "frequenz=2.15", "daempfung=10"} <= set(link), f"by hand: {link}")
    # The worksheet: the build-up's four moments, and the exciter in its title.
    texts = page.eval("worksheetTexts(core.vendrik_worksheet(endType))")
    stages = ["rote Front auf halbem Weg", "blaue Front auf halbem Weg zurück", "nach drei Hin- und Rückwegen", "eingeschwungen"]
    expect(texts[0] == f"Arbeitsblatt: Erreger, Zwei Enden, links fest, rechts fest, {frequency_text(215, FIXED)}"
           and texts[3:7] == [f"Aufgabe {i}: {stage}" for i, stage in enumerate(stages, 1)], f"the worksheet's texts {texts}")
    expect(page.eval("worksheetPage(1, worksheetTexts(core.vendrik_worksheet(endType))).getAttribute('aria-label')") == "Lösungen",
           "no solutions page")

    # The descriptions: at 2,15 f₁ no eigenfrequency, at 2,00 f₁ resonance, the amplitude as the core has it.
    for shift_n, said in ((False, "keine Eigenfrequenz"), (True, "Eigenfrequenz (Resonanz)")):
        if shift_n:
            press(page, "N", SHIFT)
            expect(page.eval("t.frequency()[0]") == 200 and page.eval("t.atRest()"), "Shift+N did not go to 2,00 f₁")
        for _ in range(150):
            press(page, ".")
        percent = page.eval("core.vendrik_amplitude_percent()")
        text = page.eval("document.getElementById('announce').textContent")
        frequency = page.eval("t.frequency()[0]")
        factor = f"{frequency // 100},{frequency % 100:02d}"
        driven = f"Erreger bei f = {factor} · f₁, Dämpfung 10 %: {said}"
        steps = page.eval("t.steps()")
        progress = f"{steps} Schritte seit dem Start aus der Ruhe, Amplitude bei {percent} % des Endwerts"
        expect(driven in text and progress in text and percent > 0, f"f {frequency}: {text!r}")
        curve = page.eval("ResonancePlot.getAttribute('aria-label')")
        expect(curve == f"Resonanzkurve: {driven}. Amplitude bei {percent} % des Endwerts.", f"f {frequency}: the curve says {curve!r}")
    page.close()


def exciter_english(_browser):
    """In English the box, the panel's texts and the frequency's decimal point come from the .ts file."""
    browser = cdp.Browser(["--lang=en-US", "--accept-lang=en-US,en"])
    try:
        page = open_exciter(browser, "#unterricht;enden=fest-fest;erreger;frequenz=2.15;daempfung=10")
        box = page.eval("ExciterBox.textContent")
        expect(box == translation("LessonStrip", "Erreger"), f"the box reads {box!r}")
        texts = page.eval("t.texts()")
        expect(texts[0] == frequency_text(215, FIXED, "."), f"the frequency reads {texts[0]!r}")
        expect(texts[2] == translation("ExciterPanel", "Dämpfung: %1 %").replace("%1", "10"), f"the damping reads {texts[2]!r}")
        expect(texts[5] == translation("TwoEndsPanel", "keine Eigenfrequenz"), f"the mode reads {texts[5]!r}")
        caption = page.eval("ResonanceCaption.textContent")
        expect(caption == translation("ExciterPanel", "Resonanzkurve"), f"the curve's caption {caption!r}")
        page.close()
    finally:
        browser.close()


CASES = {f.__name__: f for f in (exciter_controls, frequency_keys, exciter_pixels, exciter_view, exciter_english)}


def main():
    run_cases(CASES, sys.argv[3:], cdp.Browser(["--lang=de-DE", "--accept-lang=de-DE,de"]), (cdp.Error, Failure))


if __name__ == "__main__":
    main()
