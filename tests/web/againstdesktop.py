#!/usr/bin/python3
"""The page against the desktop, not against its own module: one table of
the form's controls, texts, fonts, places, plot descriptions, file names,
the measuring point's texts at every column, the antinodes' labels and
language choice, each as the desktop program (the same .ui, core and .ts
files, laid out by Qt) has it.

    againstdesktop.py PAGE UI_FILE DESKTOP_TOOL
"""

import re

import cdp
from rulecheck import NODE_LABELS, expect, desktop, open_page, run

# Page-only texts: the page's quit key (a browser keeps Ctrl+Q) and the
# plots' menu keys in their tooltips.
PAGE_ONLY_TIPS = {"Ende", "PaintBox1", "PaintBox2"}
LANGUAGE_LISTS = ["de-DE,de", "en-US,en", "fr-FR,fr", "fr,en", "fr,de,en", "en-GB", "de-AT,en", "pt-BR,en-US,de", "it"]
STEPS = [0, 1, 2, 7, 13]

PAGE_FORM = """(() => {
    const form = document.getElementById('form').getBoundingClientRect();
    const out = {};
    for (const el of document.querySelectorAll('#form > [id]')) {
        if (['closeNote', 'menu', 'announce'].includes(el.id)) continue;
        const hidden = el.hidden;
        el.hidden = false;
        const r = el.getBoundingClientRect();
        const style = getComputedStyle(el);
        const text = el.id === 'RadioGroup' ? document.getElementById('RadioGroupTitle').textContent
                   : el.querySelector('.item > span, :scope > span') && el.localName === 'label' ? el.querySelector('span').textContent
                   : ['BUTTON', 'SPAN'].includes(el.tagName) ? el.textContent : null;
        out[el.id] = {x: r.x - form.x, y: r.y - form.y, w: r.width, h: r.height, visible: !hidden,
                      px: parseFloat(style.fontSize), bold: Number(style.fontWeight) >= 600,
                      color: '#' + style.color.match(/\\d+/g).slice(0, 3).map((n) => Number(n).toString(16).padStart(2, '0')).join(''),
                      text, toolTip: el.getAttribute('title') || '', accessibleName: el.getAttribute('aria-label') || '',
                      items: [...el.querySelectorAll('.item > span')].map((s) => s.textContent)};
        el.hidden = hidden;
    }
    return out;
})()"""


def compare_form(page, desk, where):
    shown = page.eval(PAGE_FORM)
    problems = []
    for name, d in desk["widgets"].items():
        p = shown.get(name)
        if p is None:
            problems.append(f"{name} missing")
            continue
        # Labels grow to their text in each toolkit's font; their places are the rule.
        keys = ("x", "y") if name.startswith("Label") else ("x", "y", "w", "h")
        for key in keys:
            if abs(p[key] - d[key]) > 0.01:
                problems.append(f"{name}.{key} {p[key]} != desktop {d[key]}")
        if name.startswith("PaintBox"):
            # A plot's name leads its description; the states below check the rest.
            p["accessibleName"] = p["accessibleName"][:len(d["accessibleName"])]
        for key in ("text", "accessibleName") + (() if name in PAGE_ONLY_TIPS else ("toolTip",)):
            if key in d and (p[key] or "") != (d[key] or ""):
                problems.append(f"{name}.{key} {p[key]!r} != desktop {d[key]!r}")
        if "items" in d and p["items"] != d["items"]:
            problems.append(f"{name}.items {p['items']} != desktop {d['items']}")
        if d.get("text") is not None:
            if abs(p["px"] - d["px"]) > 0.01:
                problems.append(f"{name} at {p['px']} px != desktop {d['px']:.3f} px")
            if p["bold"] != d["bold"]:
                problems.append(f"{name} bold {p['bold']} != desktop {d['bold']}")
            if (name.startswith("Label") or name.startswith("Button")) and p["color"] != d["color"]:
                problems.append(f"{name} colour {p['color']} != desktop {d['color']}")
        if p["visible"] != d["visible"]:
            problems.append(f"{name} shown {p['visible']} != desktop {d['visible']}")
    expect(problems == [], f"{where}: " + "; ".join(problems))


def compare_states(browser, desk, where):
    """Each end type on one page, stepped on; at each count the grid off and on."""
    states = {(s["endType"], s["grid"], s["steps"]): s for s in desk["states"]}
    names = desk["widgets"]
    for end_type in (0, 1):
        page = open_page(browser)
        if end_type == 1:
            page.click(*page.eval("probe.centre('RadioGroup1')"))
        done = 0
        for steps in STEPS:
            while done < steps:
                page.click(*page.eval("probe.centre('Button3')"))
                done += 1
            for grid in (False, True):
                if page.eval("document.querySelector('#Gitter input').checked") != grid:
                    page.click(*page.eval("probe.centre('Gitter')"))
                want = states[(end_type, grid, steps)]
                at = f"{where}, end type {end_type}, grid {grid}, {steps} steps"
                for plot, key in (("PaintBox1", "upper"), ("PaintBox2", "lower")):
                    got = page.eval(f"probe.description('{plot}')")
                    expect(got == names[plot]["accessibleName"] + ". " + want[key],
                           f"{at}: {plot} says {got!r}, the desktop {want[key]!r}")
                shown_labels = page.eval(f"{NODE_LABELS}.filter((n) => !document.getElementById(n).hidden)")
                expect(shown_labels == want["labels"], f"{at}: labels {shown_labels}, the desktop {want['labels']}")
                if steps == 7:
                    page.key("keyDown", "s", "KeyS", 83, 2)
                    page.key("keyUp", "s", "KeyS", 83, 2)
                    begun = browser.wait_event("Browser.downloadWillBegin")
                    expect(begun["suggestedFilename"] == want["fileName"],
                           f"{at}: file {begun['suggestedFilename']!r}, the desktop {want['fileName']!r}")
        page.close()


# Keys of the page: name, code, key code, modifiers (2: Ctrl).
KEYS = {"F2": ("F2", 113, 0), "a": ("KeyA", 65, 0), "m": ("KeyM", 77, 0), "r": ("KeyR", 82, 0),
        "b": ("KeyB", 66, 0), "s": ("KeyS", 83, 0), "u": ("KeyU", 85, 0), "h": ("KeyH", 72, 0),
        "p": ("KeyP", 80, 0), ".": ("Period", 190, 0), "ctrl+e": ("KeyE", 69, 2), "ctrl+g": ("KeyG", 71, 2)}


def press(page, name):
    code, key_code, modifiers = KEYS[name]
    key = name.split("+")[-1]
    text = key if len(key) == 1 else None
    page.key("keyDown", key, code, key_code, modifiers, text=text)
    page.key("keyUp", key, code, key_code, modifiers)


def lesson_page(browser, end_type, formation, steps):
    """The page with the lesson strip shown, at the end type, "Aufbau"
    checked or not, some steps on, as the desktop's LessonForm."""
    page = open_page(browser)
    if end_type == 1:
        press(page, "ctrl+e")
    # The page remembers the strip from the last one.
    if not page.eval("stripShown"):
        press(page, "F2")
    if formation:
        press(page, "a")
    for _ in range(steps):
        press(page, ".")
    state = page.eval("[endType, stripShown, core.vendrik_formation_steps(), core.vendrik_phase1()]")
    expect(state[:2] == [end_type, True] and (state[2] == steps if formation else state[2] == 0),
           f"page at end type {end_type}, formation {formation}, {steps} steps: {state}")
    return page


# Every column's place, motion, time diagram description and slider text.
PROBE_TEXTS = """(() => {
    const out = [];
    for (let column = 0; column < PaintBox2.width; ++column) {
        placeProbe(column);
        out.push([ProbePlace.textContent, ProbeMotion.textContent, TimePlot.getAttribute('aria-label'),
                  ProbeSlider.getAttribute('aria-valuetext')]);
    }
    return out;
})()"""


def compare_probe(browser, desk, where):
    """The measuring point's texts at every column, for each end type, at
    the start, some steps on and while "Aufbau" forms the wave."""
    for want in desk["probe"]:
        at = f"{where}, end type {want['endType']}, formation {want['formation']}, {want['steps']} steps"
        page = lesson_page(browser, want["endType"], want["formation"], want["steps"])
        press(page, "m")
        expect(page.eval("core.vendrik_probe()") >= 0, f"{at}: no measuring point")
        got = page.eval(PROBE_TEXTS)
        wrong = [f"column {column}: page {g}, desktop {w}"
                 for column, (g, w) in enumerate(zip(got, want["columns"])) if g != w]
        expect(len(got) == len(want["columns"]) and wrong == [], f"{at}: " + "; ".join(wrong[:4]))
        page.close()


def compare_shown(browser, desk, where):
    """With the grid on and some of the strip's boxes switched: what both
    plots' descriptions say is shown, and the antinodes' labels and names."""
    for want in desk["shown"]:
        at = f"{where}, end type {want['endType']}, {want['steps']} steps, keys {want['boxes']}"
        page = lesson_page(browser, want["endType"], False, want["steps"])
        press(page, "ctrl+g")
        for key in want["boxes"]:
            press(page, key)
        labels = page.eval("[...document.querySelectorAll('.antinode')].sort((a, b) => a.offsetLeft - b.offsetLeft)"
                           ".map((l) => [l.textContent, l.getAttribute('aria-label')])")
        expect(labels == want["labels"], f"{at}: labels {labels}, the desktop {want['labels']}")
        for plot, key in (("PaintBox1", "upper"), ("PaintBox2", "lower")):
            got = page.eval(f"probe.description('{plot}')")
            name = desk["widgets"][plot]["accessibleName"]
            expect(got == name + ". " + want[key], f"{at}: {plot} says {got!r}, the desktop {want[key]!r}")
        page.close()


def language_case(language, accept):
    def case(_browser):
        desk = desktop(language)
        browser = cdp.Browser([f"--lang={accept.split(',')[0]}", f"--accept-lang={accept}"])
        try:
            browser.send("Browser.setDownloadBehavior", {"behavior": "deny", "eventsEnabled": True})
            page = open_page(browser)
            expect(page.eval("document.documentElement.lang") == language, f"{accept}: page in {page.eval('document.documentElement.lang')}")
            compare_form(page, desk, f"{language} form")
            page.close()
            compare_states(browser, desk, language)
            compare_probe(browser, desk, language)
            compare_shown(browser, desk, language)
        finally:
            browser.close()
    case.__name__ = f"form_and_states_{language}"
    return case


def language_choice(browser):
    """The language each browser's list gets, as the desktop's rule picks it."""
    desk = desktop("de", LANGUAGE_LISTS)
    wrong = []
    for accept in LANGUAGE_LISTS:
        page = browser.new_page()
        page.send("Emulation.setUserAgentOverride", {"userAgent": "", "acceptLanguage": accept})
        page.send("Page.navigate", {"url": open_page.__globals__["URL"]})
        page.wait_for("document.body && document.body.dataset.ready === '1'")
        languages = page.eval("navigator.languages.join(',')")
        got = page.eval("document.documentElement.lang")
        caption = page.eval("document.getElementById('RadioGroupTitle').textContent")
        want = desk["languages"][accept]
        if got != want or caption != desktop_caption(want):
            wrong.append(f"{accept} (navigator.languages {languages}): page {got} {caption!r}, desktop {want}")
        page.close()
    expect(wrong == [], "; ".join(wrong))


CAPTIONS = {}


def desktop_caption(language):
    if language not in CAPTIONS:
        CAPTIONS[language] = desktop(language)["widgets"]["RadioGroup"]["text"]
    return CAPTIONS[language]


# Where a string's nodes lie, in wavelengths from the reflecting end: a
# fixed end is a node itself, so they lie every half wavelength; an open
# end is an antinode, so a quarter wavelength further.
NODES = {"fest": [(1, 2), (1, 1), (3, 2)], "offen": [(1, 4), (3, 4), (5, 4), (7, 4)]}


def fraction_of(label):
    """3λ/2 -> (3, 2), λ -> (1, 1), λ/4 -> (1, 4)."""
    match = re.fullmatch(r"(\d*)λ(?:/(\d+))?", label)
    expect(match, f"node label {label!r} is no multiple of λ")
    return int(match.group(1) or 1), int(match.group(2) or 1)


def model_facts(browser):
    """Facts of the model, not of any program: which nodes each end type has,
    that the node labels name them and stand in one row under the lower
    plot, evenly by their distance from the end; how far a cycle has come."""
    page = open_page(browser)
    page.click(*page.eval("probe.centre('Gitter')"))
    form = page.eval("probe.rect('form')")
    plot = page.eval("probe.rect('PaintBox2')")
    places = {}
    for end in ("fest", "offen"):
        if end == "offen":
            page.click(*page.eval("probe.centre('RadioGroup1')"))
        shown = page.eval(f"{NODE_LABELS}.filter((n) => !document.getElementById(n).hidden)"
                          ".map((n) => [n, document.getElementById(n).textContent, probe.rect(n)])")
        fractions = sorted((fraction_of(text) for _, text, _ in shown), key=lambda f: f[0] / f[1])
        expect(fractions == NODES[end], f"{end}: labels name nodes at {fractions}, the model has {NODES[end]}")
        described = page.eval("probe.description('PaintBox2')")
        listed = re.search(r"Knoten bei (.*) Wellenlängen? vom Ende", described)
        expect(listed, f"{end}: no nodes in {described!r}")
        names = re.split(r", | und ", listed.group(1))
        expect(names == [f"{n}" if d == 1 else f"{n}/{d}" for n, d in NODES[end]],
               f"{end}: description names nodes {names}, the model {NODES[end]}")
        for name, text, rect in shown:
            n, d = fraction_of(text)
            places[name] = (n / d, rect)
    # One row just under the lower plot, inside the form.
    tops = {rect[1] for _, rect in places.values()}
    expect(len(tops) == 1, f"node labels at several heights: {sorted(tops)}")
    top = tops.pop()
    expect(plot[1] + plot[3] <= top <= plot[1] + plot[3] + 4, f"node labels at {top}, the plot ends at {plot[1] + plot[3]}")
    expect(all(rect[1] + rect[3] <= form[1] + form[3] for _, rect in places.values()), "a node label below the form")
    # Evenly by distance: left = end - distance * wavelength, one wavelength for all.
    (d1, r1), (d2, r2) = places["Label2"], places["Label3"]
    wavelength = (r2[0] - r1[0]) / (d1 - d2)
    end = r1[0] + d1 * wavelength
    expect(wavelength > 0 and plot[0] + plot[2] <= end <= plot[0] + plot[2] + 4,
           f"node labels' end at {end}, the plot's at {plot[0] + plot[2]}")
    for name, (distance, rect) in places.items():
        expect(abs(rect[0] - (end - distance * wavelength)) < 0.01,
               f"{name} at {rect[0]}, {distance} wavelengths from the end is {end - distance * wavelength}")
    # A cycle's progress: N steps are N steps and round(100 N / cycle) percent.
    for steps in range(1, 13):
        page.click(*page.eval("probe.centre('Button3')"))
        described = page.eval("probe.description('PaintBox2')")
        match = re.search(r"(\d+) Schritte? seit dem Start, (\d+) % eines Umlaufs von (\d+) Schritten", described)
        expect(match and int(match.group(1)) == steps, f"after {steps} steps: {described!r}")
        cycle = int(match.group(3))
        expect(int(match.group(2)) == int(100 * steps / cycle + 0.5), f"after {steps} of {cycle} steps: {described!r}")
    page.close()


if __name__ == "__main__":
    run([language_case("de", "de-DE,de"), language_case("en", "en-US,en"), language_choice, model_facts])
