// The movie path label: shows the whole path, or, when it is too long for the label, the path
// with its middle replaced by an ellipsis so that the file name stays visible.
#pragma once

#include <QLabel>

namespace veltrona {

class PathLabel : public QLabel {
    Q_OBJECT
public:
    explicit PathLabel(QWidget* parent);

    void setPath(const QString& path);
    QString path() const { return m_path; }

    // The text shown for a path in a given width.
    static QString ElidePath(const QString& path, const QFontMetrics& metrics, int width);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    QString m_path;
};

} // namespace veltrona
