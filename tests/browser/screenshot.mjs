// Screenshot of the viewer in headless Chromium with Ruffle, for the docs.
//
//   node screenshot.mjs ITEMS_DIR OUT.png ['{"yaw":90,"fov":90,"size":5}']
//
// The options are those of lib.mjs's DEFAULTS; the movie is the test pattern.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import * as L from "./lib.mjs";

const [itemsDir, out, options] = process.argv.slice(2);
if (!itemsDir || !out) {
    console.error("usage: node screenshot.mjs ITEMS_DIR OUT.png [OPTIONS_JSON]");
    process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), "orbview-shot-"));
const movie = path.join(work, "pattern.flv");
L.makeMovie(movie, 1024, 512);
L.publish(path.join(work, "site"), { ...L.DEFAULTS, ...JSON.parse(options || '{"yaw":90,"fov":90,"size":5}') }, { movie, itemsDir });
const server = await L.serve(work);
const chrome = await L.launch();
try {
    const { page, box } = await L.openViewer(chrome.context, `${server.url}/site/index.html`);
    await page.waitForTimeout(5000);
    await page.screenshot({ path: out, clip: box });
} finally {
    await chrome.close();
    await server.close();
    fs.rmSync(work, { recursive: true, force: true });
}
