// The share dialog's screenshot (the game's capture into an image): drawn on the graphics chip and read
// back where the frames go through WebGL, painted in software otherwise; both show the level as the
// player sees it, without the dialog.

import assert from "node:assert/strict";
import { test } from "node:test";

import { closeBrowser, drawingOf, launchBrowser, openGame, scene, sleep, tap, waitForScene } from "./lib/browser.mjs";
import { compareFrames, measuresFor } from "./lib/frame-compare.mjs";
import { startPlaying } from "./lib/player.mjs";
import { firstOfClass, has } from "./lib/scene.mjs";

const kEmailTag = 1000; // the share dialog's mail button

// The buttons down the game screen's right side, below the top bar, from the top: hint, share, delete.
function sideButtons(view) {
    const bar = firstOfClass(view, "TopBar");
    const buttons = view.nodes.filter((node) => node.className === "stage::MenuItemImage" && node.shown &&
                                      !node.path.startsWith(bar.path + "."));
    const right = Math.max(...buttons.map((node) => node.box.right));
    return buttons.filter((node) => node.box.left > right * 0.8).sort((a, b) => a.box.top - b.box.top);
}

// Shares level 1 by mail and gives the picture the game saved for it, decoded: { width, height, rgba }.
async function sharedPicture(drawing) {
    const browser = await launchBrowser();
    try {
        const { page, log } = await openGame(browser.browser, { drawing });
        await startPlaying(page);
        await tap(page, sideButtons(await scene(page))[1]);
        await waitForScene(page, (now) => has(now, "FriendsDialogLayer"), "the share dialog");
        await sleep(1600); // the dialog moving in
        const view = await scene(page);
        const dialog = view.nodes.find((node) => node.className === "FriendsDialogLayer");
        const mail = view.nodes.find((node) => node.tag === kEmailTag && node.path.startsWith(dialog.path + "."));
        // A tap while the dialog still moves in is ignored, as a player's would be: a second one follows.
        for (let attempt = 1; ; ++attempt) {
            await tap(page, mail);
            try {
                await page.waitForSelector("#panel:not([hidden])", { timeout: 8000 });
                break;
            } catch (error) {
                if (attempt === 2) throw error;
            }
        }
        const picture = await page.evaluate(async () => {
            const bytes = Module.FS.readFile("/data/sdcard/screenshot.jpg"); // where the game saves it in the page
            const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/jpeg" }));
            const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
            context.drawImage(bitmap, 0, 0);
            return { width: bitmap.width, height: bitmap.height,
                     rgba: Array.from(context.getImageData(0, 0, bitmap.width, bitmap.height).data) };
        });
        assert.equal((await drawingOf(page)).drawing, drawing || "webgl");
        assert.deepEqual(log.filter((line) => line.startsWith("page error")), []);
        return { ...picture, rgba: Uint8Array.from(picture.rgba) };
    } finally {
        await closeBrowser(browser);
    }
}

// The top bar and the four pictures: the rows the shuffled letter pool below does not reach.
const topRows = (picture, rows) => ({ width: picture.width, height: rows, rgba: picture.rgba.subarray(0, picture.width * rows * 4) });

test("the share dialog's screenshot, captured on the graphics chip, is the one painted in software", async () => {
    const onDevice = await sharedPicture(undefined);
    const inSoftware = await sharedPicture("software");
    assert.deepEqual([onDevice.width, onDevice.height], [320, 480], "the window's size in points");
    assert.deepEqual([inSoftware.width, inSoftware.height], [320, 480]);
    const compared = compareFrames(topRows(onDevice, 300), topRows(inSoftware, 300), measuresFor(320));
    assert.ok(compared.matches, `the captures part: ${JSON.stringify({ share: compared.share, tile: compared.worstTile })}`);
    // At the middle, a picture's red sticker: not the dialog's cream panel, which the capture leaves out.
    const middle = onDevice.rgba.subarray((240 * 320 + 160) * 4, (240 * 320 + 160) * 4 + 4);
    assert.ok(middle[0] > 200 && middle[1] < 170 && middle[2] < 150, `the middle's colour ${Array.from(middle)}`);
});
