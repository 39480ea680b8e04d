// A note where the browser refuses what the user asked for here. In a
// frame, where the page around decides what the page may do, it offers
// the page with the view shown now in a tab of its own.

function framed() {
    return window.self !== window.top;
}

function showRefusal(text) {
    // A key held now is let go in the note, which keeps its keys.
    stopRun();
    closeMenu();
    const dialog = $("refusalDialog");
    const open = $("refusalOpen");
    $("refusalText").textContent = text;
    open.hidden = !framed();
    open.href = viewLink();
    if (!dialog.open)
        dialog.showModal();
    (open.hidden ? $("refusalClose") : open).focus();
}

function setUpRefusal() {
    const dialog = $("refusalDialog");
    $("refusalOpen").textContent = qsTranslate("TForm1", "In eigenem Tab öffnen");
    $("refusalClose").textContent = qsTranslate("TForm1", "Schließen");
    // Closing, the note lets go of the focus, so the page's next key is the
    // page's; Escape closes it as the browser does every modal dialog.
    const letGo = () => dialog.contains(document.activeElement) && document.activeElement.blur();
    dialog.addEventListener("cancel", letGo);
    for (const id of ["refusalOpen", "refusalClose"])
        $(id).addEventListener("click", () => {
            letGo();
            dialog.close();
        });
    // Keys typed here are the note's, not the page's; Escape closes it.
    for (const type of ["keydown", "keyup", "contextmenu"])
        dialog.addEventListener(type, (event) => event.stopPropagation());
}
