// Scaling: the form fills the window at one uniform scale.

let scale = 1;

// One uniform scale fills the window, larger or smaller than designed,
// centred on the face colour; whole-pixel offsets keep plot pixels as blocks.
function fit() {
    const { size: [width, height], fitted } = layOut();
    scale = fitted;
    const round = upright ? onDevicePixels : Math.round;
    const x = round((innerWidth - width * scale) / 2);
    const y = round((innerHeight - height * scale) / 2);
    $("form").style.transform = `translate(${x}px, ${y}px) scale(${scale})`;
}
