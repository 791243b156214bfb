// PNG pictures to RGBA pixels and back, for comparing frames (chromium's screenshots, the desktop's
// frames as SDL_image writes them).

import { PNG } from "pngjs";

/// { width, height, rgba: Uint8Array of width × height × 4 }
export function decodePng(bytes) {
    const { width, height, data } = PNG.sync.read(bytes);
    return { width, height, rgba: new Uint8Array(data.buffer, data.byteOffset, data.length) };
}

/// An RGBA picture ({ width, height, rgba }) as PNG bytes.
export function encodePng({ width, height, rgba }) {
    return PNG.sync.write({ width, height, data: Buffer.from(rgba.buffer, rgba.byteOffset, rgba.length) });
}
