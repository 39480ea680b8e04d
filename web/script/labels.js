// The labels the core places under the lower plot, made anew as shown: with
// the grid, the antinodes' where the envelope is on, and the mode's node
// lines in "Zwei Enden". The core keeps each inside the plot, in the plot's
// pixels.

function wavelengthText(quarters) {
    return coreText(core.vendrik_wavelength_text(quarters));
}

// They exist only while shown.
const placedLabelNames = () => [...document.querySelectorAll(".placed")].map((label) => label.id);

function placeLabel(id, className, quarters, name, place) {
    const label = document.createElement("span");
    label.id = id;
    label.className = "label placed " + className;
    label.setAttribute("role", "img");
    label.textContent = wavelengthText(quarters);
    label.setAttribute("aria-label", arg(name, fractionText([quarters, 4])));
    $("form").insertBefore(label, $("strip"));
    const [x, y] = plotLabelAt(...place(label.offsetWidth / scale));
    label.style.left = x + "px";
    label.style.top = y + "px";
    // Under the plots, which stay in view over what scrolls.
    if (document.documentElement.classList.contains("scrolls"))
        label.style.cssText += ";position:fixed;z-index:2";
}

function applyAntinodeLabels() {
    for (const label of document.querySelectorAll(".placed"))
        label.remove();
    if (!gridOn)
        return;
    if (twoEndsOn()) {
        const name = qsTranslate("TForm1", "Knotenlinie bei %1 Wellenlängen vom Ende");
        for (let i = 0; i < core.vendrik_mode_label_count(endType); ++i)
            placeLabel("ModeNode" + i, "node", core.vendrik_mode_label_quarters(i, endType), name,
                       () => [core.vendrik_mode_label_x(i, endType), core.vendrik_mode_label_y(i, endType)]);
    }
    if (!(core.vendrik_options() & EnvelopeBit))
        return;
    const name = qsTranslate("TForm1", "Bauch bei %1 Wellenlängen vom Ende");
    for (let i = 0; i < core.vendrik_antinode_count(); ++i) {
        const column = core.vendrik_antinode_column(i);
        placeLabel("Antinode" + i, "antinode", core.vendrik_antinode_quarters(i), name,
                   (width) => [core.vendrik_antinode_label_x(column, width), core.vendrik_antinode_label_y()]);
    }
}
