// PNG pictures to RGBA pixels and back, for comparing frames: the 8-bit, non-interlaced grey, RGB and
// RGBA pictures that chromium's screenshots and SDL_image write.

import zlib from "node:zlib";

const kSignature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
const kChannels = { 0: 1, 2: 3, 4: 2, 6: 4 }; // colour type → samples a pixel

function chunks(bytes) {
    if (!bytes.subarray(0, 8).equals(kSignature)) throw new Error("not a PNG picture");
    const found = [];
    for (let at = 8; at < bytes.length;) {
        const length = bytes.readUInt32BE(at);
        found.push({ type: bytes.toString("latin1", at + 4, at + 8), data: bytes.subarray(at + 8, at + 8 + length) });
        at += 12 + length;
    }
    return found;
}

function paeth(left, up, upLeft) {
    const estimate = left + up - upLeft;
    const toLeft = Math.abs(estimate - left), toUp = Math.abs(estimate - up), toUpLeft = Math.abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) return left;
    return toUp <= toUpLeft ? up : upLeft;
}

function predictor(filter, left, up, upLeft) {
    switch (filter) {
    case 0: return 0;
    case 1: return left;
    case 2: return up;
    case 3: return (left + up) >> 1;
    case 4: return paeth(left, up, upLeft);
    default: throw new Error(`unknown PNG row filter ${filter}`);
    }
}

// Undoes each row's filter; gives the rows' samples without their filter bytes.
function unfilter(raw, width, height, bytesPerPixel) {
    const stride = width * bytesPerPixel;
    const out = new Uint8Array(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const from = y * (stride + 1) + 1;
        const at = y * stride;
        for (let x = 0; x < stride; ++x) {
            const left = x >= bytesPerPixel ? out[at + x - bytesPerPixel] : 0;
            const up = y > 0 ? out[at + x - stride] : 0;
            const upLeft = y > 0 && x >= bytesPerPixel ? out[at + x - stride - bytesPerPixel] : 0;
            out[at + x] = (raw[from + x] + predictor(filter, left, up, upLeft)) & 0xff;
        }
    }
    return out;
}

/// { width, height, rgba: Uint8Array of width × height × 4 }
export function decodePng(bytes) {
    const all = chunks(bytes);
    const header = all.find((chunk) => chunk.type === "IHDR").data;
    const width = header.readUInt32BE(0), height = header.readUInt32BE(4);
    const [depth, colourType, , , interlace] = header.subarray(8, 13);
    const channels = kChannels[colourType];
    if (depth !== 8 || !channels || interlace !== 0)
        throw new Error(`unsupported PNG: depth ${depth}, colour type ${colourType}, interlace ${interlace}`);
    const raw = zlib.inflateSync(Buffer.concat(all.filter((chunk) => chunk.type === "IDAT").map((chunk) => chunk.data)));
    const samples = unfilter(raw, width, height, channels);
    const rgba = new Uint8Array(width * height * 4);
    for (let pixel = 0; pixel < width * height; ++pixel) {
        const from = samples.subarray(pixel * channels, (pixel + 1) * channels);
        const grey = channels <= 2;
        rgba[pixel * 4] = from[0];
        rgba[pixel * 4 + 1] = grey ? from[0] : from[1];
        rgba[pixel * 4 + 2] = grey ? from[0] : from[2];
        rgba[pixel * 4 + 3] = channels === 2 ? from[1] : channels === 4 ? from[3] : 255;
    }
    return { width, height, rgba };
}

function chunk(type, data) {
    const typed = Buffer.concat([Buffer.from(type, "latin1"), data]);
    const length = Buffer.alloc(4), crc = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    crc.writeUInt32BE(zlib.crc32(typed));
    return Buffer.concat([length, typed, crc]);
}

/// An RGBA picture ({ width, height, rgba }) as PNG bytes, each row unfiltered.
export function encodePng({ width, height, rgba }) {
    const header = Buffer.alloc(13);
    header.writeUInt32BE(width, 0);
    header.writeUInt32BE(height, 4);
    header.set([8, 6, 0, 0, 0], 8);
    const raw = Buffer.alloc((width * 4 + 1) * height);
    for (let y = 0; y < height; ++y) raw.set(rgba.subarray(y * width * 4, (y + 1) * width * 4), y * (width * 4 + 1) + 1);
    return Buffer.concat([kSignature, chunk("IHDR", header), chunk("IDAT", zlib.deflateSync(raw)), chunk("IEND", Buffer.alloc(0))]);
}
