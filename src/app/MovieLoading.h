// Choosing the movie: the open dialog, the path label, the folder remembered, the preview.
#pragma once

class QString;

namespace veltrona {

class MainWindow;

// "Load FLV/F4V": asks for the movie with the open dialog.
void LoadMovie(MainWindow& window);

// The movie named on the command line, loaded at start-up as if chosen with "Load FLV/F4V"; a
// relative name is taken from the current folder. A name that is no file changes nothing but the
// preview, which says that the movie cannot be played.
void LoadMovieAtStart(MainWindow& window, const QString& path);

} // namespace veltrona
