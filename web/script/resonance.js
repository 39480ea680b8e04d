// The resonance curve in the exciter's panel: the core's picture, redrawn
// with the plots, and its peaks' labels "n = 1", "2", … where the core
// places them in it.

// The peaks the labels stand for, as the core gave them last.
let peaksShown = "";

function setUpResonance() {
    const canvas = $("ResonancePlot");
    resonancePlot = { canvas, context: canvas.getContext("2d"), name: canvas.getAttribute("aria-label") };
}

function showResonance() {
    if (!exciterOn())
        return;
    show(3);
    showPeakLabels();
}

// The peaks, each with its label's place for labels textWidth wide.
function corePeaks(textWidth = 0) {
    return Array.from({ length: core.vendrik_resonance_peak_count() }, (_, i) => [core.vendrik_resonance_peak_n(i),
        core.vendrik_resonance_peak_x(i, textWidth), core.vendrik_resonance_peak_y(i, textWidth)]);
}

// Made anew only when the peaks move: a run redraws the curve at every step.
// The core keeps each label whole inside the curve, given the widest in
// the curve's pixels as shown.
function showPeakLabels(force) {
    const peaks = exciterOn() ? corePeaks() : [];
    if (!force && JSON.stringify(peaks) === peaksShown)
        return;
    peaksShown = JSON.stringify(peaks);
    for (const label of document.querySelectorAll(".peak"))
        label.remove();
    const labels = peaks.map(([n]) => {
        const label = document.createElement("span");
        label.id = "Peak" + n;
        label.className = "label peak";
        label.setAttribute("role", "img");
        // Only the first names n, as an axis does: the peaks stand close on a small curve.
        label.textContent = n === 1 ? arg(qsTranslate("ExciterPanel", "n = %1"), n) : String(n);
        label.setAttribute("aria-label", arg(qsTranslate("ExciterPanel", "Resonanz bei n = %1"), n));
        $("exciter").append(label);
        return label;
    });
    const canvas = $("ResonancePlot");
    const per = canvas.getBoundingClientRect().width / canvas.width;
    const textWidth = Math.ceil(Math.max(0, ...labels.map((label) => label.getBoundingClientRect().width)) / per);
    corePeaks(textWidth).forEach(([, x, y], i) => {
        labels[i].style.left = canvas.offsetLeft + x * per + "px";
        labels[i].style.top = canvas.offsetTop + y * per + "px";
    });
}

// In the picture the curve, its caption and its labels go under the rest,
// as on the desktop.
const resonanceParts = () => ($("exciter").hidden ? [] : ["ResonanceCaption", "ResonancePlot",
                                                         ...[...document.querySelectorAll(".peak")].map((label) => label.id)]);

// How far up the exciter's panel moves for that, at the designed size.
function resonancePictureShift(element) {
    if (element.parentElement.id !== "exciter")
        return 0;
    const others = [...plotParts(), ...diagramParts()].map(designedPartRect);
    const panel = $("exciter").getBoundingClientRect(), form = $("form").getBoundingClientRect();
    return panel.top - form.top - Math.max(...others.map((r) => r.y + r.h));
}

// The picture's pixels and the labels follow the size it is shown at.
function layOutResonance() {
    if (!resonancePlot || !exciterOn())
        return;
    showShrunk(3);
    showPeakLabels(true);
}
