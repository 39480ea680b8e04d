// The wiring of every control, once the core is loaded.

function setUp() {
    pageTexts();
    endType = Number(document.querySelector("#RadioGroup input:checked").value);
    gridOn = $("Gitter").querySelector("input").checked;
    // The canvases are as high as the plots from the start, showing the
    // build's start picture until the core has drawn its own.
    for (const name of ["PaintBox1", "PaintBox2"]) {
        const canvas = $(name);
        plots.push({ canvas, context: canvas.getContext("2d"), name: canvas.getAttribute("aria-label") });
    }
    const [upper, lower] = PAGE.plots;
    core.vendrik_create(PAGE.face, upper[2], PAGE.plotHeight, lower[2], PAGE.plotHeight, endType);

    // The node labels stand where the core places them, under the lower
    // plot as it is laid out, and the antinodes' with them.
    onLayout = () => {
        [...fixedLabels, ...openLabels].forEach((name, i) => {
            const [x, y] = plotLabelAt(core.vendrik_label_x(i), core.vendrik_label_y(i));
            $(name).style.left = x + "px";
            $(name).style.top = y + "px";
        });
        applyAntinodeLabels();
        // The plots' pixels follow the size they are shown at.
        showShrunk(0);
        showShrunk(1);
        layOutTime();
        layOutResonance();
    };
    onLayout();

    core.vendrik_paint(gridOn ? 1 : 0, endType);
    showBoth();
    applyNodeLabels(false);
    describePlots();

    $("Button3").addEventListener("click", () => step(true));
    $("Button2").addEventListener("click", () => step(false));
    $("Ende").addEventListener("click", ende);
    for (const id of ["Button2", "Button3", "Ende"]) {
        setUpReturnKey($(id), () => $(id).click());
        // A finger gets no :active until it lifts, so its press shows this way.
        $(id).addEventListener("pointerdown", (event) => event.pointerType !== "mouse" && $(id).classList.add("held"));
        for (const type of ["pointerup", "pointercancel", "pointerleave"])
            $(id).addEventListener(type, () => $(id).classList.remove("held"));
    }
    setUpRunButton($("Button4"), true);
    setUpRunButton($("Button1"), false);
    for (const radio of document.querySelectorAll("#RadioGroup input"))
        radio.addEventListener("change", () => setEndType(Number(radio.value)));
    const box = $("Gitter").querySelector("input");
    box.addEventListener("change", () => setGrid(box.checked));
    setUpReturnKey(box, () => box.click());
    setUpMenu();
    setUpPictures();
    setUpTwoEnds();
    setUpExciter();
    setUpPointers();
    setUpLesson();
    setUpTimeDiagram();
    setUpProbePointer();
    setUpView();
    setUpRefusal();

    addEventListener("keydown", onKeyDown);
    addEventListener("keyup", onKeyUp);
    // Space let go presses only the control it went down on: browsers
    // differ when the mouse holds another one meanwhile.
    let spaceTarget = null;
    document.addEventListener("keydown", (event) => {
        if (event.key === " " && !event.repeat)
            spaceTarget = event.target;
    }, true);
    document.addEventListener("keyup", (event) => {
        if (event.key !== " ")
            return;
        if (event.target !== spaceTarget)
            event.preventDefault();
        spaceTarget = null;
    }, true);
    addEventListener("blur", loseWindow);
    onTurn = loseWindow;
    document.addEventListener("visibilitychange", () => {
        if (document.hidden)
            loseWindow();
    });
    // No browser gesture or menu takes a hold away; the plots have their own menu.
    document.addEventListener("contextmenu", (event) => event.preventDefault());
    document.addEventListener("pointerdown", hideCloseNote);
    // A view in the address, set as a user would set it, before the page answers.
    openAddressView();
    document.body.dataset.ready = "1";
}

// Where the core's place (x, y) under the lower plot's picture stands.
function plotLabelAt(x, y) {
    const at = layoutModule().vendrik_layout_label(x, y) / 8;
    return Array.from(new Float64Array(layoutCore.memory.buffer, at * 8, 2));
}
