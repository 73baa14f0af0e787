/*
 * Converts file names between bytes and text so that any byte string survives the round trip.
 * PathText walks the bytes, copying each valid UTF-8 sequence as text and each other byte as one
 * escape unit. PathBytes encodes runs of ordinary text with toUtf8 and turns escape units back
 * into single bytes.
 */
#include "PathBytes.h"

namespace veltrona::platform {

namespace {

// Example: byte 0xFF becomes U+DCFF. Only bytes 0x80..0xFF are escaped, since lower bytes are
// always valid on their own.
constexpr char16_t EscapeBase = 0xDC00; // a stray byte b is held as EscapeBase + b (b >= 0x80)

// The length of the valid UTF-8 sequence at bytes[i], 0 when none starts there.
int SequenceLength(const QByteArray& bytes, qsizetype i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Narrowed second-byte ranges reject overlong forms (after E0 and F0), encoded surrogates
        // (after ED) and values beyond U+10FFFF (after F4); C0, C1 and F5..FF never lead.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is not text, so each of its bytes is escaped one
    // by one.
    if (bytes.size() - i < length)
        return 0;
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[i + k]);
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

} // namespace

QString PathText(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        const int length = SequenceLength(bytes, i);
        if (length == 0) {
            text += QChar(char16_t(EscapeBase + static_cast<unsigned char>(bytes[i])));
            ++i;
        } else {
            text += QString::fromUtf8(bytes.constData() + i, length);
            i += length;
        }
    }
    return text;
}

QString PathText(const std::string& bytes) {
    return PathText(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

QByteArray PathBytes(const QString& path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    qsizetype runStart = 0;
    const auto flush = [&](qsizetype end) {
        if (end > runStart)
            bytes += QStringView(path).mid(runStart, end - runStart).toUtf8();
    };
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path[i].unicode();
        // An escape-range unit right after a high surrogate is half of a real character pair and
        // stays text.
        if (unit >= EscapeBase + 0x80 && unit <= EscapeBase + 0xFF &&
            !(i > 0 && QChar::isHighSurrogate(path[i - 1].unicode()))) {
            flush(i);
            bytes += static_cast<char>(unit - EscapeBase);
            runStart = i + 1;
        }
    }
    flush(path.size());
    return bytes;
}

std::string PathByteString(const QString& path) {
    const QByteArray bytes = PathBytes(path);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace veltrona::platform
