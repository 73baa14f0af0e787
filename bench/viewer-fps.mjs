// The measuring part of bench/viewer-fps: WORK/items holds the bench items
// (viewer104.swf and viewer113.swf with a frame counter, EmptyStage-W.swf and
// MovieOnly-W.swf for W = 480, 1200).
import fs from "node:fs";
import path from "node:path";
import * as L from "../tests/browser/lib.mjs";

const [work, seconds] = [process.argv[2], Number(process.argv[3] || 8)];
const [mw, mh] = (process.env.BENCH_MOVIE || "1920x960").split("x").map(Number);
const movie = path.join(work, "bench.flv");
L.makeMovie(movie, mw, mh, Math.ceil(seconds + 8));
const itemsDir = path.join(work, "items");
const server = await L.serve(work);
const chrome = await L.launch();


async function measure(site) {
    const { page, log } = await L.openViewer(chrome.context, `${server.url}/${site}/index.html`);
    const frames = () => page.evaluate(() => {
        const p = document.querySelector("ruffle-object, ruffle-embed");
        return p && typeof p.benchFrames === "function" ? p.benchFrames() : null;
    });
    for (let t = 0; t < 80 && (await frames()) === null; t++) await page.waitForTimeout(250);
    await page.waitForTimeout(3000); // start-up and the first frames of the movie
    const draws = () => page.evaluate(() => {
        const p = document.querySelector("ruffle-object, ruffle-embed");
        return typeof p.benchDraws === "function" ? p.benchDraws() : [0, 0];
    });
    const d0 = await draws(), f0 = await frames(), t0 = Date.now();
    await page.waitForTimeout(seconds * 1000);
    const f1 = await frames(), t1 = Date.now(), d1 = await draws();
    const drawMs = d1[0] > d0[0] ? (d1[1] - d0[1]) / (d1[0] - d0[0]) : 0;
    const triangles = await page.evaluate(() => {
        const p = document.querySelector("ruffle-object, ruffle-embed");
        return typeof p.benchTriangles === "function" ? p.benchTriangles() : 0;
    });
    const renderer = (log.join("\n").match(/Used renderer: ([\w-]+)/) || [])[1] || "?";
    await page.close();
    if (f0 === null || f1 === null) throw new Error(`${site}: no frame count from the SWF`);
    return { fps: ((f1 - f0) * 1000) / (t1 - t0), triangles, renderer, drawMs };
}

try {
    const rows = [];
    let renderer = "?";
    for (const [size, w, h] of [[4, 480, 360], [13, 1200, 720]]) {
        const settings = { ...L.DEFAULTS, WINDOW: size, ZOOM: 9 }; // field of view 120
        const result = {};
        for (const [kind, item] of [["empty", `EmptyStage-${w}.swf`], ["movie", `MovieOnly-${w}.swf`], ["viewer", `viewer${100 + size}.swf`]]) {
            const site = `${kind}-${w}`;
            L.publish(path.join(work, site), settings, { movie });
            fs.copyFileSync(path.join(itemsDir, item), path.join(work, site, "orbview.swf"));
            result[kind] = await measure(site);
        }
        renderer = result.viewer.renderer;
        rows.push([`${w}x${h}`, result.empty.fps, result.movie.fps, result.viewer.fps, result.viewer.triangles, result.viewer.drawMs]);
    }
    console.log(`viewer fps: movie ${mw}x${mh} flv1, fov 120, ${seconds} s per page, Ruffle renderer ${renderer}`);
    console.log("stage      empty SWF  movie only  viewer  viewer/empty  viewer/movie-only  triangles  ms per frame copy");
    for (const [stage, empty, movieOnly, viewer, triangles, drawMs] of rows) {
        console.log(`${stage.padEnd(10)} ${empty.toFixed(1).padStart(9)}  ${movieOnly.toFixed(1).padStart(10)}  ${viewer.toFixed(1).padStart(6)}` +
            `  ${((100 * viewer) / empty).toFixed(0).padStart(10)} %  ${((100 * viewer) / movieOnly).toFixed(0).padStart(15)} %  ${String(triangles).padStart(9)}  ${drawMs.toFixed(0).padStart(17)}`);
    }
} finally {
    await chrome.close();
    await server.close();
}
