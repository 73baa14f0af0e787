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
    QString mp4Name;   // the movie the HTML5 page plays
    QString html5Page; // file names in the folder
    QString selectorPage;
};

// The survey, or the reason in plain words it cannot go on.
using SurveyResult = Outcome<Survey>;

// Reads the page, config.xml beside it and the head of the movie. Every reason it cannot go on
// is a failure: no such page, a page the publisher did not write, no config.xml, no movie
// named, the movie missing or without pictures.
SurveyResult SurveySite(const QString& pageFile);

// The movie's head read from the file (its first megabyte, and for MP4 / F4V the index box
// wherever it lies); an unknown container when the file cannot be read.
MovieHead ReadMovieHead(const QString& movieFile);

// What was found and what will be written, a few lines for the window and the command line.
QString DescribeSurvey(const Survey& survey);

} // namespace veltrona::html5
