/*
 * Builds a text fingerprint of a window for golden-file tests. DumpControls walks the parent's
 * direct children, keeps those whose object name parses as an integer, and turns each into one
 * line through Line. Line reads the live widget's class, geometry, caption, palette colours, font
 * and type-specific flags. CompareWithGolden then checks that dump against a stored file line by
 * line, or writes the file instead when VELTRONA_WRITE_GOLDEN is 1. Nothing is kept between calls:
 * every dump is built again from the widgets as they are at that moment.
 */
#include "WindowDump.h"

#include "app/OptionList.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>
#include <QWidget>

namespace veltrona::test {

namespace {

// HexRgb gives the "#rrggbb" form, so alpha is left out and two colours that differ only in
// transparency print the same.
QString Colour(const QColor& c) {
    return c.name(QColor::HexRgb);
}

// Line breaks and quotes shown, so that each control stays on one line.
QString Quoted(QString text) {
    // The backslash is escaped first. Escaping it later would double the backslashes that the
    // quote and line-break escapes have just added, so a caption holding a real backslash could
    // not be told apart from an escaped newline.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"))
        .replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Each line has space-separated fields in a fixed order: name, class, "x,y wxh", quoted caption,
// fill or window colour, text colour, font, then any flags. A change to this order changes every
// golden file.
QString Line(const QWidget* w) {
    QStringList parts;
    QString kind = QString::fromLatin1(w->metaObject()->className());
    // Only the namespace prefix is removed, so project classes print as "OptionList" while Qt
    // classes keep their own names, e.g. "QPushButton".
    kind.remove(QStringLiteral("veltrona::"));
    parts << w->objectName() << kind;

    const QRect g = w->geometry();
    QString caption;
    QStringList flags;
    // For a combo box that is not an OptionList, the height printed is its geometry height, the
    // same as for any other widget.
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        // A list is as high as it is when open.
        parts << QStringLiteral("%1,%2 %3x%4")
                     .arg(g.x())
                     .arg(g.y())
                     .arg(g.width())
                     .arg(qobject_cast<const OptionList*>(w)
                              ? qobject_cast<const OptionList*>(w)->openHeight()
                              : g.height());
        // The item count goes into the flags, so adding or removing a choice shows up in the
        // golden file even when the geometry stays the same.
        flags << QStringLiteral("items=%1").arg(combo->count());
    } else {
        parts << QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        caption = b->text();
        if (b->isCheckable())
            flags << QStringLiteral("checkable");
    } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
        caption = box->title();
    } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        caption = edit->text();
        // Only the presence of a validator is recorded, as the flag "digits". Its kind and range
        // are not checked.
        if (edit->validator())
            flags << QStringLiteral("digits");
    } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
        caption = label->text();
        if (label->wordWrap())
            flags << QStringLiteral("wrap");
        // The alignment flags are printed in hex; for example, AlignLeft|AlignVCenter prints as
        // "align=81".
        flags << QStringLiteral("align=%1").arg(int(label->alignment()), 0, 16);
    }
    // A frame with shape NoFrame (0) adds no edge flag. Otherwise shape and shadow are OR-ed into
    // one hex number, since their bit ranges do not overlap.
    if (const auto* frame = qobject_cast<const QFrame*>(w); frame && frame->frameShape())
        flags << QStringLiteral("edge=%1").arg(frame->frameShape() | frame->frameShadow(), 0, 16);
    parts << Quoted(caption);

    const QPalette& p = w->palette();
    // The prefix tells whether the widget paints its own background ("fill=") or only carries the
    // window colour in its palette ("window=").
    parts << (w->autoFillBackground()
                  ? QStringLiteral("fill=") + Colour(p.color(QPalette::Window))
                  : QStringLiteral("window=") + Colour(p.color(QPalette::Window)));
    parts << QStringLiteral("text=") + Colour(p.color(QPalette::WindowText));
    const QFont& f = w->font();
    // A font sized in points has pixelSize -1, and that is printed as -1. Bold and italic add
    // "/bold" and "/italic", so "Sans/12/bold" is a 12-pixel bold font.
    parts << QStringLiteral("font=%1/%2%3%4")
                 .arg(f.family())
                 .arg(f.pixelSize() > 0 ? f.pixelSize() : -1)
                 .arg(f.bold() ? QStringLiteral("/bold") : QString())
                 .arg(f.italic() ? QStringLiteral("/italic") : QString());
    parts << flags;
    return parts.join(QLatin1Char(' '));
}

} // namespace

QString DumpControls(const QWidget* parent) {
    QString dump;
    for (const QWidget* w :
         parent->findChildren<const QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        bool number = false;
        // Names such as "1001" pass this check and are treated as controls. Layout helpers and
        // unnamed widgets fail it and are left out.
        w->objectName().toInt(&number);
        if (number)
            dump += Line(w) + QLatin1Char('\n');
    }
    return dump;
}

QString CompareWithGolden(const QString& dump, const QString& name) {
    // VELTRONA_TEST_DATA is a string literal pasted in at compile time, so the golden folder is
    // fixed by the build and not by the current directory.
    QFile file(QStringLiteral(VELTRONA_TEST_DATA "/windows/") + name + QStringLiteral(".txt"));
    if (qEnvironmentVariableIntValue("VELTRONA_WRITE_GOLDEN") == 1) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("cannot write ") + file.fileName();
        file.write(dump.toUtf8());
        // In write mode an empty result counts as a match, so a test that writes golden files
        // passes without comparing anything.
        return {};
    }
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("missing golden file ") + file.fileName() +
               QStringLiteral(" (VELTRONA_WRITE_GOLDEN=1 writes it)");
    const QStringList want = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QStringList got = dump.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < qMax(want.size(), got.size()); ++i) {
        if (want.value(i) != got.value(i))
            return QStringLiteral("%1.txt line %2:\n  golden: %3\n  window: %4")
                .arg(name)
                .arg(i + 1)
                .arg(want.value(i), got.value(i));
    }
    return {};
}

} // namespace veltrona::test
