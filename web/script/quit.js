// "Beenden": a page cannot always close itself.

function ende() {
    endLatchedRun();
    toneOff();
    stopRun();
    closeMenu();
    // A page may close only a tab that a script opened; elsewhere nothing is
    // left running and a line says how to close the tab.
    window.close();
    if (!window.closed) {
        const note = $("closeNote");
        note.textContent = qsTranslate("TForm1", "Zum Beenden den Tab oder das Fenster des Browsers schließen.");
        note.hidden = false;
    }
}

function hideCloseNote() {
    $("closeNote").hidden = true;
}
