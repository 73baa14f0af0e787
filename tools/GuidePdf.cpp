// Turns the user's guide, kept as Markdown text, into the PDF that ships beside the program.
// Usage: guide-pdf INPUT.md OUTPUT.pdf [PICTURES-FOLDER]
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Screenshots are as wide as the program's window; in the PDF they take at most 340 of the 481
// points of text width (170 mm of A4 between the margins). Wider, a window screenshot is half a
// page tall, and every one that did not fit below a section's text left that page half empty;
// at 340 points (about 180 dots an inch for the window) they stay readable and the pages fill.
constexpr int MaxPictureWidth = 340;

// Loads every picture the guide names into the document, at a width that fits the page, keeping
// its proportions. A picture that cannot be read stops the build: the guide would silently lack
// it otherwise.
bool EmbedPictures(QTextDocument& document, const QString& folder) {
    struct Picture {
        int position;
        int length;
        QTextImageFormat format;
    };
    std::vector<Picture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                pictures.push_back({it.fragment().position(), it.fragment().length(),
                                    it.fragment().charFormat().toImageFormat()});
    for (Picture& p : pictures) {
        const QString path = QDir(folder).filePath(p.format.name());
        const QImage picture(path);
        if (picture.isNull()) {
            std::fprintf(stderr, "guide-pdf: cannot read the picture %s\n", qPrintable(path));
            return false;
        }
        document.addResource(QTextDocument::ImageResource, QUrl(p.format.name()), picture);
        const int width = std::min(picture.width(), MaxPictureWidth);
        p.format.setWidth(width);
        p.format.setHeight(double(picture.height()) * width / picture.width());
        QTextCursor cursor(&document);
        cursor.setPosition(p.position);
        cursor.setPosition(p.position + p.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(p.format);
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    // Runs during the build, where there may be no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: guide-pdf INPUT.md OUTPUT.pdf [PICTURES-FOLDER]\n");
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "guide-pdf: cannot read %s\n", argv[1]);
        return 1;
    }
    QTextDocument document;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(10);
    document.setDefaultFont(font);
    document.setMarkdown(QString::fromUtf8(input.readAll()));
    // Pictures are named relative to the folder given, or else to the guide's own folder.
    const QString pictures =
        argc == 4 ? QString::fromLocal8Bit(argv[3]) : QFileInfo(input).absolutePath();
    if (!EmbedPictures(document, pictures))
        return 1;

    // Written to a temporary file and renamed into place only when complete.
    QSaveFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "guide-pdf: cannot write %s\n", argv[2]);
        return 1;
    }
    {
        QPdfWriter writer(&output);
        writer.setTitle(QStringLiteral("Veltrona Flash Internet Publisher - User's Guide"));
        writer.setCreator(QStringLiteral("Veltrona Flash Internet Publisher"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        document.print(&writer);
    }
    if (!output.commit()) {
        std::fprintf(stderr, "guide-pdf: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
