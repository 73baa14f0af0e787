// The desktop's icon theme, read on a second core at start-up. The first look-up of a theme icon
// (the preview's play, volume and facts buttons show the style's icons, which come from the theme)
// reads the theme's index files, which costs more than most of the main window; the program reads
// them while it builds the menus instead.
#pragma once

namespace veltrona {

// Starts reading the icon theme on another thread (once; the application object exists). Until
// WaitForIconTheme returns, the GUI thread looks up no icon.
void StartReadingIconTheme();

// Waits until the theme has been read (at once when it was never started, or is done).
void WaitForIconTheme();

} // namespace veltrona
