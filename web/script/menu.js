// The plots' menu: right click, long press, and its keys.

const LongPressMs = 500;
// A press that moves further, in CSS pixels, is no long press nor a tap.
const PressSlop = 10;

function openMenu(clientX, clientY) {
    stopRun();
    const menu = $("menu");
    const form = $("form");
    const box = form.getBoundingClientRect();
    const x = clientX - box.left;
    const y = clientY - box.top;
    menu.hidden = false;
    // Inside the form as it is laid out now: upright it is narrower.
    menu.style.left = Math.min(x, form.offsetWidth - menu.offsetWidth) + "px";
    menu.style.top = Math.min(y, form.offsetHeight - menu.offsetHeight) + "px";
    $("copyItem").focus();
}

function closeMenu() {
    const menu = $("menu");
    if (menu.hidden)
        return;
    const hadFocus = menu.contains(document.activeElement);
    menu.hidden = true;
    if (hadFocus)
        document.activeElement.blur();
}

// Each item is wired by the part it belongs to.
function setUpMenu() {
    $("menu").addEventListener("keydown", (event) => {
        const items = [...$("menu").querySelectorAll("button:not([hidden])")];
        const at = items.indexOf(document.activeElement);
        if (event.key === "ArrowDown" || event.key === "ArrowUp") {
            items[(at + (event.key === "ArrowDown" ? 1 : items.length - 1)) % items.length].focus();
            event.preventDefault();
        } else if (event.key === "Escape" || event.key === "Tab") {
            closeMenu();
            event.preventDefault();
        }
    });
    document.addEventListener("pointerdown", (event) => {
        if (!$("menu").contains(event.target))
            closeMenu();
    });
    // The click of the finger lifted after a long press lands on the menu
    // it opened: it must not choose the item under it.
    let liftClick = false;
    $("menu").addEventListener("click", (event) => liftClick && event.stopPropagation(), true);
    for (const type of ["click", "pointerdown", "keydown"])
        document.addEventListener(type, () => { liftClick = false; }, type !== "click");
    for (const { canvas } of plots) {
        canvas.addEventListener("contextmenu", (event) => {
            event.preventDefault();
            openMenu(event.clientX, event.clientY);
        });
        // A long press, for touch screens that send no context menu event.
        let press = null;
        const cancel = () => {
            if (press)
                clearTimeout(press.timer);
            press = null;
        };
        canvas.addEventListener("pointerdown", (event) => {
            cancel();
            if (event.pointerType === "mouse")
                return;
            // The lifted finger's mouse events would land on the menu and take its focus.
            event.preventDefault();
            const { clientX, clientY } = event;
            press = { clientX, clientY, timer: setTimeout(() => { press = null; openMenu(clientX, clientY); liftClick = true; }, LongPressMs) };
        });
        canvas.addEventListener("pointermove", (event) => {
            if (press && Math.hypot(event.clientX - press.clientX, event.clientY - press.clientY) > PressSlop)
                cancel();
        });
        for (const type of ["pointerup", "pointercancel", "pointerleave"])
            canvas.addEventListener(type, cancel);
    }
}
