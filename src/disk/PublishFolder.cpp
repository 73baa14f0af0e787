#include "PublishFolder.h"

#include "platform/Resources.h"
#include "publish/AirDescriptor.h"
#include "publish/HtmlPage.h"
#include "publish/ViewerCatalogue.h"
#include "publish/ViewerConfig.h"

namespace veltrona {

namespace {

QString InFolder(const PublishValues& v, const char* name) {
    return QString::fromStdString(PathInFolder(v.outputFolder, name));
}

} // namespace

std::vector<platform::FileError> WritePublishFolder(const OptionSet& options,
                                                    const PublishValues& v,
                                                    const platform::CopyProgress& progress) {
    std::vector<platform::FileError> failures;
    const auto record = [&failures](std::optional<platform::FileError> failure) {
        if (failure)
            failures.push_back(*failure);
    };

    // The viewer for target and size, byte for byte.
    const QString viewerPath = InFolder(v, ViewerFileName);
    const QString item = QString::fromStdString(ViewerItemName(v.target, v.sizeNumber));
    if (const auto bytes = platform::ResourceBytes(QString::fromLatin1(ViewerResourceType), item))
        record(platform::WriteFileAtomically(viewerPath, *bytes));
    else
        failures.push_back({viewerPath, QStringLiteral("the program has no viewer %1").arg(item)});

    // The movie, beside the viewer under its own name; not onto itself.
    const QString movieSource = QString::fromStdString(v.moviePath);
    const QString movieTarget =
        QString::fromStdString(PathInFolder(v.outputFolder, v.movieFileName));
    if (!platform::IsSameFile(movieSource, movieTarget))
        record(platform::CopyFileAtomically(movieSource, movieTarget, progress));

    if (const auto descriptor = AirDescriptor(v.target))
        record(platform::WriteFileAtomically(InFolder(v, AirDescriptorFileName), *descriptor));

    record(platform::WriteFileAtomically(QString::fromStdString(v.pagePath),
                                         HtmlPage(v, options.htmlBgColor)));

    record(platform::WriteFileAtomically(InFolder(v, ViewerConfigFileName), ConfigXml(options, v)));
    return failures;
}

} // namespace veltrona
