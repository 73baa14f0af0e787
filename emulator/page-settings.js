// The published page's settings for the Flash emulator, read before the emulator starts.
// The movie starts by itself: where the browser allows no sound before a click, it plays muted
// with the emulator's "Click to unmute" over the stage instead of waiting behind a play button.
// The emulator's own pop-ups never cover the viewer, which says itself what went wrong with a
// movie: a file the emulator cannot read is not played in a window of its own (nor fetched again
// for it), and there is no notice about the visitor's graphics hardware.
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
    new MutationObserver(function () {
        document.querySelectorAll("ruffle-object, ruffle-embed, ruffle-player").forEach(quieten);
    }).observe(document.documentElement, { childList: true, subtree: true });
})();
