// The colours of the program's windows, each named once: the main window's controls and the
// short help window, which shows the same captions, take them from here.
#pragma once

#include <QColor>

namespace veltrona::palette {

inline const QColor Black(0, 0, 0);
inline const QColor White(255, 255, 255);
inline const QColor Blue(0, 0, 255);
inline const QColor LightGrey(192, 192, 192);      // check boxes and lists; help explanations
inline const QColor CaptionGrey(85, 85, 85);       // the caption column on the left
inline const QColor MidGrey(128, 128, 128);        // "Reserved"; the help's list of output files
inline const QColor FrameBlue(61, 124, 239);       // the compile mode frames
inline const QColor PathGrey(199, 199, 199);       // the movie path
inline const QColor WindowGrey(135, 135, 135);     // the main window's client area
inline const QColor HelpWindowGrey(167, 167, 167); // the short help window

} // namespace veltrona::palette
