// The measuring part of bench/emulator-colours: WORK/items holds viewer113.swf with a frame
// counter.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import * as L from "../tests/browser/lib.mjs";

const [work, seconds, rounds, publisher] = [process.argv[2], Number(process.argv[3] || 8), Number(process.argv[4] || 3), process.argv[5]];
const movie = path.join(work, "bt709.mp4");
execFileSync("ffmpeg", ["-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi",
    "-i", "testsrc2=s=1920x960:r=30:d=20,format=rgb24,scale=out_color_matrix=bt709:out_range=tv,format=yuv420p",
    "-c:v", "libx264", "-preset", "ultrafast", "-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709",
    "-f", "mp4", movie]);

const site = path.join(work, "site");
const served = await L.publishAndServe(site, { ...L.DEFAULTS, WINDOW: 13, ZOOM: 6, CONTROLS: 0 }, {
    movie, publisher, prepare: (dir) => fs.copyFileSync(path.join(work, "items", "viewer113.swf"), path.join(dir, "orbview.swf")),
});
const chrome = await L.launch();

// Runs in the page before its scripts: times the emulator's hand-over of each decoded frame
// (its output callback, where it copies the frame out). With `corrected` false the page's
// settings cannot put their correction in front of the browser's decoder.
function timeFrames(corrected) {
    const Native = window.VideoDecoder;
    window.__frames = { count: 0, ms: 0 };
    function Timed(init) {
        const output = init.output;
        return new Native({ error: init.error, output: (frame) => {
            const start = performance.now();
            output(frame);
            window.__frames.ms += performance.now() - start;
            window.__frames.count++;
        } });
    }
    Timed.prototype = Native.prototype;
    Timed.isConfigSupported = Native.isConfigSupported.bind(Native);
    Object.defineProperty(window, "VideoDecoder", { value: Timed, writable: corrected, configurable: true });
}

async function measure(corrected) {
    const page = await chrome.context.newPage();
    await page.addInitScript(timeFrames, corrected);
    await page.goto(served.url);
    const state = () => page.evaluate(() => {
        const r = document.querySelector("ruffle-object, ruffle-embed");
        return { shown: r && typeof r.benchFrames === "function" ? r.benchFrames() : 0, ...window.__frames };
    });
    for (let t = 0; t < 80 && !((await state()).count > 0); t++) await page.waitForTimeout(250);
    await page.waitForTimeout(2000); // start-up and the first frames
    const a = await state(), t0 = Date.now();
    await page.waitForTimeout(seconds * 1000);
    const b = await state(), s = (Date.now() - t0) / 1000;
    await page.close();
    return { fps: (b.shown - a.shown) / s, decoded: (b.count - a.count) / s, ms: (b.ms - a.ms) / Math.max(1, b.count - a.count) };
}

const median = (xs) => [...xs].sort((p, q) => p - q)[Math.floor(xs.length / 2)];
try {
    const runs = { true: [], false: [] };
    for (let r = 0; r < rounds; r++) for (const corrected of [true, false]) runs[corrected].push(await measure(corrected));
    console.log(`emulator colours: BT.709 movie 1920x960 at 30 fps, stage 1200x720, fov 90, ${seconds} s per page, ${rounds} rounds (medians), headless Chromium without GPU`);
    console.log("correction  viewer fps  frames decoded/s  hand-over ms/frame");
    for (const corrected of [true, false]) {
        const m = (k) => median(runs[corrected].map((x) => x[k]));
        console.log(`${(corrected ? "on" : "off").padStart(10)}  ${m("fps").toFixed(1).padStart(10)}  ${m("decoded").toFixed(1).padStart(16)}  ${m("ms").toFixed(2).padStart(18)}`);
    }
} finally {
    await chrome.close();
    await served.close();
}
