// Choosing the movie: the open dialog, the path label, the folder remembered, the preview.
#pragma once

namespace veltrona {

class MainWindow;

void LoadMovie(MainWindow& window);

} // namespace veltrona
