// Helpers shared by the viewer's browser test and its frame-rate bench:
// the published folder (written by veltrona-publish, served by its own web
// server), the test movie, headless Chromium, the page's sound level and
// pixel reading. The Flash emulator is always the program's own copy (the
// folder ruffle/ beside veltrona-publish): published pages carry it, and the
// bench's hand-made pages are given the same one.

import { execFileSync, spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));

// ---------------------------------------------------------------- the movie

import { NAME_TOLERANCE, PATTERN } from "./pattern.mjs";
export { BAND, MOVIES, PATTERN, TONE, makeMovie } from "./pattern.mjs";

// ------------------------------------------------------- the published folder

// The options every case starts from, beside the program's start values: options-file tags
// with their stored values, as `veltrona-publish --set` takes them (list positions count from 1).
export const DEFAULTS = { YAW: 2 /* 0 degree */, PITCH: 5 /* 0 */, HTMLTITLE: "Viewer test", STARTBUFFERINGTIME: 1 };

// The command-line publisher of the build: `publisher`, else VELTRONA_PUBLISH, else the one in
// build/bin of this tree.
export function findPublisher(publisher) {
    const file = publisher || process.env.VELTRONA_PUBLISH || path.join(here, "..", "..", "build", "bin", "veltrona-publish");
    if (!fs.existsSync(file)) throw new Error(`veltrona-publish not found at ${file}: build it, or pass its path`);
    return file;
}

// The test's command line: the value after `name`, else fallback.
export function argument(name, fallback) {
    const i = process.argv.indexOf(name);
    return i > 0 ? process.argv[i + 1] : fallback;
}

// The built programs a test names with --publisher and --viewswitch; a missing one ends the run.
export function builtPrograms() {
    const programs = { publisher: argument("--publisher"), viewswitch: argument("--viewswitch") };
    for (const [what, file] of Object.entries(programs)) {
        if (!file || !fs.existsSync(file)) {
            console.error(`--${what} PATH must name the built program`);
            process.exit(2);
        }
    }
    return programs;
}

// The program's own copy of the Flash emulator, beside the publisher.
export function ruffleFolder(publisher) {
    return path.join(path.dirname(findPublisher(publisher)), "ruffle");
}

function publishArguments(dir, settings, movie) {
    fs.mkdirSync(dir, { recursive: true });
    const sets = Object.entries(settings).flatMap(([tag, value]) => ["--set", `${tag}=${value}`]);
    return ["--movie", movie, "--page", path.join(dir, "index.html"), "--start-values", ...sets];
}

// Publishes one folder with veltrona-publish from the start values and `settings` (tag: value)
// and returns the page's path.
export function publish(dir, settings, { movie, publisher }) {
    execFileSync(findPublisher(publisher), publishArguments(dir, settings, movie), { stdio: "pipe" });
    return path.join(dir, "index.html");
}

// Publishes one folder with the Flash emulator included (and the further `flags`, when given)
// and serves it as a user's "veltrona-publish --serve" does; `prepare(dir)`, when given, changes
// the folder first (it runs while the server starts, before the page is opened). Resolves to
// { url, close } with the address of the page the publisher shows; close() stops the server
// with Ctrl+C.
export function publishAndServe(dir, settings, { movie, publisher, prepare, flags = [] }) {
    const child = spawn(findPublisher(publisher), [...publishArguments(dir, settings, movie), "--emulator", ...flags, "--serve"],
        { stdio: ["ignore", "pipe", "pipe"] });
    let out = "", err = "";
    child.stderr.on("data", (d) => (err += d));
    const exited = new Promise((r) => child.on("exit", r));
    return new Promise((resolve, reject) => {
        child.stdout.on("data", (d) => {
            out += d;
            const m = out.match(/Serving (http:\/\/127\.0\.0\.1:\d+\/\S+)/);
            if (!m) return;
            if (prepare) prepare(dir);
            resolve({ url: m[1], close: async () => { child.kill("SIGINT"); await exited; } });
        });
        exited.then((code) => reject(new Error(`veltrona-publish ended (${code}): ${err.trim()}`)));
    });
}

// ------------------------------------------------------------ web server

const TYPES = {
    ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".swf": "application/x-shockwave-flash",
    ".xml": "text/xml", ".flv": "video/x-flv", ".f4v": "video/mp4", ".mp4": "video/mp4", ".map": "application/json",
};

// Serves `root` on 127.0.0.1 and the Ruffle beside `publisher` (see findPublisher) under
// /__ruffle/, for pages that do not carry the emulator; resolves to { url, close }.
export function serve(root, { publisher } = {}) {
    const rufflePath = ruffleFolder(publisher);
    const server = http.createServer((req, res) => {
        let p = decodeURIComponent(new URL(req.url, "http://x").pathname);
        let file = p.startsWith("/__ruffle/") ? path.join(rufflePath, p.slice(10)) : path.join(root, p);
        const base = p.startsWith("/__ruffle/") ? rufflePath : root;
        if (!path.resolve(file).startsWith(path.resolve(base)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
            res.writeHead(404);
            res.end();
            return;
        }
        res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-store" });
        fs.createReadStream(file).pipe(res);
    });
    return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
        url: `http://127.0.0.1:${server.address().port}`,
        close: () => new Promise((r) => { server.closeAllConnections(); server.close(r); }),
    })));
}

// ---------------------------------------------------------------- browser

// A phone's screen: 390 by 844 CSS pixels at three device pixels each, touch.
export const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Headless Chromium with a fresh profile, on a desktop screen or with `screen`
// (e.g. PHONE); resolves to { context, close }.
export async function launch(screen = { viewport: { width: 1400, height: 1000 } }) {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "orbview-chromium-"));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
        headless: true,
        ...screen,
        args: ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-quic",
            "--autoplay-policy=no-user-gesture-required"],
    });
    return {
        context,
        close: async () => { await context.close(); fs.rmSync(profile, { recursive: true, force: true }); },
    };
}

// Opens a page and waits until the viewer's player is there. A published page
// loads the emulator itself; with `injectRuffle` (the bench's own pages,
// served by serve()) the program's copy is added to the page. The page's
// sound output is watched (see peakLevel). With `soundHeldBack` the page meets
// a browser that lets no page make sound before the visitor's first click (as
// desktop and phone browsers do for a page not yet visited often; the test's
// Chromium itself lets every page play). Resolves to { page, box, log } where
// box is the viewer's rectangle on the page.
export async function openViewer(context, url, { injectRuffle = false, soundHeldBack = false } = {}) {
    const page = await context.newPage();
    const log = [];
    page.on("console", (m) => log.push(`${m.type()}: ${m.text()}`));
    page.on("pageerror", (e) => log.push(`pageerror: ${e.message}`));
    await page.addInitScript(watchSound);
    if (soundHeldBack) await page.addInitScript(holdSoundBack);
    if (injectRuffle) await page.addInitScript((renderer) => {
        window.RufflePlayer = window.RufflePlayer || {};
        window.RufflePlayer.config = {
            ...(renderer ? { preferredRenderer: renderer } : {}),
            publicPath: "/__ruffle/", autoplay: "on", unmuteOverlay: "hidden", splashScreen: false,
            letterbox: "off", warnOnUnsupportedContent: false, logLevel: "warn", openUrlMode: "deny",
        };
        document.addEventListener("DOMContentLoaded", () => {
            const s = document.createElement("script");
            s.src = "/__ruffle/ruffle.js";
            document.head.appendChild(s);
        });
    }, process.env.RUFFLE_RENDERER || "");
    await page.goto(url);
    const player = page.locator("ruffle-object, ruffle-embed").first();
    await player.waitFor({ state: "attached", timeout: 30000 });
    const box = await player.boundingBox();
    // Ruffle answers the first hover of a player on a software renderer with a
    // notice about hardware acceleration that covers the movie and takes the
    // pointer; the test's browser has no GPU, so the notice goes.
    await page.evaluate(() => {
        for (const p of document.querySelectorAll("ruffle-object, ruffle-embed"))
            p.shadowRoot?.getElementById("hardware-acceleration-modal")?.remove();
    });
    return { page, box, log };
}

// ------------------------------------------------------------ sound

// Runs in the page before its scripts: every audio context stays suspended, and
// refuses to resume, until the visitor first presses a button or touches the page.
function holdSoundBack() {
    let pressed = false;
    addEventListener("pointerdown", () => (pressed = true), true);
    const Context = window.AudioContext;
    window.AudioContext = class extends Context {
        get state() { return pressed ? super.state : "suspended"; }
        resume() { return pressed ? super.resume() : Promise.reject(new DOMException("No sound before a click", "NotAllowedError")); }
    };
}

// Runs in the page before its scripts: every connection to an audio context's
// output goes through an analyser, so that the test hears what the visitor hears.
function watchSound() {
    const connect = AudioNode.prototype.connect;
    window.__analysers = [];
    AudioNode.prototype.connect = function (target, ...rest) {
        if (target instanceof AudioDestinationNode) {
            const ctx = this.context;
            if (!ctx.__analyser) {
                ctx.__analyser = ctx.createAnalyser();
                ctx.__analyser.fftSize = 2048;
                connect.call(ctx.__analyser, target);
                window.__analysers.push(ctx.__analyser);
            }
            connect.call(this, ctx.__analyser, ...rest);
            return target;
        }
        return connect.call(this, target, ...rest);
    };
}

// The highest sample level (full scale 1) at the page's audio output over `ms` milliseconds.
export async function peakLevel(page, ms = 1200) {
    return page.evaluate(async (ms) => {
        let peak = 0;
        const end = performance.now() + ms;
        const buf = new Float32Array(2048);
        while (performance.now() < end) {
            for (const a of window.__analysers) {
                a.getFloatTimeDomainData(buf);
                for (const v of buf) peak = Math.max(peak, Math.abs(v));
            }
            await new Promise((r) => setTimeout(r, 20));
        }
        return peak;
    }, ms);
}

// ------------------------------------------------------------ pixels

// Decodes an 8-bit RGB or RGBA, non-interlaced PNG (as Chromium writes them).
export function decodePng(buf) {
    let pos = 8, width = 0, height = 0, channels = 0;
    const idat = [];
    while (pos < buf.length) {
        const len = buf.readUInt32BE(pos);
        const type = buf.toString("latin1", pos + 4, pos + 8);
        const data = buf.subarray(pos + 8, pos + 8 + len);
        if (type === "IHDR") {
            width = data.readUInt32BE(0);
            height = data.readUInt32BE(4);
            if (data[8] !== 8 || data[12] !== 0) throw new Error("unsupported PNG");
            channels = { 2: 3, 6: 4 }[data[9]];
            if (!channels) throw new Error("unsupported PNG colour type");
        } else if (type === "IDAT") idat.push(data);
        pos += 12 + len;
    }
    const raw = zlib.inflateSync(Buffer.concat(idat));
    const stride = width * channels;
    const px = Buffer.alloc(width * height * 3);
    let prev = Buffer.alloc(stride);
    for (let y = 0; y < height; y++) {
        const f = raw[y * (stride + 1)];
        const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
        for (let i = 0; i < stride; i++) {
            const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
            let v = line[i];
            if (f === 1) v += a;
            else if (f === 2) v += b;
            else if (f === 3) v += (a + b) >> 1;
            else if (f === 4) {
                const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            line[i] = v & 255;
        }
        for (let x = 0; x < width; x++) {
            for (let k = 0; k < 3; k++) px[(y * width + x) * 3 + k] = line[x * channels + k];
        }
        prev = line;
    }
    return {
        width, height,
        at: (x, y) => { const i = (Math.round(y) * width + Math.round(x)) * 3; return [px[i], px[i + 1], px[i + 2]]; },
    };
}

export async function grab(page, box) {
    return decodePng(await page.screenshot({ clip: box, type: "png" }));
}

export function near(a, b, tolerance = 60) {
    return Math.abs(a[0] - b[0]) + Math.abs(a[1] - b[1]) + Math.abs(a[2] - b[2]) <= tolerance;
}

// Name of the pattern colour a pixel shows, or null.
export function colourName(p, extra = {}) {
    for (const [name, c] of Object.entries({ ...PATTERN, ...extra })) if (near(p, c, NAME_TOLERANCE)) return name;
    return null;
}
