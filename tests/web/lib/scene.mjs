// The running scene as the game describes it (lexiview_test_describeScene), read in the page and
// parsed into nodes a test can search, with the same rules as the end-to-end tests' SceneView.

export const kLetterLabelTag = 2020202;
export const kStickerTag = 200;

export function parseScene(text) {
    const lines = text.split("\n");
    const head = /^scene stack=(\d+) transition=(\d+)/.exec(lines[0] || "");
    const view = { stack: head ? Number(head[1]) : 0, inTransition: head ? head[2] === "1" : false, nodes: [] };
    for (const line of lines.slice(1)) {
        const match = /^(\S+) (\S+) tag=(-?\d+) shown=(\d) box=([-\d.]+),([-\d.]+),([-\d.]+),([-\d.]+) text=(.*)$/.exec(line);
        if (!match) continue;
        const [, path, className, tag, shown, left, top, right, bottom, text] = match;
        view.nodes.push({ path, className, tag: Number(tag), shown: shown === "1", text,
                          box: { left: +left, top: +top, right: +right, bottom: +bottom } });
    }
    return view;
}

export const firstOfClass = (view, className) => view.nodes.find((node) => node.className === className);
export const has = (view, className) => firstOfClass(view, className) !== undefined;
const isBelow = (node, parent) => node.path.startsWith(parent.path + ".");
export const descendants = (view, parent) => view.nodes.filter((node) => isBelow(node, parent));
export const childrenOf = (view, parent) =>
    descendants(view, parent).filter((node) => !node.path.slice(parent.path.length + 1).includes("."));
export const childByTag = (view, parent, tag) => childrenOf(view, parent).find((node) => node.tag === tag);

// The letter board's row that holds `count` children: 8 slots or 14 tiles.
export function boardRow(view, count) {
    const board = firstOfClass(view, "LetterLayer");
    if (!board) return undefined;
    return childrenOf(view, board).find((child) => childrenOf(view, child).length === count);
}

export function letterOf(view, tileOrSlot) {
    const label = childByTag(view, tileOrSlot, kLetterLabelTag);
    return label ? label.text : "";
}

export function slotTexts(view) {
    const slots = boardRow(view, 8);
    return slots ? childrenOf(view, slots).filter((slot) => slot.shown).map((slot) => letterOf(view, slot)) : [];
}

export function topBar(view) {
    const bar = firstOfClass(view, "TopBar");
    return bar ? descendants(view, bar).filter((node) => node.className === "stage::Label").map((node) => node.text) : [];
}

export function stickerPrices(view) {
    const board = firstOfClass(view, "QVImageLayer");
    if (!board) return [];
    const prices = [];
    for (const picture of childrenOf(view, board)) {
        const sticker = childByTag(view, picture, kStickerTag);
        if (!sticker || !sticker.shown) continue;
        const price = descendants(view, sticker).find((node) => node.className === "stage::Label");
        if (price) prices.push(price.text);
    }
    return prices;
}

export const onSettledGameScreen = (view) => !view.inTransition && has(view, "GameLayer") && !has(view, "WinLayer");
export const showing = (className) => (view) => !view.inTransition && has(view, className);

// The top bar's third part is its menu, whose second button opens the coin store.
export function storeButton(view) {
    const bar = firstOfClass(view, "TopBar");
    const menu = bar && childrenOf(view, bar)[2];
    return menu && childrenOf(view, menu)[1];
}

// The coin store's panel (its second child): the packs are children 3 to 7, the last holds the close
// button.
export function storePanel(view) {
    const store = firstOfClass(view, "StoreDialogLayer");
    const panel = store && childrenOf(view, store)[1];
    return panel ? childrenOf(view, panel) : [];
}

// The coin packs' prices as the store shows them ("$0.99").
export function packPrices(view) {
    return storePanel(view).slice(3, 8).map((pack) =>
        descendants(view, pack).filter((node) => node.text.startsWith("$")).map((node) => node.text)[0]);
}
