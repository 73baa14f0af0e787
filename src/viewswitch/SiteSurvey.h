// What viewswitch finds in a published folder before it writes anything: the Flash page,
// config.xml, the movie with its codec and size, and the files it will write.
#pragma once

#include "ConfigValues.h"
#include "FlashPage.h"
#include "MovieForm.h"
#include "MovieHead.h"
#include "outcome/Outcome.h"

#include <QString>
#include <optional>

namespace veltrona::html5 {

struct Survey {
    QString pageFile; // the Flash page, absolute
    QString folder;   // its folder
    FlashPage flash;
    ConfigValues config;
    QString movieFile; // the movie config.xml names, beside the page
    qint64 movieBytes = 0;
    MovieHead movie;
    MovieForm form = MovieForm::Unusable;
    QString mp4Name;              // the movie the HTML5 page plays
    bool mp4IsFlashMovie = false; // the publish's own copy of the movie is that MP4
    QString html5Page;            // file names in the folder
    QString selectorPage;
};

// The survey, or the reason in plain words it cannot go on.
using SurveyResult = Outcome<Survey>;

// Reads the page, config.xml beside it and the head of the movie. Every reason it cannot go on
// is a failure: no such page, a page the publisher did not write, no config.xml, no movie
// named, the movie missing or without pictures.
SurveyResult SurveySite(const QString& pageFile);

// The survey of a publish that makes the HTML5 page with its other files, before any of them is
// in place: from the texts of the page (named pageName in folder) and config.xml it is about to
// write, and the movie it publishes (read where it lies now). When the Flash page plays the movie
// copied as it is under an MP4 name, the HTML5 page plays that same copy.
SurveyResult SurveyForPublish(const QString& folder, const QString& pageName,
                              std::string_view pageText, std::string_view configText,
                              const QString& movieFile);

// The movie's head read from the file (its first megabyte, and for MP4 / F4V the index box
// wherever it lies); an unknown container when the file cannot be read.
MovieHead ReadMovieHead(const QString& movieFile);

// What was found and what will be written, a few lines for the window and the command line.
QString DescribeSurvey(const Survey& survey);

} // namespace veltrona::html5
