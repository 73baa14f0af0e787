// Helpers shared by the viewer's browser test and its frame-rate bench:
// the published folder (written by veltrona-publish), the test movie, a local
// web server, headless Chromium with Ruffle and pixel reading.

import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const here = path.dirname(fileURLToPath(import.meta.url));
export const rufflePath = path.join(here, "node_modules", "@ruffle-rs", "ruffle");

// ---------------------------------------------------------------- the movie

import { NAME_TOLERANCE, PATTERN } from "./pattern.mjs";
export { BAND, MOVIES, PATTERN, makeMovie } from "./pattern.mjs";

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

// Publishes one folder with veltrona-publish from the start values and `settings` (tag: value)
// and returns the page's path.
export function publish(dir, settings, { movie, publisher }) {
    fs.mkdirSync(dir, { recursive: true });
    const page = path.join(dir, "index.html");
    const sets = Object.entries(settings).flatMap(([tag, value]) => ["--set", `${tag}=${value}`]);
    execFileSync(findPublisher(publisher), ["--movie", movie, "--page", page, "--start-values", ...sets], { stdio: "pipe" });
    return page;
}

// ------------------------------------------------------------ web server

const TYPES = {
    ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".swf": "application/x-shockwave-flash",
    ".xml": "text/xml", ".flv": "video/x-flv", ".f4v": "video/mp4", ".mp4": "video/mp4", ".map": "application/json",
};

// Serves `root` on 127.0.0.1 and Ruffle under /__ruffle/; resolves to { url, close }.
export function serve(root) {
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

// Headless Chromium with a fresh profile; resolves to { context, close }.
export async function launch() {
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), "orbview-chromium-"));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
        headless: true,
        viewport: { width: 1400, height: 1000 },
        args: ["--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--disable-quic",
            "--autoplay-policy=no-user-gesture-required"],
    });
    return {
        context,
        close: async () => { await context.close(); fs.rmSync(profile, { recursive: true, force: true }); },
    };
}

// Opens a page with Ruffle injected (the page itself is served unchanged) and
// waits until the viewer draws. Resolves to { page, box } where box is the
// viewer's rectangle on the page.
export async function openViewer(context, url) {
    const page = await context.newPage();
    const log = [];
    page.on("console", (m) => log.push(`${m.type()}: ${m.text()}`));
    page.on("pageerror", (e) => log.push(`pageerror: ${e.message}`));
    await page.addInitScript((renderer) => {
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
