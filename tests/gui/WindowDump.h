// One text line per control of a window, for golden files (tests/data/windows/*.txt): the
// control's ID, class, geometry, caption, colours, font and flags, in creation order.
#pragma once

#include <QString>

class QWidget;

namespace veltrona::test {

// The controls are the widgets under parent whose object name is a number.
QString DumpControls(const QWidget* parent);

// Compares the dump with the golden file tests/data/windows/<name>.txt. With
// VELTRONA_WRITE_GOLDEN=1 in the environment the file is written instead. Returns an empty text
// when they match, otherwise the first line that differs.
QString CompareWithGolden(const QString& dump, const QString& name);

} // namespace veltrona::test
