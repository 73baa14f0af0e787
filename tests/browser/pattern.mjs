// The coloured test movie that the viewer's browser test and the preview's projection test both
// look at, and the colours they expect to see in it.
//
//   node pattern.mjs FOLDER
//
// writes into FOLDER the two test movies (sphere.flv, band.flv), their first frames as raw
// 8-bit RGBA (sphere.rgba, band.rgba) and pattern.txt: one line per fact, "name value...":
// each movie's size, the band's latitude, the tolerance of colour naming and each colour.

import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

// Colours of the test pattern, RGB. The band around the horizon changes colour
// every 90 degrees of longitude; above it is white, below it grey.
export const PATTERN = {
    yaw0: [255, 0, 0], yaw90: [0, 255, 0], yaw180: [0, 0, 255], yaw270: [255, 255, 0],
    top: [255, 255, 255], bottom: [128, 128, 128],
};
// Latitude that bounds the horizon band, degrees.
export const BAND = 20;
// A pixel shows a pattern colour when its channels differ from it by at most this much in sum.
export const NAME_TOLERANCE = 90;
// The test movies: a 2:1 sphere and a 4:1 band covering 90 degrees up and down.
export const MOVIES = { sphere: [512, 256], band: [1024, 256] };

function hex([r, g, b]) {
    return "0x" + [r, g, b].map((v) => v.toString(16).padStart(2, "0")).join("");
}

// The forms of test movie: FLV with Sorenson Spark video and MP3 sound, FLV
// with H.264 and AAC, F4V with H.264 and AAC.
const FORMS = {
    sorenson: ["-c:v", "flv1", "-q:v", "2", "-c:a", "libmp3lame", "-ar", "44100", "-f", "flv"],
    h264: ["-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-f", "flv"],
    f4v: ["-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-f", "f4v"],
};
// The sound of the test movies: a 440 Hz tone at this peak level (full scale 1).
export const TONE = 0.5;

// Writes an equirectangular test movie of w x h pixels in the given form, with
// the tone as its sound: a frame of 2:1 covers the sphere, a wider one a band
// of 360*h/w degrees. A small black square runs once through the sector in
// front (longitude -40 to 40) during the movie, a little below the horizon,
// so that the picture changes over time and jumps back when the movie starts
// again.
export function makeMovie(file, w, h, seconds = 3, form = "sorenson") {
    const cover = Math.min(180, (360 * h) / w) / 2;
    const row = (lat) => Math.round((h * (cover - lat)) / (2 * cover));
    const col = (lon) => Math.round((w * (lon + 180)) / 360);
    const box = (x0, x1, y0, y1, c) =>
        `drawbox=x=${x0}:y=${y0}:w=${x1 - x0}:h=${y1 - y0}:color=${hex(c)}:t=fill`;
    const top = row(BAND), bottom = row(-BAND);
    const square = Math.max(4, Math.round(h / 24));
    const filters = [
        box(col(-45), col(45), 0, h, PATTERN.yaw0),
        box(col(45), col(135), 0, h, PATTERN.yaw90),
        box(col(-135), col(-45), 0, h, PATTERN.yaw270),
        box(0, w, 0, top, PATTERN.top),
        box(0, w, bottom, h, PATTERN.bottom),
    ];
    const run = col(40) - col(-40) - square;
    const graph = `[0]${filters.join(",")}[bg];[bg][1]overlay=x='${col(-40)}+${run}*t/${seconds}':y=${row(-12)}:shortest=1`;
    execFileSync("ffmpeg", ["-hide_banner", "-loglevel", "error", "-y",
        "-f", "lavfi", "-i", `color=c=${hex(PATTERN.yaw180)}:s=${w}x${h}:r=30:d=${seconds}`,
        "-f", "lavfi", "-i", `color=c=black:s=${square}x${square}:r=30:d=${seconds}`,
        "-f", "lavfi", "-i", `aevalsrc=${TONE}*sin(2*PI*440*t):s=44100:d=${seconds}`,
        "-filter_complex", graph, "-map", "2:a", ...FORMS[form], file]);
}

function writeFolder(folder) {
    fs.mkdirSync(folder, { recursive: true });
    const facts = [`band ${BAND}`, `tolerance ${NAME_TOLERANCE}`];
    for (const [name, [w, h]] of Object.entries(MOVIES)) {
        const movie = path.join(folder, `${name}.flv`);
        makeMovie(movie, w, h);
        execFileSync("ffmpeg", ["-hide_banner", "-loglevel", "error", "-y", "-i", movie,
            "-frames:v", "1", "-f", "rawvideo", "-pix_fmt", "rgba", path.join(folder, `${name}.rgba`)]);
        facts.push(`movie ${name} ${w} ${h}`);
    }
    for (const [name, [r, g, b]] of Object.entries(PATTERN)) facts.push(`colour ${name} ${r} ${g} ${b}`);
    fs.writeFileSync(path.join(folder, "pattern.txt"), facts.join("\n") + "\n");
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
    if (process.argv.length !== 3) {
        console.error("usage: node pattern.mjs FOLDER");
        process.exit(2);
    }
    writeFolder(process.argv[2]);
}
