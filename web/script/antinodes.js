// The antinodes' labels under the lower plot, with the envelope and the
// grid on; the core places each by its measured width.

function wavelengthText(quarters) {
    return coreText(core.vendrik_wavelength_text(quarters));
}

// They exist only while shown.
const antinodeLabelNames = () => [...document.querySelectorAll(".antinode")].map((label) => label.id);

function applyAntinodeLabels() {
    for (const label of document.querySelectorAll(".antinode"))
        label.remove();
    if (!gridOn || !(core.vendrik_options() & EnvelopeBit))
        return;
    for (let i = 0; i < core.vendrik_antinode_count(); ++i) {
        const label = document.createElement("span");
        label.id = "Antinode" + i;
        label.className = "label antinode";
        label.setAttribute("role", "img");
        const quarters = core.vendrik_antinode_quarters(i);
        label.textContent = wavelengthText(quarters);
        label.setAttribute("aria-label", arg(qsTranslate("TForm1", "Bauch bei %1 Wellenlängen vom Ende"),
                                             fractionText([quarters, 4])));
        $("form").insertBefore(label, $("strip"));
        // The core keeps it inside the plot, in the plot's pixels.
        const column = core.vendrik_antinode_column(i);
        const [x, y] = plotLabelAt(core.vendrik_antinode_label_x(column, label.offsetWidth / scale),
                                   core.vendrik_antinode_label_y());
        label.style.left = x + "px";
        label.style.top = y + "px";
        // Under the plots, which stay in view over what scrolls.
        if (document.documentElement.classList.contains("scrolls"))
            label.style.cssText += ";position:fixed;z-index:2";
    }
}
