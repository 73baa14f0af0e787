// Browser test of the movie's colours: an H.264 movie of colour stripes, published with the
// Flash emulator option and made into an HTML5 page by viewswitch, must show the stripes in the
// Flash page (orbview.swf under the emulator) and in the HTML5 page (orbview.js) in the colours
// a plain <video> of the same movie shows, within TOLERANCE on every channel. One movie per way
// of naming the YUV matrix: BT.709, BT.601, and none on an HD movie (which browsers take as
// BT.709).
//
//   node colours.test.mjs --publisher PATH --viewswitch PATH [--case TEXT]

import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import * as L from "./lib.mjs";

const { publisher, viewswitch } = L.builtPrograms();
const only = L.argument("--case", "");

const TOLERANCE = 6;
// The stripes, 10 degrees of longitude each from yaw -40 to 40, on black.
const STRIPES = [
    ["red", [255, 0, 0]], ["orange", [252, 128, 6]], ["yellow", [255, 255, 0]], ["green", [0, 255, 0]],
    ["cyan", [0, 255, 255]], ["blue", [0, 0, 255]], ["magenta", [255, 0, 255]], ["grey", [128, 128, 128]],
];
const stripeYaw = (k) => -35 + 10 * k;

// The movies: their size, how the RGB stripes become YUV, and what the stream says of it.
const BT709 = ["-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709"];
const BT601 = ["-colorspace", "smpte170m", "-color_primaries", "smpte170m", "-color_trc", "smpte170m"];
const CASES = [
    { name: "BT.709 movie", size: [1440, 720], matrix: "bt709", tags: BT709 },
    { name: "BT.601 movie", size: [1440, 720], matrix: "bt601", tags: BT601 },
    { name: "HD movie naming no matrix", size: [1440, 720], matrix: "bt709", tags: [] },
    { name: "smaller movie naming no matrix", size: [1280, 640], matrix: "bt601", tags: [] },
    { name: "full-range BT.709 movie", size: [1440, 720], matrix: "bt709", range: "pc", tags: [...BT709, "-color_range", "pc"] },
];

function makeMovie(file, c) {
    const [w, h] = c.size;
    const boxes = STRIPES.map(([, [r, g, b]], k) => `drawbox=x=${w / 2 + (w * (stripeYaw(k) - 5)) / 360}:y=0:w=${w / 36}:h=${h}:t=fill:color=0x${[r, g, b].map((v) => v.toString(16).padStart(2, "0")).join("")}`);
    execFileSync("ffmpeg", ["-hide_banner", "-loglevel", "error", "-y",
        "-f", "lavfi", "-i", `color=c=black:s=${w}x${h}:r=10:d=2,format=rgb24,${boxes.join(",")},scale=out_color_matrix=${c.matrix}:out_range=${c.range || "tv"},format=yuv420p`,
        "-c:v", "libx264", ...c.tags, "-f", "mp4", file]);
}

// The mean colour of the 5x5 pixels round (x, y).
function colourAt(img, x, y) {
    const sum = [0, 0, 0];
    for (let dy = -2; dy <= 2; dy++) for (let dx = -2; dx <= 2; dx++) img.at(x + dx, y + dy).forEach((v, k) => (sum[k] += v));
    return sum.map((v) => Math.round(v / 25));
}

// Each stripe's colour in a viewer's picture looking at yaw 0, pitch 0 with a vertical field of
// view of `fov` degrees: on the middle row, where the perspective puts the stripe's centre.
function viewerStripes(img, fov) {
    const f = img.height / 2 / Math.tan((fov * Math.PI) / 360);
    return STRIPES.map((s, k) => colourAt(img, img.width / 2 + f * Math.tan((stripeYaw(k) * Math.PI) / 180), img.height / 2));
}

// The stripes as a plain <video> element of the movie shows them: the browser's own decoding of
// its frame, turned into RGB with the matrix and range the browser gives that frame (for a movie
// that names none, its own choice). The colours are worked out here from the frame's YUV rather
// than read from a canvas the video is drawn into: the browser's software path (this test's
// headless one) converts BT.709 with the blue weight cut to 2 (0.11 short), up to 12 off in blue
// from what a <video> drawn by a graphics card shows.
async function videoStripes(context, url) {
    const page = await context.newPage();
    await page.goto(url);
    const got = await page.evaluate(async (yaws) => {
        const video = document.querySelector("video");
        if (video.readyState < 2) await new Promise((r) => video.addEventListener("loadeddata", r, { once: true }));
        const frame = new VideoFrame(video);
        if (frame.format !== "I420") throw new Error(`the video's frame is ${frame.format}, not I420`);
        const w = frame.visibleRect.width, h = frame.visibleRect.height, cw = (w + 1) >> 1, ch = (h + 1) >> 1;
        const yuv = new Uint8Array(w * h + 2 * cw * ch);
        await frame.copyTo(yuv);
        const space = frame.colorSpace;
        frame.close();
        const [kr, kb] = { bt709: [0.2126, 0.0722], bt470bg: [0.299, 0.114], smpte170m: [0.299, 0.114], "bt2020-ncl": [0.2627, 0.0593] }[space.matrix];
        const kg = 1 - kr - kb, [sy, sc, y0] = space.fullRange ? [1, 1, 0] : [255 / 219, 255 / 224, 16];
        const rgb = (x, y) => {
            const l = sy * (yuv[y * w + x] - y0), c = ((y >> 1) * cw) + (x >> 1);
            const cb = sc * (yuv[w * h + c] - 128), cr = sc * (yuv[w * h + cw * ch + c] - 128);
            return [l + 2 * (1 - kr) * cr, l - ((2 * kb * (1 - kb)) / kg) * cb - ((2 * kr * (1 - kr)) / kg) * cr, l + 2 * (1 - kb) * cb]
                .map((v) => Math.min(255, Math.max(0, v)));
        };
        return yaws.map((yaw) => {
            const sum = [0, 0, 0], cx = Math.round(w / 2 + (w * yaw) / 360);
            for (let dy = -2; dy <= 2; dy++) for (let dx = -2; dx <= 2; dx++) rgb(cx + dx, h / 2 + dy).forEach((v, k) => (sum[k] += v));
            return sum.map((v) => Math.round(v / 25));
        });
    }, STRIPES.map((s, k) => stripeYaw(k)));
    await page.close();
    return got;
}

// Waits until two pictures in a row give the same stripes, the first of them not black.
async function steadyStripes(take) {
    let last = null;
    for (let t = 0; t < 80; t++) {
        const now = await take();
        if (last && now[0].some((v) => v > 40) && JSON.stringify(now) === JSON.stringify(last)) return now;
        last = now;
    }
    return last;
}

async function flashStripes(context, url, fov) {
    const { page, box } = await L.openViewer(context, url);
    const got = await steadyStripes(async () => {
        await page.waitForTimeout(250);
        return viewerStripes(await L.grab(page, box), fov);
    });
    await page.close();
    return got;
}

// The HTML5 page with its viewer converting the frame's YUV planes itself. Its other way, the
// browser's RGB copy of the frame, is the browser's own conversion, the one videoStripes leaves
// aside: here it shows what this browser's <video> shows on screen.
async function html5Stripes(context, url, fov) {
    const page = await context.newPage();
    await page.addInitScript(() => document.addEventListener("DOMContentLoaded", () => {
        document.querySelector("[data-orbview]").dataset.upload = "planes";
    }));
    await page.goto(url);
    await page.waitForFunction(() => document.querySelector(".viewer")?.orbview?.frames > 0, null, { timeout: 15000 });
    const box = await page.locator(".viewer canvas").boundingBox();
    const got = await steadyStripes(async () => {
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        return viewerStripes(await L.grab(page, box), fov);
    });
    await page.close();
    return got;
}

// The largest difference of any channel of any stripe.
const largest = (want, got) => Math.max(...want.flatMap((w, k) => w.map((v, c) => Math.abs(v - got[k][c]))));

// The stripes where `got` differs from `want` by more than TOLERANCE, in words; null if none.
function differences(want, got) {
    const far = STRIPES.map(([name], k) => [name, want[k], got[k]])
        .filter(([, w, g]) => w.some((v, c) => Math.abs(v - g[c]) > TOLERANCE));
    return far.length ? far.map(([name, w, g]) => `${name} (${g}) for (${w})`).join(", ") : null;
}

async function run() {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), "orbview-colours-"));
    const files = await L.serve(work, { publisher });
    const chrome = await L.launch();
    // Start view yaw 0, pitch 0, fov 90 in a 640x480 window.
    const settings = { ...L.DEFAULTS, ZOOM: 6, WINDOW: 5 };
    const fov = 90;
    let failed = 0;
    try {
        for (const [k, c] of CASES.entries()) {
            if (only && !c.name.includes(only)) continue;
            const problems = [];
            let served, apart = "";
            try {
                const movie = path.join(work, `movie${k + 1}.mp4`);
                makeMovie(movie, c);
                fs.writeFileSync(path.join(work, `movie${k + 1}.html`),
                    `<!DOCTYPE html><body style="margin:0"><video src="movie${k + 1}.mp4" muted></video>`);
                const want = await videoStripes(chrome.context, `${files.url}/movie${k + 1}.html`);
                served = await L.publishAndServe(path.join(work, `site${k + 1}`), settings, { movie, publisher });
                const made = spawnSync(viewswitch, ["--page", path.join(work, `site${k + 1}`, "index.html")], { encoding: "utf8" });
                if (made.status !== 0) throw new Error(`viewswitch exited ${made.status}: ${made.stderr}`);
                const pages = [["Flash page", await flashStripes(chrome.context, served.url, fov)],
                    ["HTML5 page", await html5Stripes(chrome.context, served.url.replace(/index\.html$/, "index-html5.html"), fov)]];
                for (const [page, got] of pages) {
                    const far = differences(want, got);
                    if (far) problems.push(`${page}: ${far}`);
                }
                apart = pages.map(([page, got]) => `${page} ${largest(want, got)}`).join(", ");
            } catch (e) {
                problems.push(e.message);
            } finally {
                if (served) await served.close();
            }
            if (problems.length) failed++;
            console.log(`${problems.length ? "FAIL" : "ok  "} ${c.name} (largest difference: ${apart})${problems.length ? ": " + problems.join("; ") : ""}`);
        }
    } finally {
        await chrome.close();
        await files.close();
        fs.rmSync(work, { recursive: true, force: true });
    }
    process.exit(failed ? 1 : 0);
}

run().catch((e) => {
    console.error(e);
    process.exit(1);
});
