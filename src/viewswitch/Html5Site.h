// Writing the HTML5 page, its viewer, the browser-ready movie and the selector page into a
// published folder. The Flash page, orbview.swf, config.xml and the published movie stay as
// they are.
#pragma once

#include "Html5Staging.h"
#include "SiteSurvey.h"

#include <QString>

namespace veltrona::html5 {

// What viewswitch says when the progress function cancelled.
inline constexpr const char* CancelledText = "Cancelled: nothing was written.";

// Makes the movie (copied, repackaged or converted, as the survey chose), orbview.js and the two
// pages, staged in the folder and put in place together only when all are whole, as a publish
// does: a link at a name is replaced, never written through. A failure says what went wrong in
// plain words; on failure or cancel the folder is as it was.
Done MakeHtml5Site(const Survey& survey, const Html5Progress& progress);

// What went wrong, for the window and the command line: CancelledText for a cancel.
QString Html5SiteProblem(const Failure& failure);

} // namespace veltrona::html5
