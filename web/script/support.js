// A browser without what the core needs (WebAssembly allowed by the page's
// policy, DecompressionStream) says so on the form instead of showing
// controls that never answer.

function tooOld() {
    for (const control of $("form").querySelectorAll("button, input"))
        control.disabled = true;
    const note = document.createElement("div");
    note.id = "oldNote";
    note.setAttribute("role", "alert");
    note.textContent = qsTranslate("TForm1", "Dieser Browser ist zu alt für Vendrik. Es braucht Safari 16.4, Chrome oder Edge 95, Firefox 113 oder neuer, mit WebAssembly.");
    $("form").append(note);
}
