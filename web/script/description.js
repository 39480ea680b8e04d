// The plots' descriptions for screen readers, from the core's numbers.

function describePlots() {
    const of = facts();
    const tr = (source) => qsTranslate("PlotDescription", source);
    const twoEnds = core.vendrik_two_ends() === 1;
    const driven = twoEnds && of.exciter;
    const upper = driven
        ? arg(qsTranslate("PlotDescription", "%1. %2. Die rote Welle läuft nach rechts, die blaue nach links, an beiden Enden reflektiert. %3."),
              endsName(), drivenText(of), drivenProgress(of))
        : twoEnds
        ? arg(tr("%1: %2. Die rote Welle läuft nach rechts, die blaue nach links, an beiden Enden reflektiert. %3."),
              endsName(), modeWithNumbers(), progress(of))
        : arg(tr("%1. Die rote Welle läuft zum Ende hin, die blaue kommt von ihm zurück. %2."),
              endTypeName(endType), progress(of));
    const summary = driven
        ? arg(qsTranslate("PlotDescription", "Summe beider Wellen: das Seil. %1. %2. %3."), endsName(), drivenText(of),
              drivenProgress(of))
        : twoEnds
        ? arg(tr("Summe beider Wellen: die stehende Welle der %1. %2. %3."), modeName(), endsName(), progress(of))
        : arg(tr("Summe beider Wellen. %1. %2."), endTypeName(endType), progress(of));
    const shown = shownTexts(of);
    // What is shown, then the nodes, then the antinodes.
    const joined = (sentences) => sentences.filter(Boolean).join(" ");
    const lower = joined([summary, shown.lower, gridOn ? nodes(of) : "", shown.antinodes]);
    plots[0].canvas.setAttribute("aria-label", plots[0].name + ". " + joined([upper, shown.upper]));
    plots[1].canvas.setAttribute("aria-label", plots[1].name + ". " + lower);
    if (driven)
        resonancePlot.canvas.setAttribute("aria-label", resonanceText(of));
    // What a screen reader announces: the sum says all the numbers.
    $("announce").textContent = lower;
}

// What the plots show beyond the plain picture, in the words of the parts
// the core names, and with the envelope where the antinodes are: a sentence
// each, empty for the plain picture.
function shownTexts(of) {
    const tr = (source) => qsTranslate("PlotDescription", source);
    // PlotFacts::Shown in its order.
    const words = [tr("rote und blaue Welle"), tr("rote Welle"), tr("blaue Welle"), tr("Summe"),
                   tr("rote und blaue Welle"), tr("Einhüllende"), tr("Spur")];
    const sentence = (plot) => {
        const pointer = core.vendrik_shown(plot) >> 2;
        const list = new Int32Array(core.memory.buffer);
        const count = list[pointer];
        if (count < 0)
            return "";
        const parts = [...list.subarray(pointer + 1, pointer + 1 + count)].map((part) => words[part]);
        return arg(tr("Gezeigt: %1."), listText(parts) || tr("nichts"));
    };
    const antinodes = listText(of.antinodes.map(fractionText));
    const antinodeText = core.vendrik_options() & EnvelopeBit && antinodes
                             ? arg(tr("Bäuche bei %1 Wellenlängen vom Ende."), antinodes) : "";
    return { upper: sentence(0), lower: sentence(1), antinodes: antinodeText };
}

// "Zwei Enden": both ends, the mode's name and its numbers, from the core.
function endsName() {
    const tr = (source) => qsTranslate("PlotDescription", source);
    const end = (type) => (type === Open ? tr("offen") : tr("fest"));
    // The driven end is fixed.
    return arg(tr("Zwei Enden, links %1, rechts %2"), end(exciterShown ? Fixed : core.vendrik_left_end()), end(endType));
}

function modeName() {
    const n = core.vendrik_mode();
    return n === 1 ? qsTranslate("PlotDescription", "Grundschwingung")
                   : arg(qsTranslate("PlotDescription", "%1. Oberschwingung"), n - 1);
}

function modeWithNumbers() {
    return arg(qsTranslate("PlotDescription", "%1: %2, %3"), modeName(),
               coreText(core.vendrik_mode_frequency_text(endType)), coreText(core.vendrik_mode_length_text(endType)));
}

// What the pointers show at the measuring point, as a sentence; empty
// without them, the point or a wave there. PlotFacts::Pointers::Relation in its order.
function pointerSentence() {
    const [known, relation, percent] = new Int32Array(core.memory.buffer, core.vendrik_pointers_facts(endType), 3);
    if (!known)
        return "";
    const tr = (source) => qsTranslate("PlotDescription", source);
    return [tr("Zeiger: rot und blau entgegengesetzt, Summe null (Knoten)"),
            tr("Zeiger: rot und blau gleich gerichtet, Summe doppelt (Bauch)"),
            arg(tr("Zeiger: Summe %1 % einer Welle"), percent)][relation] + ".";
}
