// The measuring part of bench/html5-viewer: WORK/items holds viewer113.swf with a frame counter.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import * as L from "../tests/browser/lib.mjs";

const [work, seconds, publisher, viewswitch, only] = [process.argv[2], Number(process.argv[3] || 8), process.argv[4], process.argv[5], process.argv[6] || ""];
// The frames a page shows per second: counted by `count` over SECONDS once the movie runs.
async function rate(open, count) {
    const page = await open();
    for (let t = 0; t < 80 && !((await count(page)) > 0); t++) await page.waitForTimeout(250);
    await page.waitForTimeout(2000); // start-up and the first frames
    const f0 = await count(page), t0 = Date.now();
    await page.waitForTimeout(seconds * 1000);
    const f1 = await count(page), t1 = Date.now();
    await page.close();
    return ((f1 - f0) * 1000) / (t1 - t0);
}

// The movie of the Flash comparison and of the repackaging figure.
const [mw, mh] = [1920, 960];
// The settings of every published folder here: a 1200x720 stage, fov 120, no panel.
const o = { ...L.DEFAULTS, WINDOW: 13, ZOOM: 9, CONTROLS: 0 };

if (!only) {
    const movie = path.join(work, "bench.flv");
    L.makeMovie(movie, mw, mh, Math.ceil(seconds + 8));

    // One folder: the Flash page with the bench item, the HTML5 page, and a page that only plays
    // the same MP4 flat in a <video> element of the same size.
    const site = path.join(work, "site");
    const page = L.publish(site, o, { movie, publisher });
    fs.copyFileSync(path.join(work, "items", "viewer113.swf"), path.join(site, "orbview.swf"));
    execFileSync(viewswitch, ["--page", page], { stdio: "pipe" });
    fs.writeFileSync(path.join(site, "video.html"), `<!DOCTYPE html><html><body style="margin:0">
<video id="v" src="bench.mp4" width="1200" height="720" autoplay muted loop playsinline></video>
<script>window.shown = 0; const v = document.getElementById("v");
const next = () => v.requestVideoFrameCallback(() => { window.shown++; next(); }); next();</script></body></html>`);

    const server = await L.serve(work, { publisher });
    const chrome = await L.launch();

    async function plain(url) {
        const page = await chrome.context.newPage();
        await page.goto(url);
        return page;
    }

    try {
        const base = `${server.url}/site`;
        const flash = await rate(async () => (await L.openViewer(chrome.context, `${base}/index.html`, { injectRuffle: true })).page, (p) => p.evaluate(() => {
            const r = document.querySelector("ruffle-object, ruffle-embed");
            return r && typeof r.benchFrames === "function" ? r.benchFrames() : 0;
        }));
        const html5 = await rate(() => plain(`${base}/index-html5.html`), (p) => p.evaluate(() => document.querySelector(".viewer")?.orbview?.frames || 0));
        const video = await rate(() => plain(`${base}/video.html`), (p) => p.evaluate(() => window.shown || 0));
        console.log(`html5 viewer fps: movie ${mw}x${mh} at 30 fps, stage 1200x720, fov 120, ${seconds} s per page, headless Chromium without GPU`);
        console.log("orbview.swf (Ruffle)  orbview.js  plain <video>  js/swf  js/video");
        console.log(`${flash.toFixed(1).padStart(20)}  ${html5.toFixed(1).padStart(10)}  ${video.toFixed(1).padStart(13)}  ${(html5 / flash).toFixed(2).padStart(5)}x  ${((100 * html5) / video).toFixed(0).padStart(6)} %`);
        console.log("goal: js/swf at least 1.5x, js/video at least 90 %");
    } finally {
        await chrome.close();
        await server.close();
    }
}

// orbview.js against a plain <video> of the viewer's size playing the same MP4, in the same
// browser on a desktop screen and on a phone's (390x844 CSS pixels at three device pixels,
// touch), with a small movie and a 4K one: the share of the movie's frames the viewer shows.
const SCREENS = [["desktop", undefined], ["phone", L.PHONE]];
const SIZES = [[1024, 512], [3840, 1920]];
const rows = SCREENS.flatMap(([screen]) => SIZES.map(([w, h]) => ({ screen, w, h, name: `${screen} ${w}x${h}` })))
    .filter((r) => !only || r.name.includes(only));
const folders = {};
for (const [w, h] of SIZES) {
    if (!rows.some((r) => r.w === w)) continue;
    const flv = path.join(work, `screens-${w}.flv`);
    L.makeMovie(flv, w, h, Math.ceil(seconds + 8), "h264");
    const dir = path.join(work, `screens-${w}`);
    execFileSync(viewswitch, ["--page", L.publish(dir, o, { movie: flv, publisher })], { stdio: "pipe" });
    // The plain <video> takes the viewer's size from its address.
    fs.writeFileSync(path.join(dir, "video.html"), `<!DOCTYPE html><html><body style="margin:0">
<video id="v" src="screens-${w}.mp4" autoplay muted loop playsinline></video>
<script>window.shown = 0; const v = document.getElementById("v"), q = new URLSearchParams(location.search);
v.style.width = q.get("w") + "px"; v.style.height = q.get("h") + "px";
const next = () => v.requestVideoFrameCallback(() => { window.shown++; next(); }); next();</script></body></html>`);
    folders[w] = `screens-${w}`;
}
if (rows.length) {
    const server = await L.serve(work, { publisher });
    console.log(`\norbview.js against a plain <video> of its size: ${seconds} s per page, fov 120, headless Chromium without GPU, load average ${os.loadavg()[0].toFixed(2)}`);
    console.log("screen    movie      orbview.js  plain <video>  js/video  (frames per second)");
    try {
        for (const screen of SCREENS) {
            const mine = rows.filter((r) => r.screen === screen[0]);
            if (!mine.length) continue;
            const chrome = await L.launch(screen[1]);
            try {
                for (const r of mine) {
                    const base = `${server.url}/${folders[r.w]}`;
                    let box;
                    const html5 = await rate(async () => {
                        const p = await chrome.context.newPage();
                        await p.goto(`${base}/index-html5.html`);
                        box = await p.locator(".viewer").boundingBox();
                        return p;
                    }, (p) => p.evaluate(() => document.querySelector(".viewer")?.orbview?.frames || 0));
                    const video = await rate(async () => {
                        const p = await chrome.context.newPage();
                        await p.goto(`${base}/video.html?w=${Math.round(box.width)}&h=${Math.round(box.height)}`);
                        return p;
                    }, (p) => p.evaluate(() => window.shown || 0));
                    console.log(`${r.screen.padEnd(8)}  ${`${r.w}x${r.h}`.padEnd(9)}  ${html5.toFixed(1).padStart(10)}  ${video.toFixed(1).padStart(13)}  ${((100 * html5) / video).toFixed(0).padStart(6)} %`);
                }
            } finally {
                await chrome.close();
            }
        }
        console.log(`goal: js/video at least 60 % for the 3840x1920 movie on the phone (load average now ${os.loadavg()[0].toFixed(2)})`);
    } finally {
        await server.close();
    }
}
if (only) process.exit(0);

// Repackaging: a busy H.264 FLV with AAC sound of the same size (8 s, about a hundred megabytes),
// made MP4 by viewswitch, against copying the file.
const h264 = path.join(work, "h264.flv");
execFileSync("ffmpeg", ["-hide_banner", "-loglevel", "error", "-y",
    "-f", "lavfi", "-i", `testsrc2=s=${mw}x${mh}:r=30:d=8,noise=alls=12:allf=t`, "-f", "lavfi", "-i", "sine=d=8",
    "-c:v", "libx264", "-preset", "ultrafast", "-qp", "22", "-pix_fmt", "yuv420p", "-c:a", "aac", h264]);
const folder = path.join(work, "repack");
const repackPage = L.publish(folder, o, { movie: h264, publisher });
const best = (run) => Math.min(...[0, 1, 2].map(() => { const t = process.hrtime.bigint(); run(); return Number(process.hrtime.bigint() - t) / 1e6; }));
const copyMs = best(() => execFileSync("cp", [h264, path.join(work, "copy.flv")]));
const repackMs = best(() => execFileSync(viewswitch, ["--page", repackPage], { stdio: "pipe" }));
const mb = fs.statSync(h264).size / 1e6;
console.log(`repackaging an H.264 FLV of ${mb.toFixed(1)} MB: cp ${copyMs.toFixed(0)} ms, viewswitch --page ${repackMs.toFixed(0)} ms, ratio ${(repackMs / copyMs).toFixed(2)} (goal at most 1.1)`);
