// Scaling: the form fills the window at one uniform scale.

let scale = 1;

// One uniform scale fills the window, larger or smaller than designed,
// centred on the face colour; whole-pixel offsets keep plot pixels as blocks.
function fit() {
    const [width, height] = formSize();
    scale = Math.min(innerWidth / width, innerHeight / height);
    const x = Math.round((innerWidth - width * scale) / 2);
    const y = Math.round((innerHeight - height * scale) / 2);
    $("form").style.transform = `translate(${x}px, ${y}px) scale(${scale})`;
}
