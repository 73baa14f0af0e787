#include "PathLabel.h"

#include <QFontMetrics>

namespace veltrona {

PathLabel::PathLabel(QWidget* parent) : QLabel(parent) {}

void PathLabel::setPath(const QString& path) {
    m_path = path;
    refresh();
}

void PathLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    refresh();
}

void PathLabel::refresh() {
    setText(ElidePath(m_path, fontMetrics(), contentsRect().width() - 2 * margin() - 4));
}

QString PathLabel::ElidePath(const QString& path, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString ellipsis = QStringLiteral("...");
    const QString name = slash >= 0 ? path.mid(slash) : path; // keeps its leading "/"
    QString folder = slash >= 0 ? path.left(slash) : QString();
    // Shorten the folder part from its end until the whole fits; the file name is kept.
    while (!folder.isEmpty() && metrics.horizontalAdvance(folder + ellipsis + name) > width)
        folder.chop(1);
    const QString shown = folder + ellipsis + name;
    if (metrics.horizontalAdvance(shown) <= width)
        return shown;
    // Not even the file name fits: keep as much of its end as the label can show.
    return metrics.elidedText(ellipsis + name, Qt::ElideLeft, width);
}

} // namespace veltrona
