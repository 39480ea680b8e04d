#!/usr/bin/python3
"""The tone on the page in Debian's Chromium: the core's samples rendered
offline through the page's own node, checked by their zero crossings and
their silence after a stop; the live output only after the user's gesture;
and a browser without audio, where the tone is refused and the rest works.

    tonetest.py PAGE [CASE ...]
"""

import pathlib
import sys

import cdp
from pagecheck import expect, run_cases

URL = pathlib.Path(sys.argv[1]).resolve().as_uri()
RATE = 44100
# The page's tone, as ToneSamples writes it.
AMPLITUDE = 0.25
FADE_SECONDS = 0.02


def open_page(browser):
    page = browser.new_page()
    page.send("Page.enable")
    page.send("Emulation.setDeviceMetricsOverride", {"width": 395, "height": 291, "deviceScaleFactor": 1,
                                                     "mobile": False})
    page.send("Page.navigate", {"url": URL})
    page.wait_for("document.body && document.body.dataset.ready === '1'")
    return page


def upward_crossing_hz(samples, start, end):
    crossings = [i - 1 + samples[i - 1] / (samples[i - 1] - samples[i])
                 for i in range(start + 1, end) if samples[i - 1] < 0 <= samples[i]]
    expect(len(crossings) > 10, f"only {len(crossings)} crossings in samples {start}...{end}")
    return (len(crossings) - 1) * RATE / (crossings[-1] - crossings[0])


def largest_step(samples):
    return max(abs(b - a) for a, b in zip(samples, samples[1:]))


def rendered(page, hz, retune_hz, retune_at, stop_at, seconds):
    """The page's node on an offline context: started at hz, retuned at
    retune_at, stopped at stop_at (seconds)."""
    return page.eval(f"""(async () => {{
        const context = new OfflineAudioContext(1, {RATE * seconds}, {RATE});
        toneContext = context;
        context.tone = toneNode(context);
        const started = toneStart({hz});
        context.suspend({retune_at}).then(() => {{ toneRetune({retune_hz}); context.resume(); }});
        context.suspend({stop_at}).then(() => {{ toneStop(); context.resume(); }});
        const buffer = await context.startRendering();
        toneContext = null;
        return {{ started, samples: Array.from(buffer.getChannelData(0)) }};
    }})()""")


def offline_tone(browser):
    page = open_page(browser)
    for hz, retune_hz in ((220, 660), (1320, 110), (330, 550)):
        result = rendered(page, hz, retune_hz, 0.5, 1.0, 1.5)
        samples = result["samples"]
        expect(result["started"], "toneStart refused an offline context")
        sounding = [i for i, s in enumerate(samples) if s != 0]
        expect(sounding, f"{hz} Hz: nothing rendered")
        first, last = sounding[0], sounding[-1]
        retune, stop = int(0.5 * RATE), int(1.0 * RATE)
        # The node answers a change within two of its blocks (it keeps one
        # ahead), and the fade.
        slack = 2 * 2048 + int(FADE_SECONDS * RATE) + 128
        expect(first < slack, f"{hz} Hz: the tone began at sample {first}")
        expect(stop <= last < stop + slack, f"{hz} Hz: the tone ended at sample {last}, stopped at {stop}")
        before = upward_crossing_hz(samples, first + slack, retune)
        after = upward_crossing_hz(samples, retune + slack, stop)
        expect(abs(before - hz) < 0.5 and abs(after - retune_hz) < 0.5,
               f"{hz} then {retune_hz} Hz: rendered {before:.2f} then {after:.2f} Hz")
        peak = max(abs(s) for s in samples[first + slack:stop])
        expect(abs(peak - AMPLITUDE) < 0.01, f"{hz} Hz: peak {peak}")
        # No click: no step larger than the faster wave's, fades included.
        bound = AMPLITUDE * (2 * 3.14159266 * max(hz, retune_hz) / RATE + 1 / (FADE_SECONDS * RATE)) * 1.001
        expect(largest_step(samples) <= bound, f"{hz} Hz: a step of {largest_step(samples)} > {bound}")
        expect(all(s == 0 for s in samples[last + 1:]) and len(samples) - last > RATE // 4,
               f"{hz} Hz: no silence after the stop")
        expect(page.eval("core.vendrik_tone_sounding()") == 0, f"{hz} Hz: the core still sounds")


def live_tone_after_a_gesture(browser):
    page = open_page(browser)
    # Nothing sounds, nor is any audio output opened, until the user asks.
    page.eval("document.getElementById('Button3').click(), true")
    expect(page.eval("toneContext === null"), "an audio output was opened before the tone")
    expect(page.eval("toneStart(440)", user_gesture=True), "toneStart refused a live output")
    page.wait_for("toneContext.state === 'running' && core.vendrik_tone_sounding() === 1")
    expect(page.eval("toneRetune(880)", user_gesture=True), "toneRetune refused")
    page.eval("toneStop(), true")
    # Once faded out, the output rests.
    page.wait_for("core.vendrik_tone_sounding() === 0 && toneContext.state === 'suspended'")
    expect(page.eval("toneStart(220)", user_gesture=True), "a second start was refused")
    page.wait_for("toneContext.state === 'running' && core.vendrik_tone_sounding() === 1")
    page.eval("toneStop(), true")
    page.wait_for("toneContext.state === 'suspended'")


def no_audio(browser):
    page = open_page(browser)
    page.eval("window.AudioContext = undefined, true")
    expect(page.eval("toneStart(440)", user_gesture=True) is False, "toneStart without audio did not refuse")
    page.eval("toneStop(), true")
    expect(page.eval("toneStart(440)", user_gesture=True) is False, "a second toneStart did not refuse")
    expect(page.eval("core.vendrik_tone_sounding()") == 0, "the core sounds with nowhere to play")
    # The rest of the page goes on: a step still moves the waves.
    phase = page.eval("core.vendrik_phase1()")
    page.eval("document.getElementById('Button3').click(), true")
    page.wait_for(f"core.vendrik_phase1() !== {phase}")


CASES = {f.__name__: f for f in (offline_tone, live_tone_after_a_gesture, no_audio)}


def main():
    browser = cdp.Browser(["--lang=de-DE", "--accept-lang=de-DE,de", "--autoplay-policy=user-gesture-required"])
    run_cases(CASES, sys.argv[2:], browser, (cdp.Error,))


if __name__ == "__main__":
    main()
