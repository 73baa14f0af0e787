// The HTML5 files of a published folder staged into a write of that folder: the movie the HTML5
// page plays (copied, repackaged or converted), orbview.js, the HTML5 page and the selector page.
// viewswitch puts them in place by themselves; a publish with the HTML5 option puts them in
// place together with the Flash files.
#pragma once

#include "SiteSurvey.h"
#include "media/MovieConversion.h"
#include "platform/StagedFolder.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace veltrona::html5 {

// Told how far the movie's part of the work is, 0..1; returns false to cancel.
using Html5Progress = std::function<bool(double)>;

// Repackages or converts a movie as media::ConvertMovie does: viewswitch calls GStreamer itself,
// the publishing programs go through their media module.
using MovieConverter =
    std::function<Done(const media::ConversionRequest&, const media::ConversionProgress&,
                       const media::PictureChange&)>;

// Stages every HTML5 file of the survey into folder; putting them in place (commit) is the
// caller's. A failure says what went wrong in plain words, naming its files; a cancel of the
// progress function is a Cancelled failure. Either way nothing staged here reaches the folder.
Done StageHtml5Site(platform::StagedFolder& folder, const Survey& survey,
                    const Html5Progress& progress, const MovieConverter& convert);

// A failure whose reason is the whole message, which names its files itself.
Failure MessageFailure(const QString& message);
// "FILE could not be written: REASON", for a failure in writing the staged folder.
QString NotWrittenText(const Failure& failure);

// The viewer script as the program carries it; empty when the program was built without it.
QByteArray ViewerScript();

} // namespace veltrona::html5
