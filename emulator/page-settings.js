// The published page's settings for the Flash emulator, read before the emulator starts.
// The movie starts by itself: where the browser allows no sound before a click, it plays muted
// with the emulator's "Click to unmute" over the stage instead of waiting behind a play button.
// The emulator's own pop-ups never cover the viewer, which says itself what went wrong with a
// movie: a file the emulator cannot read is not played in a window of its own (nor fetched again
// for it), and there is no notice about the visitor's graphics hardware. On a screen narrower
// than the viewer (a phone), the viewer shrinks to the screen's width and keeps its shape, and two
// fingers spread or pinched on it zoom, as the wheel does (the emulator alone would take them
// for one finger jumping about, which turns the view).
window.RufflePlayer = window.RufflePlayer || {};
window.RufflePlayer.config = Object.assign(
    { autoplay: "on", unmuteOverlay: "visible", warnOnUnsupportedContent: false },
    window.RufflePlayer.config
);
(function () {
    var hidden = "#video-modal, #hardware-acceleration-modal { display: none !important; }";
    function quieten(player) {
        var root = player.shadowRoot;
        if (!root || root.querySelector("style[data-page-settings]")) return;
        var style = document.createElement("style");
        style.setAttribute("data-page-settings", "");
        style.textContent = hidden;
        root.appendChild(style);
        var holder = root.getElementById("video-holder");
        if (!holder) return;
        new MutationObserver(function () {
            holder.querySelectorAll("video").forEach(function (video) {
                video.pause();
                video.removeAttribute("src");
                video.load();
                video.remove();
            });
        }).observe(holder, { childList: true });
    }
    function fit(player) {
        var w = parseFloat(player.getAttribute("width")), h = parseFloat(player.getAttribute("height"));
        if (!(w > 0 && h > 0) || player.style.aspectRatio) return;
        player.style.maxWidth = "100%";
        player.style.height = "auto";
        player.style.aspectRatio = w + " / " + h;
        // The frame drawn round the viewer has the viewer's size in pixels: it shrinks alike.
        for (var box = player.parentElement; box && box !== document.body; box = box.parentElement) {
            if (/px/.test(box.style.width)) {
                box.style.maxWidth = "100%";
                box.style.boxSizing = "border-box";
                box.style.height = "auto";
            }
        }
    }
    // How far (CSS pixels) two fingers move apart or together for one step of the wheel.
    var pinchStep = 24;
    function pinchToZoom(player) {
        if (player.dataset.pinch) return;
        player.dataset.pinch = "1";
        var touches = {}, spread = 0, pinching = false;
        function points() {
            return Object.keys(touches).map(function (id) { return touches[id]; });
        }
        function distance() {
            var p = points();
            return p.length < 2 ? 0 : Math.hypot(p[0].x - p[1].x, p[0].y - p[1].y);
        }
        function canvas() {
            return player.shadowRoot && player.shadowRoot.querySelector("canvas");
        }
        function send(type, init) {
            var target = canvas();
            if (target) target.dispatchEvent(type === "wheel" ? new WheelEvent(type, init) : new PointerEvent(type, init));
        }
        function down(e) {
            if (!e.isTrusted || e.pointerType !== "touch") return;
            touches[e.pointerId] = { x: e.clientX, y: e.clientY };
            if (points().length < 2) return;
            e.stopImmediatePropagation();
            if (!pinching) {
                // The first finger lets go of the view before the two start to zoom.
                var first = Object.keys(touches)[0], p = touches[first];
                send("pointerup", { pointerId: +first, pointerType: "touch", isPrimary: true, bubbles: true,
                                    clientX: p.x, clientY: p.y });
                pinching = true;
            }
            spread = distance();
        }
        function move(e) {
            if (!e.isTrusted || e.pointerType !== "touch" || !(e.pointerId in touches)) return;
            touches[e.pointerId] = { x: e.clientX, y: e.clientY };
            if (!pinching) return;
            e.stopImmediatePropagation();
            e.preventDefault();
            var d = distance(), p = points();
            while (Math.abs(d - spread) >= pinchStep) {
                var out = d > spread;
                spread += out ? pinchStep : -pinchStep;
                send("wheel", { deltaY: out ? -100 : 100, deltaMode: 0, bubbles: true, cancelable: true,
                                clientX: (p[0].x + p[1].x) / 2, clientY: (p[0].y + p[1].y) / 2 });
            }
        }
        function up(e) {
            if (!e.isTrusted || e.pointerType !== "touch" || !(e.pointerId in touches)) return;
            delete touches[e.pointerId];
            if (!pinching) return;
            e.stopImmediatePropagation();
            if (points().length === 0) pinching = false;
        }
        player.addEventListener("pointerdown", down, true);
        player.addEventListener("pointermove", move, true);
        player.addEventListener("pointerup", up, true);
        player.addEventListener("pointercancel", up, true);
    }
    new MutationObserver(function () {
        document.querySelectorAll("ruffle-object, ruffle-embed, ruffle-player").forEach(function (player) {
            quieten(player);
            fit(player);
            pinchToZoom(player);
        });
    }).observe(document.documentElement, { childList: true, subtree: true });
})();

// The emulator's WebAssembly (about 14 MB) also lies beside it packed with gzip (about 5 MB):
// fetched so and unpacked in the browser, it arrives in a third of the time from any web server,
// with nothing to set up there. Where the packed file is missing or cannot be read, the emulator
// fetches the plain one as it would by itself; where the server already unpacks it on the way
// (Content-Encoding), its body is taken as it comes.
(function () {
    if (!window.fetch || !window.DecompressionStream || !document.currentScript) return;
    var here = document.currentScript.src.replace(/[^/]*$/, "");
    var fetchPlain = window.fetch;
    window.fetch = function (input, init) {
        var address = typeof input === "string" || input instanceof URL ? String(input) : input.url;
        var absolute = new URL(address, document.baseURI).href;
        if (absolute.indexOf(here) !== 0 || !/\.wasm$/.test(absolute)) return fetchPlain.apply(this, arguments);
        var plain = function () {
            return fetchPlain.call(window, input, init);
        };
        return fetchPlain.call(window, absolute + ".gz").then(function (packed) {
            if (!packed.ok || !packed.body) return plain();
            var unpacked = /gzip/i.test(packed.headers.get("Content-Encoding") || "")
                ? packed.body
                : packed.body.pipeThrough(new DecompressionStream("gzip"));
            return new Response(unpacked, { status: 200, headers: { "Content-Type": "application/wasm" } });
        }, plain);
    };
})();

// True colours for H.264 movies. The emulator has the browser decode H.264 (WebCodecs), copies
// each frame's YUV planes out and turns them into RGB itself, always with the BT.601 matrix of
// the standard-definition movies Flash made, whatever matrix the movie names. A BT.709 movie
// (every HD camera's) then shows red as (233,0,2) where the browser's own <video> shows
// (255,0,0). Here each frame the emulator copies out is re-expressed, as it is copied, in the
// YUV that the BT.601 matrix (video range) turns into the colours the movie means. That is exact,
// at three table look-ups per 2x2 block and an addition per pixel (bench/emulator-colours: 6 to
// 8 ms for a 1920x960 frame): the colour-difference planes of two matrices differ by a 2x2 mix of
// themselves alone, and the luma by an offset from the colour differences, which the emulator
// shares among the four pixels of each 2x2 block as the frame does. (Correcting the
// RGB afterwards cannot be exact: the BT.601 conversion has already clipped saturated colours.)
// The matrix and range are the movie's own, from its sequence parameter set: the browser's
// decoder reports BT.709 for a movie that names none. Such a movie is shown as browsers show it
// in <video>: BT.709 from 720 rows up, BT.601 below. Sorenson Spark and VP6 movies, which the
// emulator decodes itself, are untouched.
(function () {
    var NativeDecoder = window.VideoDecoder;
    if (typeof NativeDecoder !== "function" || !window.VideoFrame) return;
    // Luma weights (red, blue) by the matrix numbers of H.264: BT.709, BT.601 (twice), BT.2020.
    var weights = { 1: [0.2126, 0.0722], 5: [0.299, 0.114], 6: [0.299, 0.114], 9: [0.2627, 0.0593] };
    var unnamed = 2;

    // The matrix number and full-range flag of the first sequence parameter set of an H.264
    // decoder configuration (avcC); the matrix is `unnamed` where the set names none, and the
    // answer null where the configuration cannot be read.
    function streamColours(description) {
        try {
            var c = ArrayBuffer.isView(description)
                ? new Uint8Array(description.buffer, description.byteOffset, description.byteLength)
                : new Uint8Array(description);
            if (c.length < 8 || c[0] !== 1 || (c[5] & 31) === 0) return null;
            var length = (c[6] << 8) | c[7];
            if (length < 4 || c.length < 8 + length) return null;
            var bytes = [];
            for (var i = 9, zeros = 0; i < 8 + length; i++) {
                if (zeros >= 2 && c[i] === 3) { zeros = 0; continue; }
                zeros = c[i] === 0 ? zeros + 1 : 0;
                bytes.push(c[i]);
            }
            var at = 0;
            var bit = function () {
                if (at >= bytes.length * 8) throw new RangeError("short");
                var b = (bytes[at >> 3] >> (7 - (at & 7))) & 1;
                at++;
                return b;
            };
            var bits = function (n) {
                for (var v = 0; n > 0; n--) v = v * 2 + bit();
                return v;
            };
            var ue = function () {
                var z = 0;
                while (!bit()) if (++z > 31) throw new RangeError("long");
                return Math.pow(2, z) - 1 + bits(z);
            };
            var profile = bits(8);
            bits(16);
            ue();
            if ([100, 110, 122, 244, 44, 83, 86, 118, 128, 138, 139, 134, 135].indexOf(profile) >= 0) {
                var chroma = ue();
                if (chroma === 3) bit();
                ue();
                ue();
                bit();
                if (bit())
                    for (var list = 0; list < (chroma !== 3 ? 8 : 12); list++)
                        if (bit())
                            for (var j = 0, last = 8, next = 8; j < (list < 6 ? 16 : 64); j++) {
                                if (next !== 0) {
                                    var delta = ue();
                                    next = (last + (delta & 1 ? (delta + 1) / 2 : -delta / 2) + 256) % 256;
                                }
                                last = next === 0 ? last : next;
                            }
            }
            ue();
            var pocType = ue();
            if (pocType === 0) ue();
            else if (pocType === 1) {
                bit();
                ue();
                ue();
                for (var cycle = ue(); cycle > 0; cycle--) ue();
            }
            ue();
            bit();
            ue();
            ue();
            if (!bit()) bit();
            bit();
            if (bit()) for (var crop = 0; crop < 4; crop++) ue();
            var named = { matrix: unnamed, full: false };
            if (!bit()) return named; // no usability information
            if (bit() && bits(8) === 255) bits(32); // aspect ratio
            if (bit()) bit(); // overscan
            if (bit()) {
                bits(3);
                named.full = !!bit();
                if (bit()) {
                    bits(16);
                    named.matrix = bits(8);
                }
            }
            return named;
        } catch (e) {
            return null;
        }
    }

    function yuvToRgb(kr, kb, full) {
        var kg = 1 - kr - kb, sy = full ? 1 : 255 / 219, sc = full ? 1 : 255 / 224;
        return [[sy, 0, 2 * (1 - kr) * sc],
                [sy, (-2 * kb * (1 - kb) / kg) * sc, (-2 * kr * (1 - kr) / kg) * sc],
                [sy, 2 * (1 - kb) * sc, 0]];
    }
    function rgbToYuv601() { // the inverse of the emulator's conversion
        var kr = 0.299, kb = 0.114, kg = 1 - kr - kb, sy = 219 / 255, sc = 224 / 255;
        return [[kr * sy, kg * sy, kb * sy],
                [-kr / (2 * (1 - kb)) * sc, -kg / (2 * (1 - kb)) * sc, 0.5 * sc],
                [0.5 * sc, -kg / (2 * (1 - kr)) * sc, -kb / (2 * (1 - kr)) * sc]];
    }
    // What a frame of the stream is mended from: null for BT.601 in video range, which the
    // emulator already shows right, and for what cannot be mended (an unknown configuration, a
    // matrix other than those of `weights`).
    function sourceOf(frame, stream) {
        if (!stream) return null;
        var matrix = stream.matrix === unnamed ? (frame.visibleRect.height >= 720 ? 1 : 6) : stream.matrix;
        var w = weights[matrix];
        if (!w || (w[0] === 0.299 && !stream.full)) return null;
        return { key: matrix + (stream.full ? " full" : ""), kr: w[0], kb: w[1], full: stream.full };
    }
    // Look-up tables for one source, by the colour-difference pair (Cb * 256 + Cr) of a 2x2 block:
    // its new pair, and what its luma gains (in video range, where the luma keeps its scale) or,
    // in 1/1024ths, the luma's new value by the old one and the pair's part of it (full range).
    var tables = {};
    function tablesOf(source) {
        if (tables[source.key]) return tables[source.key];
        var d = yuvToRgb(source.kr, source.kb, source.full), e = rgbToYuv601(), m = [];
        for (var i = 0; i < 3; i++) {
            m.push([0, 0, 0]);
            for (var j = 0; j < 3; j++) for (var k = 0; k < 3; k++) m[i][j] += e[i][k] * d[k][j];
        }
        var t = { cb: new Uint8ClampedArray(65536), cr: new Uint8ClampedArray(65536), lift: new Int32Array(65536),
                  luma: new Int32Array(256) };
        for (var cb = 0; cb < 256; cb++)
            for (var cr = 0; cr < 256; cr++) {
                var pair = cb * 256 + cr, b = cb - 128, r = cr - 128, lift = m[0][1] * b + m[0][2] * r;
                t.cb[pair] = Math.round(128 + m[1][1] * b + m[1][2] * r);
                t.cr[pair] = Math.round(128 + m[2][1] * b + m[2][2] * r);
                t.lift[pair] = source.full ? Math.round(1024 * lift) : Math.round(lift);
            }
        for (var v = 0; v < 256; v++) t.luma[v] = Math.round(1024 * (16 + m[0][0] * v) + 512);
        return (tables[source.key] = t);
    }
    var lifts = new Int32Array(0);
    // Re-expresses the planes the emulator copied, laid out as it asks for them (no options:
    // each plane packed, rows of the visible width), for the BT.601 conversion: first each
    // colour-difference pair, keeping what the luma of its 2x2 block gains, then the luma.
    // Values beyond 0..255 are clamped as they are stored.
    function mend(frame, data, source) {
        var nv12 = frame.format === "NV12";
        if (!nv12 && frame.format !== "I420") return;
        var w = frame.visibleRect.width, h = frame.visibleRect.height;
        var cw = (w + 1) >> 1, ch = (h + 1) >> 1, luma = w * h, pairs = cw * ch;
        if (!(data instanceof Uint8Array) || data.length < luma + 2 * pairs) return;
        var t = tablesOf(source), out = new Uint8ClampedArray(data.buffer, data.byteOffset, data.length);
        var newCb = t.cb, newCr = t.cr, lift = t.lift;
        if (lifts.length < pairs) lifts = new Int32Array(pairs);
        var u = luma, v = luma + pairs, step = 1;
        if (nv12) { v = luma + 1; step = 2; }
        for (var i = 0, at = 0; i < pairs; i++, at += step) {
            var pair = (data[u + at] << 8) | data[v + at];
            lifts[i] = lift[pair];
            out[u + at] = newCb[pair];
            out[v + at] = newCr[pair];
        }
        var x, p, c;
        for (var y = 0; y < h; y++) {
            p = y * w;
            c = (y >> 1) * cw;
            if (source.full) {
                for (x = 0; x < w; x++, p++) out[p] = (t.luma[data[p]] + lifts[c + (x >> 1)]) >> 10;
                continue;
            }
            for (x = 0; x + 1 < w; x += 2, p += 2, c++) {
                out[p] = data[p] + lifts[c];
                out[p + 1] = data[p + 1] + lifts[c];
            }
            if (x < w) out[p] = data[p] + lifts[c];
        }
    }
    window.VideoDecoder = function (init) {
        var stream = null, output = init.output;
        var decoder = new NativeDecoder({ error: init.error, output: function (frame) {
            var source = sourceOf(frame, stream);
            if (source)
                frame.copyTo = function (destination, options) {
                    var copied = VideoFrame.prototype.copyTo.call(this, destination, options);
                    if (options === undefined && ArrayBuffer.isView(destination)) mend(this, destination, source);
                    return copied;
                };
            output(frame);
        } });
        var configure = decoder.configure;
        decoder.configure = function (config) {
            stream = config && config.description && /^avc[13]\./.test(config.codec) ? streamColours(config.description) : null;
            return configure.call(this, config);
        };
        return decoder;
    };
    window.VideoDecoder.prototype = NativeDecoder.prototype;
    window.VideoDecoder.isConfigSupported = NativeDecoder.isConfigSupported.bind(NativeDecoder);
})();
