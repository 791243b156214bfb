import { closeBrowser, launchBrowser } from "./lib/browser.mjs";
import { startContentServer } from "./lib/server.mjs";
const server = await startContentServer(process.env.EXP_PAGE);
for (const bands of (process.env.EXP_BANDS || "0,3").split(",")) {
  for (const size of (process.env.EXP_SIZES || "1080x2160").split(",")) {
    const browser = await launchBrowser();
    const page = await browser.browser.newPage();
    const line = new Promise((resolve) => page.on("console", (m) => { const f = /^screen frames (\S+) (\S+) (\{.*\})$/.exec(m.text()); if (f) resolve(JSON.parse(f[3])); }));
    await page.goto(`${server.url}/play/frames.html?size=${size}&drawing=software&bands=${bands}`, { waitUntil: "domcontentloaded" });
    const r = await line;
    const med = (v) => [...v].sort((a, b) => a - b)[2] * 1000;
    console.log(`bands=${bands} ${size} ` + Object.entries(r).map(([k, v]) => `${k}=${med(v).toFixed(2)}`).join(" "));
    await closeBrowser(browser);
  }
}
await server.stop();
