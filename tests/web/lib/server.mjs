// A content server of the test's own (tools/content_server.py serving a built page beside the content:
// the test page unless told another folder), which the test can stop.

import { spawn } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");

export async function startContentServer(page = process.env.LEXIVIEW_WEB_PAGE) {
    if (!page) throw new Error("LEXIVIEW_WEB_PAGE is not set: run the browser tests through tests/web/run.sh");
    const server = spawn("python3", [path.join(root, "tools/content_server.py"), "--port", "0", "--page", page],
                         { stdio: ["ignore", "ignore", "pipe"] });
    const url = await new Promise((resolve, reject) => {
        let said = "";
        server.stderr.on("data", (chunk) => {
            said += chunk;
            const found = /the game is at (http:\/\/[^ ]*)\/play\//.exec(said);
            if (found) resolve(found[1]);
        });
        server.on("exit", (code) => reject(new Error(`the content server ended (${code}): ${said}`)));
    });
    return {
        url,
        stop: () => new Promise((resolve) => {
            if (server.exitCode !== null || server.signalCode !== null) return resolve();
            server.on("exit", resolve);
            server.kill();
        }),
    };
}
