// Browser test of the viewer: each case publishes a folder (page, viewer item,
// config.xml, test movie) with veltrona-publish and the Flash emulator option
// on, serves it with the program's own server (--serve), opens the page in
// headless Chromium (the page loads the emulator itself: the test adds none)
// and judges what the viewer shows from its pixels and what the page plays
// from its audio output.
//
//   node viewer.test.mjs [--publisher PATH] [--case TEXT]
//
// PATH is the veltrona-publish of the build (default: VELTRONA_PUBLISH, else
// build/bin/veltrona-publish); the viewer items are those it carries.
// --case runs only the cases whose name contains TEXT.

import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import * as L from "./lib.mjs";

function arg(name, fallback) {
    const i = process.argv.indexOf(name);
    return i > 0 ? process.argv[i + 1] : fallback;
}
const only = arg("--case", "");
let publisher;
try {
    publisher = L.findPublisher(arg("--publisher", null));
} catch (e) {
    console.error(e.message);
    process.exit(2);
}

const MAGENTA = [255, 0, 255];
const MAGENTA_HELD = "FF00FF"; // as the options file holds it, blue-green-red
const PANEL = [40, 40, 40];

// Names of the pattern colours along the centre row.
function rowColours(img) {
    const seen = new Set();
    for (let x = 2; x < img.width - 2; x += 3) {
        const n = L.colourName(img.at(x, img.height / 2));
        if (n) seen.add(n);
    }
    return [...seen].sort();
}

function centre(img) {
    return L.colourName(img.at(img.width / 2, img.height / 2));
}

function count(img, colour, tolerance, region = [0, 0, img.width, img.height]) {
    let n = 0;
    for (let y = region[1]; y < region[3]; y += 2)
        for (let x = region[0]; x < region[2]; x += 2) if (L.near(img.at(x, y), colour, tolerance)) n++;
    return n;
}

// The strip the panel's background fills when shown: 3 px below its top edge
// (the panel is 30 px high, 8 px above the bottom), free of icons.
function panelStrip(img) {
    const y = img.height - 8 - 30 + 3;
    let dark = 0, all = 0;
    for (let x = img.width / 2 - 80; x < img.width / 2 + 80; x += 2, all++) if (L.near(img.at(x, y), PANEL, 60)) dark++;
    return dark / all;
}

// Horizontal position of the running black square, or -1.
function squareAt(img) {
    let sum = 0, n = 0;
    for (let y = img.height / 2; y < img.height * 0.85; y += 1)
        for (let x = 0; x < img.width; x += 1)
            if (L.near(img.at(x, y), [0, 0, 0], 60)) { sum += x; n++; }
    return n > 4 ? Math.round(sum / n) : -1;
}

// While a key or the button is held: resolves once the view has turned past the mark, that is
// when the whole centre row of a 40 degree view shows the yaw 90 sector (the view's centre is
// then 20 degrees or more inside it). The viewer runs in the emulator, so its pixels are all
// the test can read. Gives up after 150 pictures; the check then tells what is shown.
async function turnedToYaw90(page, b) {
    for (let t = 0; t < 150; t++) {
        const c = rowColours(await L.grab(page, b));
        if (c.length === 1 && c[0] === "yaw90") return;
    }
}

// The picture once two in a row agree at the centre and along the centre row.
async function steady(page, b) {
    let img = await L.grab(page, b);
    for (let t = 0, last = JSON.stringify([centre(img), rowColours(img)]); t < 20; t++) {
        img = await L.grab(page, b);
        const now = JSON.stringify([centre(img), rowColours(img)]);
        if (now === last) break;
        last = now;
    }
    return img;
}

const expect = (ok, what) => (ok ? null : what);
const yaw90 = (i) => expect(centre(i) === "yaw90", `centre ${centre(i)}, want yaw90`);
// The viewer's white message text across the middle of the stage.
const message = (i) => count(i, [255, 255, 255], 120, [0, i.height / 2 - 12, i.width, i.height / 2 + 12]) > 20;

// The square runs on and jumps back at least twice (three passes of the movie), and the movie
// was asked of the server once.
function loopsFetchedOnce(i, shots, fetches) {
    const xs = shots.map(squareAt);
    const moves = new Set(xs.filter((x) => x >= 0)).size;
    const late = xs.slice(-4);
    const lateMoves = late.some((x, k) => k > 0 && x !== late[k - 1]);
    const backs = xs.filter((x, k) => k > 0 && x >= 0 && xs[k - 1] >= 0 && x < xs[k - 1]).length;
    return expect(moves >= 4 && lateMoves && backs >= 2, `square positions ${xs}`) ??
        expect(fetches === 1, `the movie was fetched ${fetches} times`);
}

// One table: the options differing from the defaults (options-file tags and
// stored values: ZOOM 1 is a field of view of 40 degrees, 6 is 90, 9 is 120,
// 10 is 130; YAW 2 is 0 degrees, 5 is 90, 8 is 180, 11 is 270; PITCH 2 is 30
// degrees, 8 is -30; VIEWMODE 2 is Black Areas; PANNINGMODE 2 is Half Area),
// the movie, what the user does once the movie shows, and what the pixels
// must show then.
const CASES = [
    // The first case also sees the emulator fetched: its WebAssembly packed (a third of the bytes).
    { name: "yaw 0 faces the centre of the movie", set: { ZOOM: 1, YAW: 2 }, packedEmulator: true, check: (i) => expect(centre(i) === "yaw0", `centre ${centre(i)}, want yaw0`) },
    { name: "yaw 90 faces right of the centre", set: { ZOOM: 1, YAW: 5 }, check: (i) => expect(centre(i) === "yaw90", `centre ${centre(i)}, want yaw90`) },
    { name: "yaw 180 faces the movie's edges", set: { ZOOM: 1, YAW: 8 }, check: (i) => expect(centre(i) === "yaw180", `centre ${centre(i)}, want yaw180`) },
    { name: "yaw 270 faces left of the centre", set: { ZOOM: 1, YAW: 11 }, check: (i) => expect(centre(i) === "yaw270", `centre ${centre(i)}, want yaw270`) },
    { name: "pitch 30 looks up", set: { ZOOM: 1, PITCH: 2 }, check: (i) => expect(centre(i) === "top", `centre ${centre(i)}, want top`) },
    { name: "pitch -30 looks down", set: { ZOOM: 1, PITCH: 8 }, check: (i) => expect(centre(i) === "bottom", `centre ${centre(i)}, want bottom`) },
    {
        name: "fov 120 shows three sectors across", set: { ZOOM: 9 },
        check: (i) => { const c = rowColours(i); return expect(["yaw0", "yaw270", "yaw90"].every((n) => c.includes(n)), `row shows ${c}`); },
    },
    {
        name: "fov 40 shows less: one sector across", set: { ZOOM: 1 },
        check: (i) => { const c = rowColours(i); return expect(c.length === 1 && c[0] === "yaw0", `row shows ${c}`); },
    },
    {
        name: "Black Areas paints the stage colour above a cylindrical movie", movie: "band",
        set: { VIEWMODE: 2, PITCH: 2, ZOOM: 9, BLACKAREACOLOR: MAGENTA_HELD },
        check: (i) => expect(L.near(i.at(i.width / 2, 6), MAGENTA, 40) && count(i, MAGENTA, 40) > 200, "no stage colour at the top"),
    },
    {
        name: "Classic never shows the stage colour of a cylindrical movie", movie: "band",
        set: { VIEWMODE: 1, PITCH: 2, ZOOM: 9, BLACKAREACOLOR: MAGENTA_HELD },
        check: (i) => expect(count(i, MAGENTA, 60) === 0 && centre(i) !== null, `${count(i, MAGENTA, 60)} stage colour pixels`),
    },
    {
        name: "Classic keeps a tall window inside the band", movie: "band",
        set: { WINDOW: 9, VIEWMODE: 1, PITCH: 8, ZOOM: 10, BLACKAREACOLOR: MAGENTA_HELD },
        check: (i) => expect(count(i, MAGENTA, 60) === 0 && centre(i) !== null, `${count(i, MAGENTA, 60)} stage colour pixels`),
    },
    {
        name: "controls on shows the panel", set: { CONTROLS: 1 },
        check: (i) => expect(panelStrip(i) > 0.9, `panel strip ${panelStrip(i).toFixed(2)} dark`),
    },
    {
        name: "controls off shows no panel", set: { CONTROLS: 0 },
        check: (i) => expect(panelStrip(i) < 0.1, `panel strip ${panelStrip(i).toFixed(2)} dark`),
    },
    {
        name: "dragging to the left turns the view right", set: { ZOOM: 1 },
        act: async (page, b) => {
            await page.mouse.move(b.x + b.width - 10, b.y + b.height / 2);
            await page.mouse.down();
            await page.mouse.move(b.x + 10, b.y + b.height / 2, { steps: 12 });
            await page.mouse.up();
        },
        check: (i) => expect(centre(i) === "yaw90", `centre ${centre(i)}, want yaw90`),
    },
    {
        name: "Half Area turns toward the pointer while the button is held", set: { ZOOM: 1, PANNINGMODE: 2 },
        act: async (page, b) => {
            await page.mouse.move(b.x + b.width - 5, b.y + b.height / 2);
            await page.mouse.down();
            await turnedToYaw90(page, b);
            await page.mouse.up();
        },
        check: (i) => expect(centre(i) === "yaw90", `centre ${centre(i)}, want yaw90`),
    },
    {
        name: "the arrow keys turn the view", set: { ZOOM: 1 },
        act: async (page, b) => {
            await page.mouse.click(b.x + b.width / 2, b.y + b.height / 2);
            await page.keyboard.down("ArrowRight");
            await turnedToYaw90(page, b);
            await page.keyboard.up("ArrowRight");
        },
        check: (i) => expect(centre(i) === "yaw90", `centre ${centre(i)}, want yaw90`),
    },
    {
        name: "the wheel zooms in", set: { ZOOM: 9 },
        act: async (page, b) => {
            await page.mouse.move(b.x + b.width / 2, b.y + b.height / 2);
            for (let k = 0; k < 20; k++) await page.mouse.wheel(0, -100);
        },
        check: (i) => { const c = rowColours(i); return expect(c.length === 1 && c[0] === "yaw0", `row shows ${c}`); },
    },
    {
        name: "the panel's pause button stops the movie", set: { ZOOM: 6 }, span: 2250,
        act: async (page, b) => {
            // The first button: 4 px into the panel, which is centred, 30 px high and 8 px above the bottom.
            const panelWidth = 214;
            await page.mouse.click(b.x + Math.round((b.width - panelWidth) / 2) + 4 + 13, b.y + b.height - 8 - 15);
        },
        check: (i, shots) => {
            const xs = shots.map(squareAt);
            return expect(xs[0] >= 0 && xs.every((x) => x === xs[0]), `square positions ${xs}`);
        },
    },
    // A movie that cannot play is named on the stage within 3 s of the viewer showing, by the
    // viewer (no pop-up of the emulator's own), and is not fetched again.
    { name: "a missing movie is reported, not buffered for ever", fault: "missing" },
    { name: "a file that is no movie is reported, not left black", fault: "junk" },
    { name: "a damaged movie is reported, not left black", fault: "damaged" },
    { name: "a movie cut off on its way to the server is reported, not replayed", fault: "truncated" },
    // Each form of movie plays, and its sound follows the volume (the tone's full level is L.TONE).
    { name: "Sorenson Spark FLV at volume 100: yaw 90, the tone at full level", movie: "sphere", set: { ZOOM: 1, YAW: 5, AUDIO: 11 }, sound: [0.7, 1.3], check: yaw90 },
    { name: "H.264 FLV at volume 50: yaw 90, the tone at half level", movie: "h264", set: { ZOOM: 1, YAW: 5, AUDIO: 6 }, sound: [0.35, 0.65], check: yaw90 },
    { name: "F4V at volume 0: yaw 90, silence", movie: "f4v", set: { ZOOM: 1, YAW: 5, AUDIO: 1 }, sound: [0, 0.03], check: yaw90 },
    // On a phone the page is laid out at the screen's width and the viewer fits into it; two
    // fingers spread apart zoom in (from three sectors across to one) and do not turn the view.
    {
        name: "on a phone the viewer fits the screen, and a pinch zooms without turning", phone: true, set: { ZOOM: 9 },
        act: async (page, b) => {
            const cdp = await page.context().newCDPSession(page);
            const x = b.x + b.width / 2, y = b.y + b.height / 2;
            const fingers = (apart) => [{ x: x - apart, y, id: 0 }, { x: x + apart, y, id: 1 }];
            await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [fingers(20)[0]] });
            await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(20) });
            for (let apart = 32; apart <= 160; apart += 16) await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingers(apart) });
            await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
        },
        check: async (i, shots, fetches, page) => {
            const { player, page: width } = await page.evaluate(() => ({
                player: document.querySelector("ruffle-object, ruffle-embed").getBoundingClientRect().width,
                page: document.documentElement.scrollWidth,
            }));
            const c = rowColours(i);
            return expect(player >= 370 && player <= 390 && width <= 390, `viewer ${player} wide on a page ${width} wide`) ??
                expect(c.length === 1 && c[0] === "yaw0", `row shows ${c}`);
        },
    },
    // A browser that holds sound back until a click: the movie starts all the same, muted, and
    // the emulator offers to turn the sound on (no play button on a black stage); one click on
    // the stage and the tone sounds.
    {
        name: "the movie starts without a click where the browser holds sound back", soundHeldBack: true,
        set: { ZOOM: 6, AUDIO: 11 }, sound: [0.7, 1.3], check: (i) => expect(centre(i) === "yaw0", `centre ${centre(i)}, want yaw0`),
    },
    {
        name: "mute silences the tone", movie: "sphere", set: { AUDIO: 11 }, sound: [0, 0.03],
        act: async (page, b) => {
            // The fourth button of the panel (see the pause case).
            const panelWidth = 214;
            await page.mouse.click(b.x + Math.round((b.width - panelWidth) / 2) + 4 + 3 * 28 + 13, b.y + b.height - 8 - 15);
        },
        check: () => null,
    },
    // Three loops of the 3 s movie, fetched once: a visitor's tab must not download the movie
    // again on every loop. The Sorenson Spark FLV, and the FLV rendition of an H.264 F4V.
    { name: "the movie plays and loops without fetching it again", set: { ZOOM: 6, CONTROLS: 0 }, span: 10000, check: loopsFetchedOnce },
    { name: "an F4V's rendition loops without fetching it again", movie: "f4v", set: { ZOOM: 6, CONTROLS: 0 }, span: 10000, check: loopsFetchedOnce },
];

// Plays a case's movie: waits until it is on screen (the centre shows a pattern colour), does
// what the case does, takes its shots and returns null or what went wrong.
async function played(c, page, box, log, fetches) {
    if (c.soundHeldBack) {
        const problem = await startsMuted(page, box);
        if (problem) return problem;
    }
    let img;
    for (let t = 0; t < 60; t++) {
        img = await L.grab(page, box);
        if (centre(img) !== null) break;
        await page.waitForTimeout(250);
    }
    if (c.act) {
        await c.act(page, box);
        img = await steady(page, box);
    }
    const shots = [img];
    for (let t = 0; t < (c.span || 0); t += 750) {
        await page.waitForTimeout(750);
        shots.push(await L.grab(page, box));
    }
    img = shots[shots.length - 1];
    if (centre(img) === null && c.set.VIEWMODE !== 2) return `nothing drawn; console:\n  ${log.join("\n  ")}`;
    return c.check(img, shots, fetches(), page);
}

// In a browser that holds sound back: the emulator offers to turn the sound on (its "Click to
// unmute" over the stage) while the movie already runs behind it (the square moves); a click on
// the stage then turns the sound on. Returns null or what went wrong.
async function startsMuted(page, box) {
    const offered = () => page.evaluate(() => [...document.querySelectorAll("ruffle-object, ruffle-embed")].some((p) => {
        const overlay = p.shadowRoot?.getElementById("unmute-overlay");
        return overlay && getComputedStyle(overlay).display !== "none";
    }));
    for (let t = 0; t < 60 && !(await offered()); t++) await page.waitForTimeout(250);
    if (!(await offered())) return "no way to turn the sound on is shown";
    const xs = [];
    for (let t = 0; t < 4; t++) {
        xs.push(squareAt(await L.grab(page, box)));
        await page.waitForTimeout(500);
    }
    if (new Set(xs.filter((x) => x >= 0)).size < 2) return `the movie does not run before a click: square positions ${xs}`;
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 3);
    return null;
}

// Movies at fault, made from the published one in its place.
const FAULTS = {
    missing: (file) => fs.rmSync(file),
    junk: (file) => fs.writeFileSync(file, Buffer.alloc(300000, "no movie here ")),
    // Tags past the header and metadata scrambled: the emulator stops at the first it cannot read.
    damaged: (file) => {
        const b = fs.readFileSync(file);
        for (let i = 2000; i < b.length; i += 7) b[i] ^= 0x5a;
        fs.writeFileSync(file, b);
    },
    // The first third of the file, as an interrupted upload leaves it.
    truncated: (file) => fs.writeFileSync(file, fs.readFileSync(file).subarray(0, Math.floor(fs.statSync(file).size / 3))),
};

// Watches the stage of a movie at fault: from the moment the viewer runs (its panel shows), its
// message must be on the stage within 3 s, the emulator's video window must stay shut, and the
// movie may not be fetched again after the message. Returns null or what went wrong.
async function faultReported(page, box, fetches) {
    let shown = null, told = null, img;
    const start = Date.now();
    while (Date.now() - start < 30000) {
        img = await L.grab(page, box);
        const now = Date.now();
        if (shown === null && panelStrip(img) > 0.9) shown = now;
        if (shown !== null && message(img)) { told = now; break; }
        if (shown !== null && now - shown > 4000) break;
        await page.waitForTimeout(100);
    }
    if (shown === null) return "the viewer never showed";
    if (told === null || told - shown > 3000) return told === null ? "no message" : `the message came after ${told - shown} ms`;
    const fetchedThen = fetches();
    await page.waitForTimeout(2000);
    const popUp = await page.evaluate(() => [...document.querySelectorAll("ruffle-object, ruffle-embed")].some((p) => {
        const modal = p.shadowRoot?.getElementById("video-modal");
        return modal && getComputedStyle(modal).display !== "none";
    }));
    if (popUp) return "the emulator's video window opened over the viewer";
    if (fetches() > Math.max(fetchedThen, 1)) return `the movie was fetched ${fetches()} times`;
    if (!message(await L.grab(page, box))) return "the message went away";
    return null;
}

async function run() {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), "orbview-test-"));
    const movies = {
        sphere: path.join(work, "sphere.flv"), band: path.join(work, "band.flv"),
        h264: path.join(work, "h264.flv"), f4v: path.join(work, "tour.f4v"),
    };
    L.makeMovie(movies.sphere, 512, 256);
    L.makeMovie(movies.band, 1024, 256); // 4:1, covering 90 degrees up and down
    L.makeMovie(movies.h264, 512, 256, 3, "h264");
    L.makeMovie(movies.f4v, 512, 256, 3, "f4v");
    const desktop = await L.launch();
    let phone = null;
    console.log(`folders written by ${publisher}`);
    let passed = 0, failed = 0;
    try {
        for (const [k, c] of CASES.entries()) {
            if (only && !c.name.includes(only)) continue;
            const settings = { ...L.DEFAULTS, ...(c.set || {}) };
            const site = `case${k + 1}`;
            let problem, server;
            if (c.phone && !phone) phone = await L.launch(L.PHONE);
            const chrome = c.phone ? phone : desktop;
            try {
                // A movie at fault in place of the published one.
                const prepare = (dir) => {
                    const file = path.join(dir, path.basename(movies.sphere));
                    if (c.fault) FAULTS[c.fault](file);
                };
                server = await L.publishAndServe(path.join(work, site), settings, { movie: movies[c.movie || "sphere"], publisher, prepare });
                // Every request for the movie (or its FLV rendition), from the browser's cache or not.
                const movieStem = path.parse(movies[c.movie || "sphere"]).name;
                let fetches = 0;
                const countFetch = (request) => {
                    if (path.posix.basename(new URL(request.url()).pathname).startsWith(`${movieStem}.`)) fetches++;
                };
                chrome.context.on("request", countFetch);
                // Every request must stay with the page's own server: no visitor's browser is
                // sent to another site (for a badge, a font, a script).
                const elsewhere = [], wasm = [];
                const origin = new URL(server.url).origin;
                const watchOrigin = (request) => {
                    if (/\.wasm(\.gz)?$/.test(request.url())) wasm.push(path.posix.basename(request.url()));
                    if (!request.url().startsWith(origin) && !request.url().startsWith("data:") && !request.url().startsWith("blob:"))
                        elsewhere.push(request.url());
                };
                chrome.context.on("request", watchOrigin);
                const { page, box, log } = await L.openViewer(chrome.context, server.url, { soundHeldBack: c.soundHeldBack });
                problem = c.fault ? await faultReported(page, box, () => fetches) : await played(c, page, box, log, () => fetches);
                chrome.context.off("request", countFetch);
                chrome.context.off("request", watchOrigin);
                if (!problem && elsewhere.length) problem = `requests to other sites: ${elsewhere.join(", ")}`;
                if (!problem && c.packedEmulator && !(wasm.length && wasm.every((name) => name.endsWith(".wasm.gz"))))
                    problem = `the emulator's WebAssembly was fetched as ${wasm.join(", ") || "nothing"}`;
                if (!problem && c.sound) {
                    const level = (await L.peakLevel(page)) / L.TONE;
                    if (level < c.sound[0] || level > c.sound[1]) problem = `sound at ${level.toFixed(3)} of the tone, want ${c.sound[0]}..${c.sound[1]}`;
                }
                if (problem) fs.writeFileSync(path.join(work, `${site}-failed.png`), await page.screenshot({ clip: box }));
                await page.close();
            } catch (e) {
                problem = `error: ${e.message}`;
            }
            if (server) await server.close();
            if (problem) {
                failed++;
                console.log(`FAIL ${c.name}: ${problem}`);
            } else {
                passed++;
                console.log(`ok   ${c.name}`);
            }
        }
    } finally {
        await desktop.close();
        if (phone) await phone.close();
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
