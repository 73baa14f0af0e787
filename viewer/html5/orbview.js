/*
 * orbview.js: the HTML5 360° viewer that viewswitch writes beside a published page.
 *
 * It does in any current browser, phones included, what orbview.swf does in Flash: it reads
 * the same config.xml with the same conventions and plays the movie in an HTML <video>, drawn
 * as the perspective view of its equirectangular frames with plain WebGL: the inside of a
 * finely cut sphere, textured with the movie frame, so that each screen pixel costs one texture
 * read (three where the frame comes as its YUV planes, see Renderer).
 *
 * Conventions shared with orbview.swf: yaw 0 is the centre column of the movie and grows to
 * the right, pitch grows upward, fov is the vertical field of view. A 2:1 movie covers
 * 360°×180°, a wider one 360° across and 360°·H/W up and down. "Classic" view mode keeps the
 * view inside the movie and inside ±tilt; "Black Areas" reaches both poles and paints the rest
 * in the stage colour.
 *
 * A page shows a viewer with an element carrying data-orbview; data-config names the
 * configuration (default config.xml beside this script's page) and data-movie the movie to
 * play instead of the one config.xml names (the page's browser-ready form of it);
 * data-upload="rgb" or "planes" fixes how frames reach the drawing (see Renderer);
 * data-stereo="top-bottom" or "left-right" shows one eye of a stereo movie (the top or the left
 * half of each frame).
 * No other file, no other host: the script stands alone.
 */
(function () {
    "use strict";

    // Smallest vertical field of view the zoom reaches, and the largest zoom limit accepted.
    const MIN_FOV = 40, MAX_ZOOM_LIMIT = 160;
    // Fov step of the wheel, the keys and the zoom buttons, degrees.
    const ZOOM_STEP = 5;
    // Degrees per second at a fov of 90: arrow keys, and Half Area at the viewer's edge.
    const KEY_SPEED = 45, HALF_AREA_SPEED = 120;
    const PANEL_HEIGHT = 30, PANEL_INK = "#E8E8E8";
    // The least size of a control a finger hits as meant, in CSS pixels.
    const TOUCH_TARGET = 44;

    const clamp = (v, lo, hi) => (v < lo ? lo : v > hi ? hi : v);

    // ------------------------------------------------------------ config.xml

    function number(text, fallback) {
        if (text === undefined || text === "") return fallback;
        const v = parseFloat(text);
        return Number.isFinite(v) ? v : fallback;
    }

    function flag(text, fallback) {
        if (text === undefined || text === "") return fallback;
        const t = text.toLowerCase();
        if (t === "true" || t === "1" || t === "yes") return true;
        if (t === "false" || t === "0" || t === "no") return false;
        return fallback;
    }

    // "0xRRGGBB", "#RRGGBB" or bare hex digits.
    function colour(text, fallback) {
        if (text === undefined) return fallback;
        let t = text.toLowerCase();
        if (t.startsWith("0x")) t = t.slice(2);
        else if (t.startsWith("#")) t = t.slice(1);
        return /^[0-9a-f]{1,6}$/.test(t) ? parseInt(t, 16) : fallback;
    }

    // Only the last path part of the movie's name counts: the movie is always beside the page.
    function movieName(text) {
        if (text === undefined) return "";
        const t = text.trim();
        const name = t.slice(Math.max(t.lastIndexOf("/"), t.lastIndexOf("\\")) + 1);
        return name === "." || name === ".." ? "" : name;
    }

    // The first value of each element name, anywhere in the document.
    function collect(text) {
        const values = {};
        const doc = new DOMParser().parseFromString(text.replace(/^\uFEFF/, ""), "application/xml");
        if (doc.getElementsByTagName("parsererror").length) return null;
        for (const el of doc.getElementsByTagName("*")) {
            if (el.localName in values) continue;
            let t = "";
            for (const n of el.childNodes) if (n.nodeType === 3 || n.nodeType === 4) t += n.nodeValue;
            values[el.localName] = t.trim();
        }
        return values;
    }

    // The settings of a published viewer. Every value is checked on the way in: a missing,
    // empty or malformed element keeps its default, numbers are held inside what the viewer
    // can show.
    function parseConfig(text) {
        const c = {
            smooth: false, movie: "", fov: 120, yaw: 0, pitch: 0, tilt: 90, controls: true, volume: 50,
            stageColor: 0, bufferStart: 30, bufferPlay: 30, viewMode: 0, panningMode: 0, balance: 0, zoomMax: 130,
        };
        const v = text ? collect(text) : null;
        if (!v) return c;
        c.smooth = flag(v.quality, c.smooth);
        c.movie = movieName(v.movie);
        c.zoomMax = number(v.zoommax, c.zoomMax);
        if (c.zoomMax <= 0) c.zoomMax = 130;
        c.zoomMax = clamp(c.zoomMax, MIN_FOV, MAX_ZOOM_LIMIT);
        c.fov = clamp(number(v.fov, c.fov), MIN_FOV, c.zoomMax);
        c.yaw = number(v.yaw, c.yaw);
        c.pitch = clamp(number(v.pitch, c.pitch), -90, 90);
        c.tilt = clamp(number(v.tilt, c.tilt), 1, 90);
        c.controls = flag(v.controls, c.controls);
        c.volume = clamp(number(v.volume, c.volume), 0, 100);
        c.stageColor = colour(v.StageColor, c.stageColor);
        c.bufferStart = Math.max(number(v.bufferingTime, c.bufferStart * 1000), 100) / 1000;
        c.bufferPlay = Math.max(number(v.bufferingTimeL, c.bufferPlay * 1000), 100) / 1000;
        c.viewMode = Math.trunc(clamp(number(v.ViewMode, c.viewMode), 0, 1));
        c.panningMode = Math.trunc(clamp(number(v.PanningMode, c.panningMode), 0, 1));
        c.balance = clamp(number(v.balance, c.balance), 0, 100);
        return c;
    }

    // ------------------------------------------------------------ the view

    // Yaw held in [-180, 180).
    function wrap(a) {
        const r = ((a + 180) % 360 + 360) % 360;
        return r - 180;
    }

    // Where the viewer looks, held inside the limits of the view mode.
    class View {
        constructor(c) {
            this.blackAreas = c.viewMode === 1;
            this.tilt = c.tilt;
            this.zoomMax = c.zoomMax;
            this.coverage = 90;
            this.yaw = 0; this.pitch = 0; this.fov = 120;
            this.set(c.yaw, c.pitch, c.fov);
        }
        setCoverage(half) { this.coverage = clamp(half, 1, 90); this.set(this.yaw, this.pitch, this.fov); }
        top() { return Math.min(this.tilt, this.coverage); }
        maxFov() { return this.blackAreas ? this.zoomMax : Math.min(this.zoomMax, 2 * this.top()); }
        minFov() { return Math.min(MIN_FOV, this.maxFov()); }
        set(yaw, pitch, fov) {
            const f = clamp(fov, this.minFov(), this.maxFov());
            const p = this.blackAreas ? clamp(pitch, -90, 90) : clamp(pitch, -this.top() + f / 2, this.top() - f / 2);
            const y = wrap(yaw);
            const changed = f !== this.fov || p !== this.pitch || y !== this.yaw;
            this.fov = f; this.pitch = p; this.yaw = y;
            return changed;
        }
        turn(dy, dp) { return this.set(this.yaw + dy, this.pitch + dp, this.fov); }
        zoom(df) { return this.set(this.yaw, this.pitch, this.fov + df); }
    }

    // Half the vertical angle an equirectangular frame of this size covers.
    function coverageOf(w, h) {
        return w > 0 && h > 0 ? Math.min(180, (360 * h) / w) / 2 : 90;
    }

    // The part of each frame that is shown, as offset and scale of the texture's coordinates:
    // the whole frame, or the first eye of a stereo movie (top half, or left half).
    function eyeOf(stereo) {
        if (stereo === "top-bottom") return [0, 0, 1, 0.5];
        if (stereo === "left-right") return [0, 0, 0.5, 1];
        return [0, 0, 1, 1];
    }

    // Stereo pan of the sound: balance/100 · sin(yaw), right positive.
    function pan(yaw, balance) {
        return clamp(balance / 100, 0, 1) * Math.sin((yaw * Math.PI) / 180);
    }

    // ------------------------------------------------------------ drawing

    // The sphere around the viewer as a mesh of SEGMENTS × ROWS cells: each corner carries its
    // longitude (as the texture's u) and latitude; the rasteriser interpolates them, so each
    // screen pixel costs one texture read. Latitudes past what the movie covers show the stage
    // colour.
    const SEGMENTS = 96, ROWS = 64;
    const VERTEX = `attribute vec3 corner; attribute vec2 lonLat;
uniform vec3 forward, right, up;
uniform vec2 spread;
varying vec2 place;
void main() {
    place = lonLat;
    gl_Position = vec4(dot(corner, right) / spread.x, dot(corner, up) / spread.y, 0.0, dot(corner, forward));
}`;
    // The movie frame comes either as one RGB texture or as its three planes (luma, then the two
    // half-size chroma planes), converted here for the drawn pixels only.
    const FRAGMENT = `#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D frame;
#ifdef PLANES
uniform sampler2D chromaU, chromaV;
uniform mat3 yuvToRgb;
uniform vec3 yuvOffset;
#endif
uniform vec3 stage;
uniform vec4 eye;
uniform float coverage;
uniform bool hasFrame;
varying vec2 place;
void main() {
    float v = 0.5 - place.y / (2.0 * coverage);
    if (!hasFrame || v < 0.0 || v > 1.0) { gl_FragColor = vec4(stage, 1.0); return; }
    vec2 at = eye.xy + vec2(place.x, v) * eye.zw;
#ifdef PLANES
    vec3 yuv = vec3(texture2D(frame, at).r, texture2D(chromaU, at).r, texture2D(chromaV, at).r);
    gl_FragColor = vec4(clamp(yuvToRgb * (yuv - yuvOffset), 0.0, 1.0), 1.0);
#else
    gl_FragColor = vec4(texture2D(frame, at).rgb, 1.0);
#endif
}`;

    // YUV to RGB for a frame's colour space as WebCodecs names it: the matrix's luma weights
    // (BT.601 where the movie does not say, as for the standard-definition movies Flash made),
    // with the studio range's scale folded in. Column-major for uniformMatrix3fv.
    function yuvMatrix(colorSpace) {
        const weights = { bt709: [0.2126, 0.0722], "bt2020-ncl": [0.2627, 0.0593] };
        const [kr, kb] = weights[colorSpace && colorSpace.matrix] || [0.299, 0.114];
        const kg = 1 - kr - kb;
        const full = !!(colorSpace && colorSpace.fullRange);
        const [sy, sc] = full ? [1, 1] : [255 / 219, 255 / 224];
        const rv = 2 * (1 - kr), bu = 2 * (1 - kb), gu = (-2 * kb * (1 - kb)) / kg, gv = (-2 * kr * (1 - kr)) / kg;
        return {
            matrix: new Float32Array([sy, sy, sy, 0, gu * sc, bu * sc, rv * sc, gv * sc, 0]),
            offset: [full ? 0 : 16 / 255, 128 / 255, 128 / 255],
        };
    }

    function sphereMesh() {
        const corners = [], places = [], cells = [];
        for (let j = 0; j <= ROWS; j++) {
            const lat = Math.PI / 2 - (Math.PI * j) / ROWS;
            for (let i = 0; i <= SEGMENTS; i++) {
                const lon = -Math.PI + (2 * Math.PI * i) / SEGMENTS;
                corners.push(Math.cos(lat) * Math.sin(lon), Math.sin(lat), Math.cos(lat) * Math.cos(lon));
                places.push(i / SEGMENTS, lat);
            }
        }
        for (let j = 0; j < ROWS; j++)
            for (let i = 0; i < SEGMENTS; i++) {
                const a = j * (SEGMENTS + 1) + i, b = a + SEGMENTS + 1;
                cells.push(a, b, a + 1, a + 1, b, b + 1);
            }
        return { corners: new Float32Array(corners), places: new Float32Array(places), cells: new Uint16Array(cells) };
    }

    // Two ways to bring a movie frame into the drawing, the same picture either way:
    // - "rgb": the browser converts the whole frame to RGB into one texture; quick where the video
    //   and the drawing share a graphics card;
    // - "planes": the frame's YUV planes (WebCodecs VideoFrame) go into three textures and the
    //   shader converts only the pixels drawn; several times quicker where the browser draws
    //   without one (half the bytes, no whole-frame conversion).
    // The viewer times both on its first frames and keeps the quicker (TRIAL frames each, the
    // first of each not counted: it makes the textures); data-upload="rgb" or "planes" on the
    // viewer's element fixes the choice.
    const TRIAL = 3;

    class Renderer {
        constructor(canvas, upload, stereo) {
            this.eye = eyeOf(stereo);
            const gl = canvas.getContext("webgl", { antialias: false, depth: false, alpha: false, preserveDrawingBuffer: false });
            if (!gl) throw new Error("This browser cannot show WebGL");
            this.gl = gl;
            const shader = (type, src) => {
                const s = gl.createShader(type);
                gl.shaderSource(s, src);
                gl.compileShader(s);
                if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s));
                return s;
            };
            const vertex = shader(gl.VERTEX_SHADER, VERTEX);
            const program = (prefix) => {
                const p = gl.createProgram();
                gl.attachShader(p, vertex);
                gl.attachShader(p, shader(gl.FRAGMENT_SHADER, prefix + FRAGMENT));
                // Both programs read the mesh's buffers at the same places.
                gl.bindAttribLocation(p, 0, "corner");
                gl.bindAttribLocation(p, 1, "lonLat");
                gl.linkProgram(p);
                if (!gl.getProgramParameter(p, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(p));
                const u = {};
                for (const n of ["frame", "chromaU", "chromaV", "yuvToRgb", "yuvOffset", "forward", "right", "up", "stage", "eye", "spread", "coverage", "hasFrame"])
                    u[n] = gl.getUniformLocation(p, n);
                gl.useProgram(p);
                gl.uniform1i(u.frame, prefix ? 1 : 0);
                if (u.chromaU) { gl.uniform1i(u.chromaU, 2); gl.uniform1i(u.chromaV, 3); }
                return { p, u };
            };
            this.programs = { rgb: program(""), planes: program("#define PLANES\n") };
            const mesh = sphereMesh();
            for (const [at, data, size] of [[0, mesh.corners, 3], [1, mesh.places, 2]]) {
                gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
                gl.bufferData(gl.ARRAY_BUFFER, data, gl.STATIC_DRAW);
                gl.enableVertexAttribArray(at);
                gl.vertexAttribPointer(at, size, gl.FLOAT, false, 0, 0);
            }
            gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, gl.createBuffer());
            gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, mesh.cells, gl.STATIC_DRAW);
            this.cellCount = mesh.cells.length;
            // Texture unit 0: the RGB frame; units 1-3: the planes.
            this.textures = [0, 1, 2, 3].map((unit) => {
                const t = gl.createTexture();
                gl.activeTexture(gl.TEXTURE0 + unit);
                gl.bindTexture(gl.TEXTURE_2D, t);
                gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
                gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
                return t;
            });
            gl.pixelStorei(gl.UNPACK_ALIGNMENT, 1);
            const canPlanes = typeof VideoFrame === "function";
            this.fixed = upload === "rgb" || (upload === "planes" && canPlanes) ? upload : canPlanes ? null : "rgb";
            this.way = this.fixed || "rgb";
            this.trial = { rgb: [], planes: [] };
            this.frameW = 0; this.frameH = 0;
            this.planeSize = "";
            // The part of the frame in the textures, as reach() gives it; null for all of it.
            this.region = null;
        }
        // The smooth filter blends neighbouring movie pixels; without it the nearest one shows.
        smoothing(on) {
            const gl = this.gl, f = on ? gl.LINEAR : gl.NEAREST;
            this.textures.forEach((t, unit) => {
                gl.activeTexture(gl.TEXTURE0 + unit);
                gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, f);
                gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, f);
            });
        }
        // The part of a w × h frame that the view can show, in the frame's pixels: rows y0 to y1
        // and one or two spans of columns (two where it crosses the frame's left and right
        // edge), all at even pixels, so that the half-size chroma planes meet them. It holds the
        // latitudes and longitudes the screen's edges reach (every longitude where a pole is in
        // sight or close), widened by one cell of the sphere (the drawn texture places stray
        // that far from the exact directions) and two pixels for the smooth filter of the
        // half-size planes; `spare` widens
        // it by fov/16 more, so that a turn between two movie frames seldom reaches past it.
        reach(view, w, h, spare) {
            const c = this.gl.canvas, r = Math.PI / 180, e = this.eye;
            const yaw = view.yaw * r, p = view.pitch * r, t = Math.tan((view.fov * r) / 2), s = (t * c.width) / Math.max(1, c.height);
            const forward = [Math.sin(yaw) * Math.cos(p), Math.sin(p), Math.cos(yaw) * Math.cos(p)];
            const right = [Math.cos(yaw), 0, -Math.sin(yaw)];
            const up = [-Math.sin(yaw) * Math.sin(p), Math.cos(p), -Math.cos(yaw) * Math.sin(p)];
            const more = spare ? (view.fov * r) / 16 : 0;
            const lonPad = (2 * Math.PI) / SEGMENTS + more, latPad = Math.PI / ROWS + more;
            // Around the screen's edges, corner to corner.
            const EDGE = 32, lons = [];
            let low = Math.PI, high = -Math.PI, step = 0;
            for (let k = 0; k < 4 * EDGE; k++) {
                const q = ((k % EDGE) / EDGE) * 2 - 1, side = Math.floor(k / EDGE);
                const [a, b] = [[q, -1], [1, q], [-q, 1], [-1, -q]][side];
                const d = [0, 1, 2].map((i) => forward[i] + a * s * right[i] + b * t * up[i]);
                const lat = Math.atan2(d[1], Math.hypot(d[0], d[2]));
                low = Math.min(low, lat);
                high = Math.max(high, lat);
                lons.push(Math.atan2(d[0], d[2]));
                if (k) step = Math.max(step, Math.abs(wrap((lons[k] - lons[k - 1]) / r)) * r);
            }
            step = Math.max(step, Math.abs(wrap((lons[0] - lons[lons.length - 1]) / r)) * r);
            // A pole in sight sits on the screen's vertical centre line.
            const north = view.pitch >= 90 - view.fov / 2, south = -view.pitch >= 90 - view.fov / 2;
            const latHigh = north ? Math.PI / 2 : high + latPad, latLow = south ? -Math.PI / 2 : low - latPad;
            // The longitudes seen: all but the widest gap between the edges' longitudes, unless
            // the edges pass so close to a pole that a step along them may cross that gap.
            lons.sort((x, y) => x - y);
            let gap = lons[0] + 2 * Math.PI - lons[lons.length - 1], from = lons[0];
            for (let k = 1; k < lons.length; k++)
                if (lons[k] - lons[k - 1] > gap) { gap = lons[k] - lons[k - 1]; from = lons[k]; }
            const all = north || south || step > Math.PI / 2 || gap <= step || gap <= 2 * lonPad;
            const cover = view.coverage * r, at = (v) => (e[1] + clamp(0.5 - v / (2 * cover), 0, 1) * e[3]) * h;
            const x = (u) => (e[0] + u * e[2]) * w, even = (v, up) => (up ? Math.ceil(v / 2) : Math.floor(v / 2)) * 2;
            const left = even(x(0), false), rightEdge = Math.min(w, even(x(1), true));
            const y0 = Math.max(0, even(at(latHigh) - 2, false)), y1 = Math.min(h, Math.max(y0 + 2, even(at(latLow) + 2, true)));
            if (all) return { w, h, y0, y1, spans: [[left, rightEdge]] };
            const u0 = (from - lonPad + Math.PI) / (2 * Math.PI), u1 = u0 + (2 * Math.PI - gap + 2 * lonPad) / (2 * Math.PI);
            const start = u0 - Math.floor(u0), end = u1 - Math.floor(u0);
            const span = (a, b) => [Math.max(left, even(x(a) - 2, false)), Math.min(rightEdge, even(x(b) + 2, true))];
            return { w, h, y0, y1, spans: end <= 1 ? [span(start, end)] : [span(start, 1), span(0, end - 1)] };
        }
        // Whether the textures hold all of the current frame that the view shows.
        covers(view) {
            const have = this.region;
            if (!have || !this.frameW) return true;
            const need = this.reach(view, have.w, have.h, false);
            return need.y0 >= have.y0 && need.y1 <= have.y1 &&
                need.spans.every(([a, b]) => have.spans.some(([c, d]) => a >= c && b <= d));
        }
        // Brings the video's current frame into the textures, the part of it the view shows
        // where the frame comes as its planes: false when it has none yet, true when done, or a
        // promise of either when the frame's planes are on their way.
        upload(video, view) {
            const w = video.videoWidth, h = video.videoHeight;
            if (!w || !h || video.readyState < 2) return false;
            const way = this.fixed || (this.trial.rgb.length <= TRIAL ? "rgb" : "planes");
            const start = performance.now();
            const done = (used, ok) => {
                if (!this.fixed && ok) this.endTrial(used, start);
                if (ok) { this.way = used; this.frameW = w; this.frameH = h; }
                return ok;
            };
            if (way === "rgb") return done("rgb", this.uploadRgb(video, w, h));
            return this.uploadPlanes(video, view).then((ok) => done("planes", ok), () => {
                // A frame WebCodecs cannot give (a format without three planes): RGB from now on.
                this.fixed = "rgb";
                return done("rgb", this.uploadRgb(video, w, h));
            });
        }
        endTrial(way, start) {
            this.gl.finish();
            const list = this.trial[way];
            list.push(performance.now() - start);
            const { rgb, planes } = this.trial;
            if (rgb.length > TRIAL && planes.length > TRIAL) {
                const cost = (l) => l.slice(1).reduce((a, b) => a + b, 0);
                this.fixed = cost(planes) < cost(rgb) ? "planes" : "rgb";
            }
        }
        uploadRgb(video, w, h) {
            const gl = this.gl;
            gl.activeTexture(gl.TEXTURE0);
            if (w !== this.rgbW || h !== this.rgbH) {
                gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGB, gl.RGB, gl.UNSIGNED_BYTE, video);
                this.rgbW = w; this.rgbH = h;
            } else {
                gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, gl.RGB, gl.UNSIGNED_BYTE, video);
            }
            this.region = null;
            return true;
        }
        // Only the part of the frame the view shows (see reach) is copied and uploaded: a 4K
        // frame holds several times what a screen shows of it at once, and copying the rest
        // into the textures, frame after frame, is work for nothing (much of it where the
        // browser draws without a graphics card).
        async uploadPlanes(video, view) {
            const frame = new VideoFrame(video);
            try {
                if (frame.format !== "I420" && frame.format !== "I420A") throw new Error(`frame format ${frame.format}`);
                const { x: fx, y: fy, width: w, height: h } = frame.visibleRect;
                // A frame at odd pixels has chroma samples the parts would split: it goes whole.
                const whole = (fx | fy | w | h) & 1 || !view;
                const region = whole ? { y0: 0, y1: h, spans: [[0, w]] } : this.reach(view, w, h, true);
                const rects = region.spans.map(([a, b]) => ({ x: fx + a, y: fy + region.y0, width: b - a, height: region.y1 - region.y0 }));
                const sizes = rects.map((rect) => frame.allocationSize({ rect }));
                const size = sizes.reduce((a, b) => a + b, 0);
                if (!this.bytes || this.bytes.length < size) this.bytes = new Uint8Array(size);
                // Each part's planes come tightly packed, one after the other; all parts are in
                // before any goes into the textures, so that a drawing never mixes two frames.
                let offset = 0;
                const layouts = await Promise.all(rects.map((rect, k) => {
                    const into = new Uint8Array(this.bytes.buffer, offset, sizes[k]);
                    offset += sizes[k];
                    return frame.copyTo(into, { rect }).then((layout) => layout.map((l) => l.offset + into.byteOffset));
                }));
                const gl = this.gl, cw = (w + 1) >> 1, ch = (h + 1) >> 1, fresh = this.planeSize !== `${w}x${h}`;
                [[w, h], [cw, ch], [cw, ch]].forEach(([pw, ph], i) => {
                    gl.activeTexture(gl.TEXTURE1 + i);
                    if (fresh) gl.texImage2D(gl.TEXTURE_2D, 0, gl.LUMINANCE, pw, ph, 0, gl.LUMINANCE, gl.UNSIGNED_BYTE, null);
                    const scale = i ? 2 : 1;
                    rects.forEach((rect, k) => {
                        const rw = Math.ceil(rect.width / scale), rh = Math.ceil(rect.height / scale);
                        const data = new Uint8Array(this.bytes.buffer, layouts[k][i], rw * rh);
                        gl.texSubImage2D(gl.TEXTURE_2D, 0, (rect.x - fx) / scale, (rect.y - fy) / scale, rw, rh, gl.LUMINANCE, gl.UNSIGNED_BYTE, data);
                    });
                });
                this.planeSize = `${w}x${h}`;
                this.region = whole ? null : region;
                const m = yuvMatrix(frame.colorSpace), u = this.programs.planes.u;
                gl.useProgram(this.programs.planes.p);
                gl.uniformMatrix3fv(u.yuvToRgb, false, m.matrix);
                gl.uniform3f(u.yuvOffset, ...m.offset);
                return true;
            } finally {
                frame.close();
            }
        }
        draw(view, stageColor) {
            const gl = this.gl, c = gl.canvas, { p, u } = this.programs[this.way];
            gl.useProgram(p);
            gl.viewport(0, 0, c.width, c.height);
            const r = Math.PI / 180, y = view.yaw * r, pt = view.pitch * r;
            const t = Math.tan((view.fov * r) / 2);
            gl.uniform3f(u.forward, Math.sin(y) * Math.cos(pt), Math.sin(pt), Math.cos(y) * Math.cos(pt));
            gl.uniform3f(u.right, Math.cos(y), 0, -Math.sin(y));
            gl.uniform3f(u.up, -Math.sin(y) * Math.sin(pt), Math.cos(pt), -Math.cos(y) * Math.sin(pt));
            gl.uniform2f(u.spread, (t * c.width) / Math.max(1, c.height), t);
            gl.uniform1f(u.coverage, view.coverage * r);
            gl.uniform4f(u.eye, ...this.eye);
            gl.uniform3f(u.stage, ((stageColor >> 16) & 255) / 255, ((stageColor >> 8) & 255) / 255, (stageColor & 255) / 255);
            gl.uniform1i(u.hasFrame, this.frameW > 0 ? 1 : 0);
            gl.clearColor(((stageColor >> 16) & 255) / 255, ((stageColor >> 8) & 255) / 255, (stageColor & 255) / 255, 1);
            gl.clear(gl.COLOR_BUFFER_BIT);
            gl.drawElements(gl.TRIANGLES, this.cellCount, gl.UNSIGNED_SHORT, 0);
        }
    }

    // ------------------------------------------------------------ the panel

    const ICONS = {
        play: '<path d="M8 6 L20 13 L8 20 Z" fill="currentColor"/>',
        pause: '<path d="M7 6h4v14H7zM15 6h4v14h-4z" fill="currentColor"/>',
        zoomOut: '<g fill="none" stroke="currentColor" stroke-width="2"><circle cx="11" cy="11" r="6"/><path d="M15.5 15.5L21 21M8 11h6"/></g>',
        zoomIn: '<g fill="none" stroke="currentColor" stroke-width="2"><circle cx="11" cy="11" r="6"/><path d="M15.5 15.5L21 21M8 11h6M11 8v6"/></g>',
        sound: '<path d="M5 10h4l5-5v16l-5-5H5z" fill="currentColor"/><path d="M17 10q3 3 0 6M20 7q5 6 0 12" fill="none" stroke="currentColor" stroke-width="2"/>',
        muted: '<path d="M5 10h4l5-5v16l-5-5H5z" fill="currentColor"/><path d="M17 9l6 8M23 9l-6 8" fill="none" stroke="currentColor" stroke-width="2"/>',
        full: '<path d="M5 10V5h5M21 10V5h-5M5 16v5h5M21 16v5h-5" fill="none" stroke="currentColor" stroke-width="2"/>',
        sensor: '<rect x="8" y="4" width="10" height="18" rx="2" fill="none" stroke="currentColor" stroke-width="2"/><path d="M3 9q-2 4 0 8M23 9q2 4 0 8" fill="none" stroke="currentColor" stroke-width="2"/>',
    };

    const STYLE = `
.ov-host { position: relative; overflow: hidden; touch-action: none; user-select: none; -webkit-user-select: none; outline: none; background: #000; }
.ov-host canvas { position: absolute; left: 0; top: 0; width: 100%; height: 100%; display: block; }
.ov-host:fullscreen { width: 100% !important; height: 100% !important; max-width: none !important; aspect-ratio: auto !important; }
.ov-panel { position: absolute; bottom: 8px; left: 4px; right: 4px; width: fit-content; margin: 0 auto; height: ${PANEL_HEIGHT}px; display: flex; align-items: center;
  box-sizing: border-box; padding: 0 2px 0 4px; border-radius: 5px; background: rgba(26, 26, 26, 0.78); color: ${PANEL_INK}; }
.ov-panel button { flex: none; width: 26px; height: 26px; margin-right: 2px; padding: 0; border: 0; background: transparent; color: inherit; cursor: pointer; }
.ov-panel button:hover { opacity: 0.6; }
.ov-panel svg { width: 26px; height: 26px; display: block; }
.ov-bar { display: flex; align-items: center; flex: 0 1 60px; min-width: 30px; height: 12px; margin: 0 6px 0 2px; cursor: pointer; }
.ov-track { position: relative; flex: 1; height: 8px; border: 1px solid rgba(232, 232, 232, 0.6); box-sizing: border-box; }
.ov-level { position: absolute; left: 0; top: 0; bottom: 0; background: ${PANEL_INK}; }
.ov-spinner { position: absolute; left: 7px; top: 7px; width: 22px; height: 22px; border-radius: 50%; border: 3px solid rgba(255, 255, 255, 0.25);
  border-top-color: #fff; background: rgba(0, 0, 0, 0.45); animation: ov-turn 0.9s linear infinite; display: none; }
@keyframes ov-turn { to { transform: rotate(360deg); } }
.ov-message { position: absolute; left: 0; right: 0; top: 50%; transform: translateY(-50%); color: #fff; font: 13px sans-serif; text-align: center; pointer-events: none; }
.ov-tap { position: absolute; left: 50%; top: 12px; transform: translateX(-50%); padding: 6px 12px; border: 0; border-radius: 14px;
  background: rgba(26, 26, 26, 0.85); color: #fff; font: 14px sans-serif; cursor: pointer; display: none; }
/* Under a finger every control is a target of ${TOUCH_TARGET} px, the icons as they are: the volume
   bar reaches past both ends of its track, so that a tap near an end sets the end, not the
   neighbouring button. */
@media (pointer: coarse) {
  .ov-panel { height: ${TOUCH_TARGET}px; padding: 0 2px; }
  .ov-panel button { width: ${TOUCH_TARGET}px; height: ${TOUCH_TARGET}px; margin: 0; }
  .ov-panel svg { margin: auto; }
  .ov-bar { flex-basis: 64px; height: ${TOUCH_TARGET}px; margin: 0; padding: 0 12px; }
  .ov-tap { min-height: ${TOUCH_TARGET}px; padding: 6px 16px; border-radius: 22px; }
}
`;

    function svg(name) {
        return `<svg viewBox="0 0 26 26" aria-hidden="true">${ICONS[name]}</svg>`;
    }

    // ------------------------------------------------------------ the viewer

    class Viewer {
        constructor(host) {
            this.host = host;
            this.frames = 0; // movie frames drawn, read by the frame-rate bench
            host.classList.add("ov-host");
            if (!host.hasAttribute("tabindex")) host.tabIndex = 0;
            this.canvas = document.createElement("canvas");
            this.video = document.createElement("video");
            this.video.crossOrigin = "anonymous";
            this.video.playsInline = true;
            this.video.setAttribute("playsinline", "");
            this.video.setAttribute("webkit-playsinline", "");
            this.video.preload = "auto";
            this.video.loop = true;
            this.spinner = document.createElement("div");
            this.spinner.className = "ov-spinner";
            this.message = document.createElement("div");
            this.message.className = "ov-message";
            this.tap = document.createElement("button");
            this.tap.className = "ov-tap";
            this.tap.type = "button";
            this.tap.textContent = "\u{1F50A} Tap for sound";
            host.append(this.canvas, this.spinner, this.message, this.tap);
            this.keys = new Set();
            this.pointers = new Map();
            this.dirty = true;
            this.buffering = true;
            this.muted = false;
            this.lastTick = -1;
            const configUrl = host.dataset.config || "config.xml";
            fetch(configUrl, { cache: "no-cache" })
                .then((r) => (r.ok ? r.text() : Promise.reject(new Error(r.statusText))))
                .then((text) => this.start(parseConfig(text)), () => this.start(parseConfig(""), "config.xml could not be read"));
        }

        say(text) { this.message.textContent = text; }

        start(config, problem) {
            this.config = config;
            this.view = new View(config);
            this.volume = config.volume / 100;
            try {
                this.renderer = new Renderer(this.canvas, this.host.dataset.upload, this.host.dataset.stereo);
            } catch (e) {
                this.buffering = false;
                this.spinner.style.display = "none";
                this.say(e.message);
                return;
            }
            this.renderer.smoothing(config.smooth);
            if (config.controls) this.makePanel();
            if (problem) this.say(problem);
            this.listen();
            new ResizeObserver(() => this.resize()).observe(this.host);
            this.resize();
            this.play(this.host.dataset.movie || config.movie);
            requestAnimationFrame((t) => this.tick(t));
        }

        // ---- the movie

        play(name) {
            const v = this.video;
            if (!name) {
                this.buffering = false;
                this.say("No movie is named in config.xml");
                return;
            }
            this.movie = name;
            v.addEventListener("loadedmetadata", () => {
                const [, , sx, sy] = eyeOf(this.host.dataset.stereo);
                this.view.setCoverage(coverageOf(v.videoWidth * sx, v.videoHeight * sy));
                this.dirty = true;
            });
            v.addEventListener("waiting", () => { this.buffering = !v.paused; });
            v.addEventListener("playing", () => { this.buffering = false; });
            v.addEventListener("canplay", () => { if (v.paused) this.buffering = false; });
            v.addEventListener("error", () => {
                this.buffering = false;
                this.say("The movie could not be played: " + name);
            });
            if ("requestVideoFrameCallback" in v) {
                const next = () => v.requestVideoFrameCallback(() => { this.newFrame = true; next(); });
                next();
            }
            v.src = encodeURIComponent(name);
            v.volume = this.volume;
            this.sound();
            // Browsers that forbid sound before a gesture start the movie muted; one tap brings
            // the sound.
            v.play().catch(() => {
                if (v.error) return;
                v.muted = true;
                this.tap.style.display = "block";
                return v.play().catch(() => {});
            });
        }

        togglePause() {
            const v = this.video;
            if (v.paused) v.play().catch(() => {});
            else v.pause();
            this.buffering = false;
            this.showPanel();
        }

        // Volume, mute and the sound's direction: balance/100 · sin(yaw), through the audio
        // graph made at the first gesture (a graph made before it stays silent).
        sound() {
            const v = this.video;
            v.volume = clamp(this.volume, 0, 1);
            if (this.tap.style.display !== "block") v.muted = this.muted;
            if (this.panner) this.panner.pan.value = pan(this.view.yaw, this.config.balance);
            this.showPanel();
        }

        gesture() {
            if (this.tap.style.display === "block") {
                this.tap.style.display = "none";
                this.video.muted = this.muted;
                // The hidden button had the focus: the viewer takes it back, so that the keys
                // turn at once.
                this.host.focus({ preventScroll: true });
            }
            if (this.config.balance > 0 && !this.panner && (window.AudioContext || window.webkitAudioContext)) {
                try {
                    const ctx = new (window.AudioContext || window.webkitAudioContext)();
                    const source = ctx.createMediaElementSource(this.video);
                    this.panner = ctx.createStereoPanner();
                    source.connect(this.panner).connect(ctx.destination);
                    ctx.resume();
                } catch (e) {
                    this.panner = null;
                }
            }
            this.sound();
        }

        // ---- drawing

        resize() {
            const r = Math.min(window.devicePixelRatio || 1, 2);
            const w = Math.max(1, Math.round(this.host.clientWidth * r)), h = Math.max(1, Math.round(this.host.clientHeight * r));
            if (this.canvas.width !== w || this.canvas.height !== h) {
                this.canvas.width = w;
                this.canvas.height = h;
            }
            this.dirty = true;
        }

        tick(now) {
            const seconds = this.lastTick < 0 ? 0 : clamp((now - this.lastTick) / 1000, 0, 0.25);
            this.lastTick = now;
            const step = (seconds * this.view.fov) / 90;
            let dy = 0, dp = 0;
            if (this.keys.has("ArrowLeft")) dy -= KEY_SPEED * step;
            if (this.keys.has("ArrowRight")) dy += KEY_SPEED * step;
            if (this.keys.has("ArrowUp")) dp += KEY_SPEED * step;
            if (this.keys.has("ArrowDown")) dp -= KEY_SPEED * step;
            if (this.half && this.pointers.size === 1) {
                // Half Area: turn toward the pointer's side of the centre, faster further out.
                const b = this.host.getBoundingClientRect(), p = this.half;
                dy += HALF_AREA_SPEED * step * clamp((p.x - b.left - b.width / 2) / (b.width / 2), -1, 1);
                dp -= HALF_AREA_SPEED * step * clamp((p.y - b.top - b.height / 2) / (b.height / 2), -1, 1);
            }
            if ((dy || dp) && this.view.turn(dy, dp)) this.turned();

            // A new movie frame goes into the texture; the view is drawn when it or the frame changed.
            // A frame whose planes are still on their way keeps the next one waiting.
            const v = this.video;
            // A turn that reaches past the part of the frame in the textures brings that part in
            // first (not counted as a new frame); the view is drawn once it is there.
            const fresh = this.newFrame || (!("requestVideoFrameCallback" in v) && !v.paused);
            const covered = this.renderer.covers(this.view);
            if ((fresh || !this.renderer.frameW || !covered) && !this.uploading) {
                this.newFrame = false;
                const taken = (ok) => {
                    if (!ok) return;
                    this.dirty = true;
                    if (fresh) this.frames++;
                };
                const done = this.renderer.upload(v, this.view);
                if (done instanceof Promise) {
                    this.uploading = true;
                    done.then(taken, () => {}).finally(() => { this.uploading = false; });
                } else {
                    taken(done);
                }
            }
            if (this.dirty && (covered || this.renderer.covers(this.view))) {
                this.renderer.draw(this.view, this.config.stageColor);
                this.dirty = false;
            }
            this.spinner.style.display = this.buffering ? "block" : "none";
            requestAnimationFrame((t) => this.tick(t));
        }

        turned() {
            this.dirty = true;
            if (this.panner) this.sound();
        }

        zoomBy(d) {
            if (d && this.view.zoom(d)) this.turned();
        }

        // ---- input

        listen() {
            const h = this.host;
            h.addEventListener("pointerdown", (e) => {
                if (e.target !== this.canvas) return;
                h.focus({ preventScroll: true });
                this.gesture();
                try { h.setPointerCapture(e.pointerId); } catch (_) { /* a pointer the browser no longer tracks */ }
                this.pointers.set(e.pointerId, { x: e.clientX, y: e.clientY });
                this.grab(e);
            });
            h.addEventListener("pointermove", (e) => {
                if (!this.pointers.has(e.pointerId)) return;
                this.pointers.set(e.pointerId, { x: e.clientX, y: e.clientY });
                const pts = [...this.pointers.values()];
                if (pts.length >= 2) {
                    // Two fingers pinch to zoom.
                    const d = Math.hypot(pts[0].x - pts[1].x, pts[0].y - pts[1].y);
                    if (!this.pinch) this.pinch = { d, fov: this.view.fov };
                    else if (d > 0 && this.view.set(this.view.yaw, this.view.pitch, (this.pinch.fov * this.pinch.d) / d)) this.turned();
                    return;
                }
                if (this.config.panningMode === 1) { this.half = { x: e.clientX, y: e.clientY }; return; }
                // Classic: the picture follows the pointer.
                const perPixel = this.view.fov / Math.max(1, h.clientHeight);
                if (this.drag && this.view.set(this.drag.yaw - (e.clientX - this.drag.x) * perPixel,
                    this.drag.pitch + (e.clientY - this.drag.y) * perPixel, this.view.fov)) this.turned();
            });
            const up = (e) => {
                this.pointers.delete(e.pointerId);
                this.pinch = null;
                this.half = null;
                this.drag = null;
                // A finger left on the glass after a pinch drags on from where it is.
                const rest = [...this.pointers.entries()][0];
                if (rest) this.grab({ clientX: rest[1].x, clientY: rest[1].y });
            };
            h.addEventListener("pointerup", up);
            h.addEventListener("pointercancel", up);
            h.addEventListener("wheel", (e) => {
                e.preventDefault();
                this.zoomBy(e.deltaY > 0 ? ZOOM_STEP : e.deltaY < 0 ? -ZOOM_STEP : 0);
            }, { passive: false });
            h.addEventListener("keydown", (e) => {
                if (e.key.startsWith("Arrow")) { this.keys.add(e.key); e.preventDefault(); }
                else if (e.key === "+" || e.key === "=") this.zoomBy(-ZOOM_STEP);
                else if (e.key === "-" || e.key === "_") this.zoomBy(ZOOM_STEP);
                else if (e.key === " ") { this.togglePause(); e.preventDefault(); }
            });
            h.addEventListener("keyup", (e) => this.keys.delete(e.key));
            h.addEventListener("blur", () => this.keys.clear());
            this.tap.addEventListener("click", (e) => { e.stopPropagation(); this.gesture(); });
            document.addEventListener("fullscreenchange", () => this.resize());
        }

        grab(e) {
            this.drag = { x: e.clientX, y: e.clientY, yaw: this.view.yaw, pitch: this.view.pitch };
            if (this.config.panningMode === 1) this.half = { x: e.clientX, y: e.clientY };
        }

        toggleFullScreen() {
            const d = document, h = this.host;
            if (d.fullscreenElement || d.webkitFullscreenElement) (d.exitFullscreen || d.webkitExitFullscreen).call(d);
            else (h.requestFullscreen || h.webkitRequestFullscreen || (() => {})).call(h);
        }

        // The phone's orientation turns the view once the visitor allows it (some browsers ask
        // from a tap); dragging still adds to it.
        useSensor() {
            const D = window.DeviceOrientationEvent;
            const begin = () => {
                let base = null;
                window.addEventListener("deviceorientation", (e) => {
                    if (e.alpha === null) return;
                    const look = deviceLook(e.alpha, e.beta, e.gamma);
                    if (!base) base = { yaw: this.view.yaw - look.yaw, pitch: this.view.pitch - look.pitch, last: look };
                    const dy = wrap(look.yaw - base.last.yaw), dp = look.pitch - base.last.pitch;
                    base.last = look;
                    if (this.view.turn(dy, dp)) this.turned();
                });
            };
            if (D && typeof D.requestPermission === "function") D.requestPermission().then((s) => s === "granted" && begin(), () => {});
            else begin();
        }

        makePanel() {
            const panel = document.createElement("div");
            panel.className = "ov-panel";
            const button = (title, action) => {
                const b = document.createElement("button");
                b.type = "button";
                b.title = title;
                b.addEventListener("pointerdown", (e) => e.stopPropagation());
                b.addEventListener("click", (e) => { e.stopPropagation(); this.gesture(); action(); });
                panel.append(b);
                return b;
            };
            this.playButton = button("Play / pause", () => this.togglePause());
            button("Zoom out", () => this.zoomBy(ZOOM_STEP)).innerHTML = svg("zoomOut");
            button("Zoom in", () => this.zoomBy(-ZOOM_STEP)).innerHTML = svg("zoomIn");
            this.muteButton = button("Sound on / off", () => { this.muted = !this.muted; this.sound(); });
            const bar = document.createElement("div");
            bar.className = "ov-bar";
            // A slider to the browser: a tap near it is its own, not taken by the nearest button.
            bar.setAttribute("role", "slider");
            bar.setAttribute("aria-label", "Volume");
            bar.addEventListener("click", (e) => e.stopPropagation());
            const track = document.createElement("div");
            track.className = "ov-track";
            this.level = document.createElement("div");
            this.level.className = "ov-level";
            track.append(this.level);
            bar.append(track);
            this.bar = bar;
            // The level follows the pointer along the track; the bar's reach beyond the track's
            // ends gives the ends.
            const pick = (e) => {
                const b = track.getBoundingClientRect();
                this.volume = clamp((e.clientX - b.left) / b.width, 0, 1);
                this.muted = false;
                this.sound();
            };
            bar.addEventListener("pointerdown", (e) => {
                e.stopPropagation();
                this.gesture();
                try { bar.setPointerCapture(e.pointerId); } catch (_) { /* see above */ }
                pick(e);
                const move = (m) => pick(m);
                bar.addEventListener("pointermove", move);
                bar.addEventListener("pointerup", () => bar.removeEventListener("pointermove", move), { once: true });
            });
            panel.append(bar);
            if (document.fullscreenEnabled || document.webkitFullscreenEnabled)
                button("Full screen", () => this.toggleFullScreen()).innerHTML = svg("full");
            if (window.DeviceOrientationEvent && window.matchMedia && matchMedia("(pointer: coarse)").matches) {
                const s = button("Turn with the phone", () => {
                    s.remove();
                    this.host.focus({ preventScroll: true });
                    this.useSensor();
                });
                s.innerHTML = svg("sensor");
            }
            for (const e of ["play", "pause", "volumechange"]) this.video.addEventListener(e, () => this.showPanel());
            this.host.append(panel);
            this.showPanel();
        }

        showPanel() {
            if (!this.playButton) return;
            this.playButton.innerHTML = svg(this.video.paused ? "play" : "pause");
            const muted = this.muted || this.video.muted;
            this.muteButton.innerHTML = svg(muted ? "muted" : "sound");
            this.level.style.width = `${100 * clamp(this.volume, 0, 1)}%`;
            this.bar.setAttribute("aria-valuenow", String(Math.round(100 * clamp(this.volume, 0, 1))));
            this.level.style.opacity = muted ? 0.35 : 0.9;
        }
    }

    // Where the back of the phone points, as yaw (growing to the right, like a compass) and
    // pitch (growing upward), from the sensor's angles; the screen's own turn does not change it.
    function deviceLook(alpha, beta, gamma) {
        const r = Math.PI / 180;
        const a = alpha * r, b = beta * r, g = gamma * r;
        const ca = Math.cos(a), sa = Math.sin(a), cb = Math.cos(b), sb = Math.sin(b), cg = Math.cos(g), sg = Math.sin(g);
        // Device frame to earth frame (z up), rotation Z(alpha)·X(beta)·Y(gamma).
        const m = [
            [ca * cg - sa * sb * sg, -sa * cb, ca * sg + sa * sb * cg],
            [sa * cg + ca * sb * sg, ca * cb, sa * sg - ca * sb * cg],
            [-cb * sg, sb, cb * cg],
        ];
        // The camera looks out of the back (-z of the device); its up is the screen's up.
        const back = [-m[0][2], -m[1][2], -m[2][2]];
        const pitch = Math.asin(clamp(back[2], -1, 1)) / r;
        const yaw = Math.atan2(back[0], back[1]) / r;
        return { yaw, pitch };
    }

    function startAll() {
        if (!document.getElementById("ov-style")) {
            const s = document.createElement("style");
            s.id = "ov-style";
            s.textContent = STYLE;
            document.head.append(s);
        }
        for (const host of document.querySelectorAll("[data-orbview]")) {
            if (!host.orbview) host.orbview = new Viewer(host);
        }
    }

    window.OrbView = { parseConfig, View, coverageOf, eyeOf, pan, wrap, deviceLook, startAll };
    if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", startAll);
    else startAll();
})();
