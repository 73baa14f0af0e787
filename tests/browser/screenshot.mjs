// Screenshot of the viewer in headless Chromium, for the docs: the page published with the
// Flash emulator and served by veltrona-publish --serve.
//
//   node screenshot.mjs OUT.png ['{"YAW":5,"ZOOM":6,"WINDOW":5}']
//
// The options are lib.mjs's DEFAULTS with the given options-file tags and
// values (by default yaw 90, field of view 90, 640x480), published by the
// build's veltrona-publish (VELTRONA_PUBLISH names another); the movie is the
// test pattern.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import * as L from "./lib.mjs";

const [out, options] = process.argv.slice(2);
if (!out) {
    console.error("usage: node screenshot.mjs OUT.png [OPTIONS_JSON]");
    process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), "orbview-shot-"));
const movie = path.join(work, "pattern.flv");
L.makeMovie(movie, 1024, 512);
const server = await L.publishAndServe(path.join(work, "site"),
    { ...L.DEFAULTS, ...JSON.parse(options || '{"YAW":5,"ZOOM":6,"WINDOW":5}') }, { movie });
const chrome = await L.launch();
try {
    const { page, box } = await L.openViewer(chrome.context, server.url);
    await page.waitForTimeout(5000);
    await page.screenshot({ path: out, clip: box });
} finally {
    await chrome.close();
    await server.close();
    fs.rmSync(work, { recursive: true, force: true });
}
