#include "IconTheme.h"

#include <QIcon>
#include <QStringList>
#include <future>
#include <optional>

namespace veltrona {

namespace {

std::optional<std::future<void>>& Reading() {
    static std::optional<std::future<void>> reading;
    return reading;
}

} // namespace

void StartReadingIconTheme() {
    if (Reading())
        return;
    // The theme's name comes from the desktop settings: settled here, on the GUI thread, so that
    // the other thread only reads it.
    if (QIcon::themeName().isEmpty())
        return;
    Reading() = std::async(std::launch::async, [] {
        // Names the style asks the theme for; any one of them reads the theme and those it
        // inherits. The icons themselves are made later, on the GUI thread.
        for (const char* name : {"media-playback-start", "audio-volume-medium"})
            QIcon::fromTheme(QString::fromLatin1(name));
    });
}

void WaitForIconTheme() {
    if (Reading() && Reading()->valid())
        Reading()->get();
}

} // namespace veltrona
