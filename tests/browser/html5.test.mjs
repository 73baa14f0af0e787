// Browser test of the HTML5 page that viewswitch writes: each case publishes a folder with
// veltrona-publish, runs `viewswitch --page` on it, opens the HTML5 page in headless Chromium
// and judges what orbview.js shows from its pixels. The view cases also open the Flash page of
// the same folder (orbview.swf under Ruffle): both viewers must show the same colours for the
// same config.xml.
//
//   node html5.test.mjs --publisher PATH --viewswitch PATH [--case TEXT]

import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import * as L from "./lib.mjs";

const { publisher, viewswitch } = L.builtPrograms();
const only = L.argument("--case", "");
const here = path.dirname(fileURLToPath(import.meta.url));
const configCases = JSON.parse(fs.readFileSync(path.join(here, "..", "data", "html5", "config-cases.json"), "utf8"));

const MAGENTA = [255, 0, 255];
// Magenta as the options file holds colours (blue, green, red).
const MAGENTA_HELD = "FF00FF";

const centre = (img) => L.colourName(img.at(img.width / 2, img.height / 2));
function rowColours(img) {
    const seen = new Set();
    for (let x = 2; x < img.width - 2; x += 3) {
        const n = L.colourName(img.at(x, img.height / 2));
        if (n) seen.add(n);
    }
    return [...seen].sort().join(",");
}
function count(img, colour, tolerance) {
    let n = 0;
    for (let y = 0; y < img.height; y += 2) for (let x = 0; x < img.width; x += 2) if (L.near(img.at(x, y), colour, tolerance)) n++;
    return n;
}
// Horizontal position of the running black square, or -1.
function squareAt(img) {
    let sum = 0, n = 0;
    for (let y = img.height / 2; y < img.height * 0.85; y++)
        for (let x = 0; x < img.width; x++) if (L.near(img.at(x, y), [0, 0, 0], 60)) { sum += x; n++; }
    return n > 4 ? Math.round(sum / n) : -1;
}
const expect = (ok, what) => (ok ? null : what);

// Resolves once the page has run two more animation frames. The viewer draws in its own
// animation-frame step, so whatever it was told before (a turn, a tap, a movie frame) is on
// the canvas then: the test waits for that, not for a guessed time.
const drawn = (page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

// Waits until the page's view has turned away from yaw (degrees) by more than a degree.
const turnedFrom = (page, yaw) => page.waitForFunction((y) => Math.abs(document.querySelector(".viewer").orbview.view.yaw - y) > 1, yaw, { timeout: 10000 });
const yawOf = (page) => page.evaluate(() => document.querySelector(".viewer").orbview.view.yaw);

// What a view shows, in words both viewers' pictures can be compared by.
const SAMPLES = {
    centre: (i) => centre(i),
    row: (i) => rowColours(i),
    stageAtTop: (i) => L.near(i.at(i.width / 2, 6), MAGENTA, 40) && count(i, MAGENTA, 40) > 200,
    stagePixels: (i) => count(i, MAGENTA, 60) > 0,
};

// One table: options differing from the publisher's defaults, the movie, what the visitor does
// once the movie shows, what must be seen; `same` names the samples in which the Flash page
// must agree.
const CASES = [
    { name: "yaw 0 faces the centre of the movie", set: { ZOOM: 1, YAW: 2 }, same: ["centre"], check: (i) => expect(centre(i) === "yaw0", `centre ${centre(i)}`) },
    { name: "yaw 90 faces right of the centre", set: { ZOOM: 1, YAW: 5 }, same: ["centre"], check: (i) => expect(centre(i) === "yaw90", `centre ${centre(i)}`) },
    { name: "yaw 180 faces the movie's edges", set: { ZOOM: 1, YAW: 8 }, same: ["centre"], check: (i) => expect(centre(i) === "yaw180", `centre ${centre(i)}`) },
    { name: "pitch 30 looks up", set: { ZOOM: 1, PITCH: 2 }, same: ["centre"], check: (i) => expect(centre(i) === "top", `centre ${centre(i)}`) },
    { name: "pitch -30 looks down", set: { ZOOM: 1, PITCH: 8 }, same: ["centre"], check: (i) => expect(centre(i) === "bottom", `centre ${centre(i)}`) },
    { name: "fov 120 shows three sectors across", set: { ZOOM: 9 }, same: ["row"], check: (i) => expect(rowColours(i) === "yaw0,yaw270,yaw90", `row ${rowColours(i)}`) },
    {
        name: "Black Areas paints the stage colour above a cylindrical movie", movie: "band", same: ["stageAtTop"],
        set: { VIEWMODE: 2, PITCH: 2, ZOOM: 9, BLACKAREACOLOR: MAGENTA_HELD }, check: (i) => expect(SAMPLES.stageAtTop(i), "no stage colour at the top"),
    },
    {
        name: "Classic never shows the stage colour of a cylindrical movie", movie: "band", same: ["stagePixels"],
        set: { VIEWMODE: 1, PITCH: 2, ZOOM: 9, BLACKAREACOLOR: MAGENTA_HELD }, check: (i) => expect(!SAMPLES.stagePixels(i) && centre(i), "stage colour shown"),
    },
    {
        name: "dragging to the left turns the view right", set: { ZOOM: 1 },
        act: async (page, b) => {
            await page.mouse.move(b.x + b.width - 10, b.y + b.height / 2);
            await page.mouse.down();
            await page.mouse.move(b.x + 10, b.y + b.height / 2, { steps: 12 });
            await page.mouse.up();
        },
        check: (i) => expect(centre(i) === "yaw90", `centre ${centre(i)}`),
    },
    {
        name: "a finger drags and two fingers pinch to zoom", set: { ZOOM: 9 },
        act: async (page) => {
            // Pointer events as a touch screen sends them.
            await page.evaluate(() => {
                const c = document.querySelector(".viewer canvas"), b = c.getBoundingClientRect();
                const send = (type, id, x, y) => c.dispatchEvent(new PointerEvent(type, {
                    pointerId: id, pointerType: "touch", isPrimary: id === 1, clientX: b.left + x, clientY: b.top + y, bubbles: true,
                }));
                const cy = b.height / 2;
                send("pointerdown", 1, b.width / 2 - 10, cy);
                send("pointerdown", 2, b.width / 2 + 10, cy);
                for (let k = 1; k <= 10; k++) {
                    send("pointermove", 1, b.width / 2 - 10 - 12 * k, cy);
                    send("pointermove", 2, b.width / 2 + 10 + 12 * k, cy);
                }
                send("pointerup", 2, b.width / 2 + 130, cy);
                send("pointerup", 1, b.width / 2 - 130, cy);
            });
        },
        check: (i) => expect(rowColours(i) === "yaw0", `row ${rowColours(i)} after the pinch`),
    },
    {
        name: "the movie plays and loops", set: { ZOOM: 6, CONTROLS: 0 }, span: 5250,
        check: (i, shots) => {
            const xs = shots.map(squareAt);
            const moves = new Set(xs.filter((x) => x >= 0)).size;
            const back = xs.some((x, k) => k > 0 && x >= 0 && xs[k - 1] >= 0 && x < xs[k - 1]);
            return expect(moves >= 4 && back, `square positions ${xs}`);
        },
    },
    {
        name: "the panel's mute button silences the movie", set: { ZOOM: 6 },
        act: async (page) => { await page.click(".ov-panel button[title^='Sound']"); },
        check: async (i, shots, page) => expect(await page.evaluate(() => document.querySelector(".viewer").orbview.video.muted), "not muted"),
    },
    { name: "an H.264 FLV is repackaged and plays", set: { ZOOM: 1 }, movie: "h264flv", check: (i) => expect(centre(i) === "yaw0", `centre ${centre(i)}`) },
    { name: "an F4V is used as it is and plays", set: { ZOOM: 1 }, movie: "f4v", check: (i) => expect(centre(i) === "yaw0", `centre ${centre(i)}`) },
];

function makeMovies(work) {
    const movies = { sphere: path.join(work, "sphere.flv"), band: path.join(work, "band.flv") };
    L.makeMovie(movies.sphere, 512, 256);
    L.makeMovie(movies.band, 1024, 256);
    const ff = (out, ...codec) => execFileSync("ffmpeg", ["-hide_banner", "-loglevel", "error", "-y", "-i", movies.sphere,
        "-f", "lavfi", "-i", "sine=frequency=440:duration=3", ...codec, "-c:a", "aac", "-shortest", out]);
    movies.h264flv = path.join(work, "sphere-h264.flv");
    ff(movies.h264flv, "-c:v", "libx264", "-pix_fmt", "yuv420p");
    movies.f4v = path.join(work, "sphere.f4v");
    ff(movies.f4v, "-c:v", "libx264", "-pix_fmt", "yuv420p", "-f", "mp4");
    movies.h265 = path.join(work, "camera-h265.mp4");
    ff(movies.h265, "-c:v", "libx265", "-tag:v", "hvc1", "-x265-params", "log-level=error", "-pix_fmt", "yuv420p", "-f", "mp4");
    movies.stereo = path.join(work, "stereo.mp4");
    makeStereo(movies.sphere, movies.stereo, ["-c:v", "libx264"]);
    movies.stereoH265 = path.join(work, "stereo-h265.mp4");
    makeStereo(movies.sphere, movies.stereoH265, ["-c:v", "libx265", "-tag:v", "hvc1", "-x265-params", "log-level=error"]);
    return movies;
}

// A camera's top-bottom stereo movie: the test pattern above (the left eye), below it the same
// pattern turned half way round (the right eye: its centre shows yaw 180), marked as stereo with
// the XMP packet cameras write into the video track (ffmpeg writes no such marking into an MP4).
function makeStereo(source, out, codec) {
    const graph = "[0:v]split[a][b];[b]split[b1][b2];[b1]crop=256:256:0:0[l];[b2]crop=256:256:256:0[r];[r][l]hstack[s];[a][s]vstack[v]";
    execFileSync("ffmpeg", ["-hide_banner", "-loglevel", "error", "-y", "-i", source, "-f", "lavfi", "-i", "sine=frequency=440:duration=3",
        "-filter_complex", graph, "-map", "[v]", "-map", "1:a", ...codec, "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", "-f", "mp4", out]);
    const b = fs.readFileSync(out);
    // ffmpeg writes the index last and the video's track first: only their sizes change.
    const top = [];
    for (let at = 0; at + 8 <= b.length; at += b.readUInt32BE(at)) top.push({ at, size: b.readUInt32BE(at), type: b.toString("latin1", at + 4, at + 8) });
    const moov = top[top.length - 1];
    if (moov.type !== "moov" || moov.at + moov.size !== b.length) throw new Error("the index is not last");
    let trak = moov.at + 8;
    while (b.toString("latin1", trak + 4, trak + 8) !== "trak") trak += b.readUInt32BE(trak);
    const trakEnd = trak + b.readUInt32BE(trak);
    const xmp = Buffer.from('<rdf:SphericalVideo><GSpherical:Spherical>true</GSpherical:Spherical><GSpherical:ProjectionType>equirectangular</GSpherical:ProjectionType><GSpherical:StereoMode>top-bottom</GSpherical:StereoMode></rdf:SphericalVideo>', "latin1");
    const uuid = Buffer.concat([Buffer.alloc(8), Buffer.from("ffcc8263f8554a938814587a02521fdd", "hex"), xmp]);
    uuid.writeUInt32BE(uuid.length, 0);
    uuid.write("uuid", 4, "latin1");
    const marked = Buffer.concat([b.subarray(0, trakEnd), uuid, b.subarray(trakEnd)]);
    marked.writeUInt32BE(moov.size + uuid.length, moov.at);
    marked.writeUInt32BE(trakEnd - trak + uuid.length, trak);
    fs.writeFileSync(out, marked);
}

function makeHtml5(page) {
    const r = spawnSync(viewswitch, ["--page", page], { encoding: "utf8" });
    if (r.status !== 0) throw new Error(`viewswitch exited ${r.status}: ${r.stderr}`);
}

// Opens the HTML5 page and waits until the movie is on screen.
async function openHtml5(context, url) {
    const page = await context.newPage();
    const log = [];
    page.on("console", (m) => log.push(`${m.type()}: ${m.text()}`));
    page.on("pageerror", (e) => log.push(`pageerror: ${e.message}`));
    await page.goto(url);
    const box = await page.locator(".viewer").boundingBox();
    // The first movie frame drawn; a page that never draws one fails on its picture.
    await page.waitForFunction(() => document.querySelector(".viewer")?.orbview?.frames > 0, null, { timeout: 15000 }).catch(() => {});
    await drawn(page);
    const img = await L.grab(page, box);
    return { page, box, log, img };
}

async function flashAnswers(context, url, samples) {
    const { page, box } = await L.openViewer(context, url, { injectRuffle: true });
    let img;
    for (let t = 0; t < 60; t++) {
        img = await L.grab(page, box);
        if (centre(img) !== null) break;
        await page.waitForTimeout(250);
    }
    // The emulator's picture is read only from its pixels: the answer is taken once two pictures
    // in a row give it.
    const answers = (i) => JSON.stringify(samples.map((s) => SAMPLES[s](i)));
    for (let t = 0, last = answers(img); t < 20; t++) {
        img = await L.grab(page, box);
        if (answers(img) === last) break;
        last = answers(img);
    }
    await page.close();
    return Object.fromEntries(samples.map((s) => [s, SAMPLES[s](img)]));
}

// config.xml read by orbview.js, against the table viewswitch's own reading is tested with.
async function configTable(context, url) {
    const page = await context.newPage();
    await page.goto(url);
    const problems = await page.evaluate((table) => table.cases.flatMap((c) => {
        const text = `\ufeff<?xml version="1.0" encoding="utf-8"?>\r\n <config>\r\n        <main>${c.main}</main>\r\n</config>\r\n`;
        const got = window.OrbView.parseConfig(text), want = { ...table.defaults, ...c.want };
        return Object.keys(want).filter((k) => got[k] !== want[k]).map((k) => `${c.name}: ${k} ${got[k]}, want ${want[k]}`);
    }), configCases);
    await page.close();
    return problems.length ? problems.join("\n  ") : null;
}

// The two ways a movie frame reaches the drawing (the browser's RGB copy, or the frame's YUV
// planes converted by the viewer) show the same picture: the same paused frame, each way fixed
// with data-upload, compared pixel by pixel; and again once the paused view has turned half way
// round, where the planes bring in the part of the frame they had left out. Resolves to a
// problem or null.
async function bothWays(context, url) {
    const shot = async (way) => {
        const page = await context.newPage();
        await page.addInitScript((w) => document.addEventListener("DOMContentLoaded", () => {
            document.querySelector("[data-orbview]").dataset.upload = w;
        }), way);
        await page.goto(url);
        await page.waitForFunction(() => document.querySelector(".viewer")?.orbview?.frames > 0, null, { timeout: 15000 });
        // Paused at 1 s: the seek has ended and the viewer has taken a movie frame since (or, where
        // the seek's frame is the one already shown, 60 more animation frames have passed).
        await page.evaluate(() => new Promise((done) => {
            const o = document.querySelector(".viewer").orbview, v = o.video;
            v.pause();
            const before = o.frames;
            let left = 60;
            const taken = () => ((o.frames > before && !o.uploading) || --left < 0 ? done() : requestAnimationFrame(taken));
            v.addEventListener("seeked", taken, { once: true });
            v.currentTime = 1;
        }));
        await drawn(page);
        const box = await page.locator(".viewer canvas").boundingBox();
        const img = await L.grab(page, box);
        // Turned half way round while paused: drawn once the viewer has the frame's part for it.
        await page.evaluate(() => new Promise((done) => {
            const o = document.querySelector(".viewer").orbview;
            o.view.turn(170, 0);
            o.turned();
            const shown = () => (!o.dirty && !o.uploading ? done() : requestAnimationFrame(shown));
            requestAnimationFrame(shown);
        }));
        await drawn(page);
        const turned = await L.grab(page, box);
        const used = await page.evaluate(() => document.querySelector(".viewer").orbview.renderer.way);
        await page.close();
        return { imgs: [img, turned], used };
    };
    const rgb = await shot("rgb"), planes = await shot("planes");
    if (rgb.used !== "rgb" || planes.used !== "planes") return `ways used: ${rgb.used}, ${planes.used}`;
    const problems = ["facing the start", "turned"].map((view, k) => {
        let sum = 0, n = 0, far = 0;
        for (let y = 0; y < rgb.imgs[k].height; y += 3)
            for (let x = 0; x < rgb.imgs[k].width; x += 3) {
                const a = rgb.imgs[k].at(x, y), b = planes.imgs[k].at(x, y);
                const d = Math.max(...[0, 1, 2].map((c) => Math.abs(a[c] - b[c])));
                sum += d;
                n++;
                if (d > 12) far++;
            }
        // Edges between the pattern's colours may differ by the chroma's half resolution.
        return expect(sum / n <= 3 && far / n <= 0.02, `${view}: mean difference ${(sum / n).toFixed(2)}, ${((100 * far) / n).toFixed(1)} % of pixels apart by more than 12`);
    }).filter(Boolean);
    return problems.length ? problems.join("; ") : null;
}

// The selector page as a visitor meets it: on a phone-sized touch screen it leads to the HTML5
// page, whose viewer fits the screen, shows the movie and turns under a finger; a desktop
// browser with the Flash emulator installed goes to the Flash page.
async function selector(url) {
    const browser = await chromium.launch({
        executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
        args: ["--no-sandbox", "--disable-gpu", "--autoplay-policy=no-user-gesture-required"],
    });
    try {
        const phone = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
        const page = await phone.newPage();
        await page.goto(url);
        await page.waitForURL(/-html5\.html$/, { timeout: 10000 });
        await page.waitForFunction(() => document.querySelector(".viewer")?.orbview?.frames > 0, null, { timeout: 15000 });
        await drawn(page);
        const box = await page.locator(".viewer canvas").boundingBox();
        const before = centre(await L.grab(page, box));
        const yawBefore = await yawOf(page);
        if (box.width > 390 || before !== "yaw0") return `phone: viewer ${Math.round(box.width)} px wide, centre ${before}`;
        // One finger from the right edge to the left turns the view right.
        const cdp = await phone.newCDPSession(page);
        const y = box.y + box.height / 2;
        const touch = (type, x) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y }] });
        await touch("touchStart", box.x + box.width - 5);
        for (let k = 1; k <= 10; k++) await touch("touchMove", box.x + box.width - 5 - ((box.width - 10) * k) / 10);
        await touch("touchEnd");
        await turnedFrom(page, yawBefore).catch(() => {});
        await drawn(page);
        const after = centre(await L.grab(page, box));
        if (after === before || after === null) return `phone: centre ${before}, after a finger's drag ${after}`;
        const desktop = await browser.newContext();
        const flash = await desktop.newPage();
        await flash.addInitScript(() => { window.RufflePlayer = {}; });
        await flash.goto(url);
        await flash.waitForURL((u) => !/-select\.html$/.test(u.pathname), { timeout: 10000 });
        return expect(/\/index\.html$/.test(flash.url()), `with the emulator installed: ${flash.url()}`);
    } finally {
        await browser.close();
    }
}

// One command publishes a camera's movie for every visitor: `veltrona-publish --emulator --html5
// --serve` shows the selector page, which leads a plain desktop Chromium and a phone-sized touch
// screen to the HTML5 page, playing the movie facing yaw 0; the Flash page of the same folder
// plays under the emulator it carries.
async function oneCommandForEveryVisitor(work, movie, desktop) {
    const served = await L.publishAndServe(path.join(work, "every-visitor"), { ...L.DEFAULTS, ZOOM: 1, YAW: 2 },
        { movie, publisher, flags: ["--html5"] });
    try {
        if (!/\/index-select\.html$/.test(served.url)) return `the publisher shows ${served.url}`;
        const found = await ownBrowser("no-user-gesture-required", async (browser) => {
            const problems = [];
            for (const [size, options] of [["desktop", {}], ["phone", PHONE]]) {
                const context = await browser.newContext(options);
                const page = await context.newPage();
                await page.goto(served.url);
                await page.waitForURL(/\/index-html5\.html$/, { timeout: 10000 });
                await onScreen(page);
                await drawn(page);
                const box = await page.locator(".viewer canvas").boundingBox();
                const shown = centre(await L.grab(page, box));
                const playing = await page.evaluate(() => { const v = document.querySelector(".viewer").orbview.video; return !v.paused && v.currentTime > 0; });
                if (shown !== "yaw0" || !playing) problems.push(`${size}: centre ${shown}, ${playing ? "playing" : "not playing"}`);
                if (size === "phone" && box.width > 390) problems.push(`phone: viewer ${Math.round(box.width)} px wide`);
                await context.close();
            }
            return problems.length ? problems.join("; ") : null;
        });
        if (found) return found;
        const flash = await L.openViewer(desktop, served.url.replace(/index-select\.html$/, "index.html"));
        let shown = null;
        for (let t = 0; t < 60 && shown !== "yaw0"; t++) {
            shown = centre(await L.grab(flash.page, flash.box));
            if (shown !== "yaw0") await flash.page.waitForTimeout(250);
        }
        await flash.page.close();
        return expect(shown === "yaw0", `the Flash page under the emulator: centre ${shown}`);
    } finally {
        await served.close();
    }
}

// Autoplay as browsers ship it: sound needs a gesture, so the movie starts muted and a tap
// brings the sound.
async function autoplayMuted(url) {
    const browser = await chromium.launch({
        executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
        args: ["--no-sandbox", "--disable-gpu", "--autoplay-policy=document-user-activation-required"],
    });
    const state = () => [document.querySelector(".viewer").orbview.video.muted, getComputedStyle(document.querySelector(".ov-tap")).display];
    try {
        const page = await browser.newPage();
        await page.goto(url);
        await page.waitForFunction(() => { const v = document.querySelector(".viewer")?.orbview?.video; return v && !v.paused && v.currentTime > 0.2; }, null, { timeout: 15000 });
        const before = await page.evaluate(state);
        // Say what the page shows rather than wait for a button that is not there.
        if (before[1] !== "block") return `the movie plays (muted ${before[0]}) without the tap for sound`;
        await page.click(".ov-tap");
        const after = await page.evaluate(state);
        return expect(before[0] === true && after[0] === false && after[1] === "none", `before ${before}, after the tap ${after}`);
    } finally {
        await browser.close();
    }
}

// A browser of its own for the cases that need a given screen or autoplay policy; `use` gets it
// and resolves to a problem or null.
async function ownBrowser(policy, use) {
    const browser = await chromium.launch({
        executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
        args: ["--no-sandbox", "--disable-gpu", `--autoplay-policy=${policy}`],
    });
    try {
        return await use(browser);
    } finally {
        await browser.close();
    }
}
const PHONE = L.PHONE;
const onScreen = (page) => page.waitForFunction(() => document.querySelector(".viewer")?.orbview?.frames > 0, null, { timeout: 15000 });

// On a phone-sized touch screen every control of the panel is a 44 px target, and a finger that
// lands just beyond an end of the volume bar's track, a little above or below it, sets that end
// of the bar, never mute or full screen beside it.
async function volumeTaps(url) {
    return ownBrowser("no-user-gesture-required", async (browser) => {
        const page = await (await browser.newContext(PHONE)).newPage();
        await page.goto(url);
        await onScreen(page);
        const small = await page.evaluate(() => [...document.querySelectorAll(".ov-panel button, .ov-bar")]
            .map((e) => [e.title || e.className, e.getBoundingClientRect()])
            .filter(([, r]) => r.width < 44 || r.height < 44).map(([n, r]) => `${n} ${r.width}x${r.height}`));
        if (small.length) return `targets under 44 px: ${small.join(", ")}`;
        const track = await page.evaluate(() => {
            const r = (document.querySelector(".ov-track") || document.querySelector(".ov-bar")).getBoundingClientRect();
            return { left: r.left, right: r.right, y: (r.top + r.bottom) / 2 };
        });
        const problems = [];
        for (const [x, y, want] of [[track.left - 6, track.y + 10, 0], [track.right + 6, track.y - 10, 1]]) {
            await page.touchscreen.tap(x, y);
            await drawn(page);
            const got = await page.evaluate(() => {
                const o = document.querySelector(".viewer").orbview;
                return { volume: o.volume, muted: o.muted, full: !!document.fullscreenElement };
            });
            if (Math.abs(got.volume - want) > 0.02 || got.muted || got.full) problems.push(`tap at the ${want ? "right" : "left"} end: ${JSON.stringify(got)}`);
        }
        return problems.length ? problems.join("; ") : null;
    });
}

// After "Tap for sound" the keys reach the viewer at once: an arrow key held turns the view
// with no click on the picture first.
async function keysAfterSoundTap(url) {
    return ownBrowser("document-user-activation-required", async (browser) => {
        const page = await browser.newPage();
        await page.goto(url);
        await onScreen(page);
        await page.click(".ov-tap");
        const before = await yawOf(page);
        await page.keyboard.down("ArrowRight");
        await turnedFrom(page, before).catch(() => {}); // held until the view turns, or 10 s
        await page.keyboard.up("ArrowRight");
        const after = await yawOf(page);
        const focused = await page.evaluate(() => document.activeElement?.className || document.activeElement?.tagName);
        return expect(Math.abs(after - before) > 1, `yaw ${before} before the key, ${after} after; focus on ${focused}`);
    });
}

// A phone held sideways (844 x 390): the movie, at least half the screen high, and the whole
// control panel are on the screen.
async function landscape(url) {
    return ownBrowser("no-user-gesture-required", async (browser) => {
        const page = await (await browser.newContext({ ...PHONE, viewport: { width: 844, height: 390 } })).newPage();
        await page.goto(url);
        await onScreen(page);
        await drawn(page);
        const got = await page.evaluate(() => {
            const r = document.querySelector(".ov-panel").getBoundingClientRect();
            return { panel: [r.left, r.top, r.right, r.bottom].map(Math.round), screen: [innerWidth, innerHeight] };
        });
        const [l, t, r, b] = got.panel, [w, h] = got.screen;
        if (l < 0 || t < 0 || r > w || b > h) return `panel at ${got.panel} on a ${w}x${h} screen`;
        const box = await page.locator(".viewer canvas").boundingBox();
        if (box.height < h / 2 || box.y + box.height > h) return `viewer ${JSON.stringify(box)} on a ${w}x${h} screen`;
        const shown = centre(await L.grab(page, box));
        return expect(shown === "yaw0", `centre ${shown}`);
    });
}

// WCAG's contrast ratio of two CSS colours "rgb(r, g, b)".
function contrast(a, b) {
    const lum = (css) => {
        const [r, g, bl] = css.match(/\d+(\.\d+)?/g).slice(0, 3).map((v) => {
            const c = Number(v) / 255;
            return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
    };
    const [x, y] = [lum(a), lum(b)].sort((p, q) => q - p);
    return (x + 0.05) / (y + 0.05);
}

// The selector page without script: both links stand out from the page colour by at least 4.5:1.
async function selectorContrast(urls) {
    return ownBrowser("no-user-gesture-required", async (browser) => {
        const context = await browser.newContext({ javaScriptEnabled: false });
        const problems = [];
        for (const url of urls) {
            const page = await context.newPage();
            await page.goto(url);
            const got = await page.evaluate(() => ({
                page: getComputedStyle(document.body).backgroundColor,
                links: [...document.querySelectorAll("a")].map((a) => getComputedStyle(a).color),
            }));
            for (const link of got.links) {
                const ratio = contrast(link, got.page);
                if (ratio < 4.5) problems.push(`${link} on ${got.page}: ${ratio.toFixed(2)}:1`);
            }
            if (got.links.length !== 2) problems.push(`${got.links.length} links`);
            await page.close();
        }
        return problems.length ? problems.join("; ") : null;
    });
}

async function run() {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), "orbview-html5-"));
    const movies = makeMovies(work);
    const server = await L.serve(work, { publisher });
    const chrome = await L.launch();
    let passed = 0, failed = 0;
    let clock = Date.now();
    const report = (name, problem) => {
        const took = `(${((Date.now() - clock) / 1000).toFixed(1)} s)`;
        clock = Date.now();
        if (problem) { failed++; console.log(`FAIL ${name} ${took}: ${problem}`); } else { passed++; console.log(`ok   ${name} ${took}`); }
    };
    try {
        for (const [k, c] of CASES.entries()) {
            if (only && !c.name.includes(only)) continue;
            const o = { ...L.DEFAULTS, ...c.set };
            const site = `case${k + 1}`;
            let problem;
            try {
                const page = L.publish(path.join(work, site), o, { movie: movies[c.movie || "sphere"], publisher });
                makeHtml5(page);
                const v = await openHtml5(chrome.context, `${server.url}/${site}/index-html5.html`);
                let img = v.img;
                if (c.act) {
                    await c.act(v.page, v.box);
                    await drawn(v.page);
                    img = await L.grab(v.page, v.box);
                }
                const shots = [img];
                for (let t = 0; t < (c.span || 0); t += 750) {
                    await v.page.waitForTimeout(750);
                    shots.push(await L.grab(v.page, v.box));
                }
                img = shots[shots.length - 1];
                problem = await c.check(img, shots, v.page);
                if (!problem && c.same) {
                    const mine = Object.fromEntries(c.same.map((s) => [s, SAMPLES[s](img)]));
                    const flash = await flashAnswers(chrome.context, `${server.url}/${site}/index.html`, c.same);
                    if (JSON.stringify(mine) !== JSON.stringify(flash)) problem = `HTML5 ${JSON.stringify(mine)}, Flash ${JSON.stringify(flash)}`;
                }
                if (problem) {
                    fs.writeFileSync(path.join(work, `${site}-failed.png`), await v.page.screenshot({ clip: v.box }));
                    problem += v.log.length ? `\n  console: ${v.log.join("\n  ")}` : "";
                }
                await v.page.close();
            } catch (e) {
                problem = `error: ${e.message}`;
            }
            report(c.name, problem);
        }
        if (!only || "config.xml".includes(only)) report("config.xml reads as in viewswitch's table", await configTable(chrome.context, `${server.url}/case1/index-html5.html`).catch((e) => `error: ${e.message}`));
        for (const form of ["sphere", "h264flv"]) {
            const name = `the RGB copy and the YUV planes show the same picture (${form})`;
            if (only && !name.includes(only)) continue;
            const page = L.publish(path.join(work, `ways-${form}`), { ...L.DEFAULTS, ZOOM: 6, CONTROLS: 0 }, { movie: movies[form], publisher });
            makeHtml5(page);
            report(name, await bothWays(chrome.context, `${server.url}/ways-${form}/index-html5.html`).catch((e) => `error: ${e.message}`));
        }
        if (!only || "selector".includes(only)) {
            makeHtml5(L.publish(path.join(work, "selector"), { ...L.DEFAULTS, ZOOM: 1 }, { movie: movies.sphere, publisher }));
            report("the selector page sends a phone to the HTML5 page and Flash visitors to the Flash page", await selector(`${server.url}/selector/index-select.html`).catch((e) => `error: ${e.message}`));
        }
        if (!only || "autoplay".includes(only)) {
            const page = L.publish(path.join(work, "sound"), L.DEFAULTS, { movie: movies.h264flv, publisher });
            makeHtml5(page);
            // Seen once in about ten full runs, with other tests running beside it: the page
            // played with the tap button not shown (cause not found). The case is tried once more
            // in a new browser and the first answer is printed; a lasting fault still fails.
            const soundPage = `${server.url}/sound/index-html5.html`;
            let autoplay = await autoplayMuted(soundPage).catch((e) => `error: ${e.message}`);
            if (autoplay) {
                console.log(`note: autoplay, first try: ${autoplay}`);
                autoplay = await autoplayMuted(soundPage).catch((e) => `error: ${e.message}`);
            }
            report("autoplay without a gesture starts muted; a tap brings the sound", autoplay);
        }
        // A camera's movies, on a desktop and on a phone: the page faces the movie's centre, and
        // of a stereo movie shows the left eye only (the right one would face yaw 180).
        for (const [movie, what] of [["h265", "an H.265 movie, converted"], ["stereo", "a top-bottom stereo movie, copied"], ["stereoH265", "a top-bottom stereo H.265 movie, converted"]]) {
            const name = `${what}, faces yaw 0 on a desktop and a phone`;
            if (only && !name.includes(only)) continue;
            const site = `camera-${movie}`;
            makeHtml5(L.publish(path.join(work, site), { ...L.DEFAULTS, ZOOM: 1, YAW: 2 }, { movie: movies[movie], publisher }));
            const url = `${server.url}/${site}/index-html5.html`;
            const seen = await ownBrowser("no-user-gesture-required", async (browser) => {
                const found = [];
                for (const [size, options] of [["desktop", {}], ["phone", PHONE]]) {
                    const v = await openHtml5(await browser.newContext(options), url);
                    await v.page.waitForTimeout(300);
                    const shown = centre(await L.grab(v.page, v.box));
                    if (shown !== "yaw0") found.push(`${size}: centre ${shown}`);
                    await v.page.close();
                }
                return found.length ? found.join("; ") : null;
            }).catch((e) => `error: ${e.message}`);
            report(name, seen);
        }
        const phone = ["volume bar", "keys after", "sideways"].filter((n) => !only || n.includes(only) || only.includes(n));
        if (phone.length) {
            makeHtml5(L.publish(path.join(work, "phone"), L.DEFAULTS, { movie: movies.h264flv, publisher }));
            const url = `${server.url}/phone/index-html5.html`;
            const rows = {
                "volume bar": ["on a touch screen the controls are 44 px targets and taps beside the volume bar's ends set its ends", volumeTaps],
                "keys after": ["the arrow keys turn the view right after the tap for sound", keysAfterSoundTap],
                sideways: ["a phone held sideways shows the movie and the whole control panel", landscape],
            };
            for (const n of phone) report(rows[n][0], await rows[n][1](url).catch((e) => `error: ${e.message}`));
        }
        if (!only || "every visitor".includes(only)) {
            const camera = path.join(work, "camera.mp4");
            fs.copyFileSync(movies.f4v, camera);
            report("one publish with --emulator --html5 plays for every visitor: selector, HTML5 page on a desktop and a phone, Flash page under the emulator",
                await oneCommandForEveryVisitor(work, camera, chrome.context).catch((e) => `error: ${e.message}`));
        }
        if (!only || "selector contrast".includes(only)) {
            const urls = ["000000", "777777"].map((colour) => {
                makeHtml5(L.publish(path.join(work, `ink-${colour}`), { ...L.DEFAULTS, HTMLBGCOLOR: colour }, { movie: movies.sphere, publisher }));
                return `${server.url}/ink-${colour}/index-select.html`;
            });
            report("the selector's links without script stand out from the page colour (black, mid grey)", await selectorContrast(urls).catch((e) => `error: ${e.message}`));
        }
    } finally {
        await chrome.close();
        await server.close();
        if (failed === 0) fs.rmSync(work, { recursive: true, force: true });
        else console.log(`folders and screenshots of failures kept in ${work}`);
    }
    console.log(`${passed} passed, ${failed} failed`);
    process.exit(failed ? 1 : 0);
}

run().catch((e) => {
    console.error(e);
    console.log("0 passed, 1 failed");
    process.exit(1);
});
