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
