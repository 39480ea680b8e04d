// A view as a link: the address's fragment opens it, the plots' menu copies
// the page's address with the view shown now. The core reads and writes the
// text; the page sets its controls as a user would.

// The fragment as the user wrote it, or null where the address has none (a
// bare "#" is the view with nothing changed). Browsers differ in what they
// percent-encode; text that does not decode goes to the core as it is.
function addressViewText() {
    const at = location.href.indexOf("#");
    if (at < 0)
        return null;
    const text = location.href.slice(at + 1);
    try {
        return decodeURIComponent(text);
    } catch (error) {
        return text;
    }
}

// The core's reading of a view's text, as the fields it sets.
function readView(text) {
    const bytes = new TextEncoder().encode(text);
    const scratch = core.vendrik_scratch(bytes.length);
    new Uint8Array(core.memory.buffer, scratch, bytes.length).set(bytes);
    const fields = new Int32Array(core.memory.buffer, core.vendrik_view_read(bytes.length), 15);
    const [strip, end, formation, steps, grid, options, tempo, probe, twoEnds, leftEnd, mode, exciter, frequency, damping,
           pointers] = fields;
    return { strip: strip !== 0, endType: end, formation: formation !== 0, steps, grid: grid !== 0, options, tempo,
             probe, twoEnds: twoEnds !== 0, leftEnd, mode, exciter: exciter !== 0, frequency, damping, pointers: pointers !== 0 };
}

function setBox(name, on) {
    const box = $(name).querySelector("input");
    if (box.checked !== on)
        box.click();
}

// As the desktop shows a view: grid and strip as asked, with the strip its
// boxes, tempo and "Aufbau"; then the end chosen, which starts the waves
// (or the rope at rest) again, and ">" as many times as the view's steps;
// then the point at its column as given, and the pointers. Shown, not
// remembered as the user's choice of the strip.
function showView(view) {
    endLatchedRun();
    stopRun();
    if (gridOn !== view.grid)
        setGrid(view.grid);
    showStrip(view.strip, false);
    showTwoEndsView(view);
    if (view.strip) {
        OptionBoxes.forEach((name, bit) => setBox(name, (view.options & (1 << bit)) !== 0));
        setTempo(TempoDivisors.indexOf(view.tempo));
        setBox("FormationBox", view.formation);
    }
    // The end chosen starts the waves again, also where it was chosen already.
    setEndType(view.endType);
    for (let i = 0; i < view.steps; ++i)
        step(true);
    if (view.strip && view.probe >= 0) {
        probeColumn = view.probe;
        if (probeOn())
            placeProbe(view.probe);
        setBox("ProbeBox", true);
    } else if (view.strip) {
        setBox("ProbeBox", false);
    }
    if (view.strip)
        setBox("PointersBox", view.pointers);
}

function openAddressView() {
    const text = addressViewText();
    if (text !== null)
        showView(readView(text));
}

function viewLink() {
    const bytes = new Uint8Array(core.memory.buffer, core.vendrik_view_text(stripShown ? 1 : 0, gridOn ? 1 : 0, endType));
    return location.href.split("#")[0] + "#" + new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
}

// Where the browser will not let the page write to the clipboard, the link
// stands selected in a small dialog to be copied by hand.
function copyViewLink() {
    closeMenu();
    const link = viewLink();
    const byHand = () => showLinkDialog(link);
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
        byHand();
        return;
    }
    navigator.clipboard.writeText(link).catch(byHand);
}

function showLinkDialog(link) {
    const dialog = $("linkDialog");
    const field = $("linkField");
    field.value = link;
    if (!dialog.open)
        dialog.showModal();
    field.focus();
    field.select();
}

function setUpView() {
    $("linkItem").textContent = qsTranslate("TForm1", "Link zu dieser Ansicht kopieren");
    $("linkItem").addEventListener("click", copyViewLink);
    $("linkLabel").textContent = qsTranslate("TForm1", "Link zu dieser Ansicht, zum Kopieren markiert:");
    $("linkClose").textContent = qsTranslate("TForm1", "Schließen");
    $("linkClose").addEventListener("click", () => $("linkDialog").close());
    const dialog = $("linkDialog");
    // Keys typed here are the field's, not the page's; the field's own
    // context menu offers "Copy" to a finger.
    for (const type of ["keydown", "keyup", "contextmenu"])
        dialog.addEventListener(type, (event) => event.stopPropagation());
    addEventListener("hashchange", openAddressView);
}
