// The measuring part of bench/viewer-fps: WORK/items holds the bench items
// (viewer104.swf and viewer113.swf with a frame counter, EmptyStage-W.swf and
// MovieOnly-W.swf for W = 480, 1200, and MovieFiltered-1200.swf).
//
// Each view of the 1200x720 viewer is measured beside the empty SWF of the
// same stage size: an empty page before every three views and one after the
// last, each view compared with the mean of the empty pages around it, so that
// a machine busy with other work slows both sides of a ratio alike.
import fs from "node:fs";
import path from "node:path";
import * as L from "../tests/browser/lib.mjs";

const [work, seconds] = [process.argv[2], Number(process.argv[3] || 6)];
const [mw, mh] = (process.env.BENCH_MOVIE || "1920x960").split("x").map(Number);
const movie = path.join(work, "bench.flv");
L.makeMovie(movie, mw, mh, Math.ceil(seconds + 8));
const itemsDir = path.join(work, "items");
const server = await L.serve(work);
const chrome = await L.launch();

// CPU time (ms) used so far by the browser's processes: every descendant of
// this process, in all and in the GPU process alone (where the software
// renderer fills the pixels; the page's process runs the player). Frames per
// second sink on a machine busy with other work; the CPU time a frame costs
// stays about the same.
function browserCpuMs() {
    const parent = new Map(), ticks = new Map(), gpu = new Set();
    for (const pid of fs.readdirSync("/proc").filter((n) => /^\d+$/.test(n))) {
        try {
            const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
            const f = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
            parent.set(pid, f[1]);
            ticks.set(pid, Number(f[11]) + Number(f[12]));
            if (fs.readFileSync(`/proc/${pid}/cmdline`, "utf8").includes("--type=gpu-process")) gpu.add(pid);
        } catch { /* gone meanwhile */ }
    }
    const mine = (pid) => { for (let p = pid; p && p !== "0"; p = parent.get(p)) if (p === String(process.pid)) return true; return false; };
    let all = 0, inGpu = 0;
    for (const [pid, t] of ticks) {
        if (pid === String(process.pid) || !mine(pid)) continue;
        all += t;
        if (gpu.has(pid)) inGpu += t;
    }
    return { all: all * 10, gpu: inGpu * 10 }; // clock ticks of 10 ms
}

async function measure(site) {
    const { page, log } = await L.openViewer(chrome.context, `${server.url}/${site}/index.html`, { injectRuffle: true });
    const call = (name, fallback) => page.evaluate(([n, f]) => {
        const p = document.querySelector("ruffle-object, ruffle-embed");
        return p && typeof p[n] === "function" ? p[n]() : f;
    }, [name, fallback]);
    for (let t = 0; t < 80 && (await call("benchFrames", null)) === null; t++) await page.waitForTimeout(250);
    await page.waitForTimeout(3000); // start-up and the first frames of the movie
    const d0 = await call("benchDraws", [0, 0]), f0 = await call("benchFrames", null), t0 = Date.now(), c0 = browserCpuMs();
    await page.waitForTimeout(seconds * 1000);
    const f1 = await call("benchFrames", null), t1 = Date.now(), c1 = browserCpuMs(), d1 = await call("benchDraws", [0, 0]);
    const drawMs = d1[0] > d0[0] ? (d1[1] - d0[1]) / (d1[0] - d0[0]) : 0;
    const triangles = await call("benchTriangles", 0);
    if (process.env.BENCH_SHOTS) await page.screenshot({ path: path.join(process.env.BENCH_SHOTS, `${site}.png`) });
    const renderer = (log.join("\n").match(/Used renderer: ([\w-]+)/) || [])[1] || "?";
    await page.close();
    if (f0 === null || f1 === null) throw new Error(`${site}: no frame count from the SWF`);
    const frames = Math.max(1, f1 - f0);
    return { fps: ((f1 - f0) * 1000) / (t1 - t0), cpu: (c1.all - c0.all) / frames, gpu: (c1.gpu - c0.gpu) / frames, triangles, renderer, drawMs };
}

// Publishes a folder with `item` as its viewer for the window size `size`
// and the view { fov, pitch, viewMode } and measures it. The publisher's
// pitch list stops at 30 degrees, so a steeper pitch is written into
// config.xml afterwards.
let pages = 0;
async function measureItem(item, { size, fov = 120, pitch = 0, viewMode = 0 }) {
    const site = `page${++pages}`, dir = path.join(work, site);
    L.publish(dir, { ...L.DEFAULTS, WINDOW: size, ZOOM: (fov - 30) / 10, VIEWMODE: viewMode + 1 }, { movie });
    const config = path.join(dir, "config.xml");
    fs.writeFileSync(config, fs.readFileSync(config, "utf8").replace(/<pitch>[^<]*<\/pitch>/, `<pitch>${pitch}</pitch>`));
    fs.copyFileSync(path.join(itemsDir, item), path.join(dir, "orbview.swf"));
    return measure(site);
}

// The views: fov 40, 90 and 120, looking level and 60 degrees up and down.
// Classic keeps a view inside the movie (fov 120 could look no further than
// 30 degrees up), so the tilted views are measured in Black Areas, which
// reaches the pole.
// BENCH_VIEWS="120:0,90:60" measures only those (fov:pitch).
const VIEWS = [];
for (const pitch of [0, 60, -60])
    for (const fov of [40, 90, 120]) VIEWS.push({ fov, pitch, viewMode: pitch === 0 ? 0 : 1 });
if (process.env.BENCH_VIEWS) {
    const wanted = process.env.BENCH_VIEWS.split(",");
    VIEWS.splice(0, VIEWS.length, ...VIEWS.filter((v) => wanted.includes(`${v.fov}:${v.pitch}`)));
}

const pad = (v, n) => String(v).padStart(n);
const rounds = Math.max(1, Number(process.env.BENCH_ROUNDS || 1));
// CPU ms a frame in all, and of it in the GPU process.
const cpuOf = (r) => `${r.cpu.toFixed(0)}/${r.gpu.toFixed(0)}`;
try {
    let renderer = "?";
    // The small window, as a reference: one view beside its yardsticks.
    const small = {
        empty: await measureItem("EmptyStage-480.swf", { size: 4 }),
        movie: await measureItem("MovieOnly-480.swf", { size: 4 }),
        viewer: await measureItem("viewer104.swf", { size: 4, fov: 120 }),
    };
    const movieOnly = await measureItem("MovieOnly-1200.swf", { size: 13 });
    const filtered = await measureItem("MovieFiltered-1200.swf", { size: 13 });
    // Each view's best round: other work on the machine only ever slows a page down.
    const rows = VIEWS.map(() => null), ratios = VIEWS.map(() => []);
    let before = await measureItem("EmptyStage-1200.swf", { size: 13 });
    const empties = [before.fps];
    for (let round = 0; round < rounds; round++) {
        for (let k = 0; k < VIEWS.length; k += 3) {
            const group = [];
            for (let v = k; v < Math.min(k + 3, VIEWS.length); v++) group.push([v, await measureItem("viewer113.swf", { size: 13, ...VIEWS[v] })]);
            const after = await measureItem("EmptyStage-1200.swf", { size: 13 });
            empties.push(after.fps);
            for (const [v, result] of group) {
                const row = { view: VIEWS[v], result, empty: (before.fps + after.fps) / 2, emptyCpu: { cpu: (before.cpu + after.cpu) / 2, gpu: (before.gpu + after.gpu) / 2 } };
                ratios[v].push(row.result.fps / row.empty);
                if (!rows[v] || row.result.fps / row.empty > rows[v].result.fps / rows[v].empty) rows[v] = row;
            }
            renderer = group[0][1].renderer;
            before = after;
        }
    }
    console.log(`viewer fps: movie ${mw}x${mh} flv1, ${seconds} s per page, Ruffle renderer ${renderer}` +
        (rounds > 1 ? `; each view's best of ${rounds} rounds` : ""));
    console.log(`480x360, fov 120, pitch 0: empty SWF ${small.empty.fps.toFixed(1)}, movie only ${small.movie.fps.toFixed(1)}, ` +
        `viewer ${small.viewer.fps.toFixed(1)} (${((100 * small.viewer.fps) / small.empty.fps).toFixed(0)} % of empty, ${small.viewer.triangles} triangles); ` +
        `CPU ms a frame (all/GPU process): empty ${cpuOf(small.empty)}, movie only ${cpuOf(small.movie)}, viewer ${cpuOf(small.viewer)}`);
    const emptyMean = empties.reduce((a, f) => a + f, 0) / empties.length;
    const share = (r) => `${r.fps.toFixed(1)} fps (${((100 * r.fps) / emptyMean).toFixed(0)} % of empty), ${cpuOf(r)} ms CPU a frame (all/GPU process)`;
    console.log(`1200x720: empty SWF ${empties.map((f) => f.toFixed(1)).join(", ")} fps; movie only ${share(movieOnly)}`);
    console.log(`  the least a projection by a shader filter costs: the movie through a filter that passes each pixel through ${share(filtered)}`);
    console.log("fov  pitch  mode         viewer  empty around  viewer/empty  triangles  ms per frame copy  CPU ms a frame (all/GPU process): viewer    empty");
    for (const [v, { view, result, empty, emptyCpu }] of rows.entries()) {
        console.log(`${pad(view.fov, 3)}  ${pad(view.pitch, 5)}  ${(view.viewMode ? "Black Areas" : "Classic").padEnd(11)}  ${pad(result.fps.toFixed(1), 6)}` +
            `  ${pad(empty.toFixed(1), 12)}  ${pad(((100 * result.fps) / empty).toFixed(0), 10)} %  ${pad(result.triangles, 9)}  ${pad(result.drawMs.toFixed(0), 17)}` +
            `  ${pad(cpuOf(result), 42)}  ${pad(cpuOf(emptyCpu), 7)}` +
            (rounds > 1 ? `  (rounds: ${ratios[v].map((r) => (100 * r).toFixed(0)).join(", ")} %)` : ""));
    }
    const worst = Math.min(...rows.map((r) => r.result.fps / r.empty));
    console.log(`lowest viewer/empty at 1200x720: ${(100 * worst).toFixed(0)} % (goal: at least 90 %)`);
} finally {
    await chrome.close();
    await server.close();
}
