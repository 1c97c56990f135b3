/*
 * Turns the raw argument vector into checked, length-limited Qt strings.
 */
#include "host_arguments.h"

#include <QStringDecoder>

#include <cstring>

namespace HostArguments {

QString utf8Text(const char* text)
{
    if (!text) {
        return {};
    }
    const QByteArrayView bytes(text, qsizetype(std::strlen(text)));
    // Stateless decoding reports a sequence cut off at the end as an error instead of waiting for
    // more bytes.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder(bytes);
    if (decoder.hasError()) {
        return {};
    }
    // The limit counts UTF-16 units, not bytes.
    if (decoded.size() > kMaxArgumentLength) {
        decoded.truncate(kMaxArgumentLength);
        // Never leave half of a surrogate pair at the cut.
        if (decoded.back().isHighSurrogate()) {
            decoded.chop(1);
        }
    }
    return decoded;
}

QStringList fromArgv(int argc, const char* const* argv)
{
    QStringList arguments;
    if (!argv) {
        return arguments;
    }
    // Starts at 1 to pass over the program name.
    for (int i = 1; i < argc; ++i) {
        arguments.append(utf8Text(argv[i]));
    }
    return arguments;
}

}  // namespace HostArguments
