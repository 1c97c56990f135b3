#include "services/email_mime_parser.h"

#include <algorithm>
#include <memory>

#include <QRegularExpression>

// Qt's "signals" keyword would rewrite a field of GLib's D-Bus headers.
#pragma push_macro("signals")
#undef signals
#include <gmime/gmime.h>
#pragma pop_macro("signals")

namespace {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using Owned = std::unique_ptr<T, GObjectUnref>;

// Raw 8-bit header text is UTF-8 or, failing that, the Turkish Windows code page that Outlook
// and older programs write.
const char* kFallbackCharsets[] = {"utf-8", "windows-1254", nullptr};

// GMime is set up once, whichever thread reads first; its options are only read afterwards.
GMimeParserOptions* parserOptions()
{
    static GMimeParserOptions* const options = [] {
        g_mime_init();
        GMimeParserOptions* made = g_mime_parser_options_new();
        g_mime_parser_options_set_fallback_charsets(made, kFallbackCharsets);
        g_mime_parser_options_set_rfc2047_compliance_mode(made, GMIME_RFC_COMPLIANCE_LOOSE);
        g_mime_parser_options_set_parameter_compliance_mode(made, GMIME_RFC_COMPLIANCE_LOOSE);
        return made;
    }();
    return options;
}

QString fromGlib(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// Header bytes as UTF-8: kept when they are, else read in the best fitting fallback charset.
QByteArray utf8Header(const char* raw)
{
    const QByteArray bytes(raw);
    const bool ascii = std::all_of(bytes.cbegin(), bytes.cend(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        return bytes;
    }
    char* decoded = g_mime_utils_decode_8bit(parserOptions(), bytes.constData(), bytes.size());
    QByteArray text(decoded);
    g_free(decoded);
    return text;
}

int base64Rank(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+' || c == '-') {
        return 62;
    }
    if (c == '/' || c == '_') {
        return 63;
    }
    return -1;
}

// Base64 read as far as it goes: characters outside the alphabet are passed over, a last group
// cut short still gives its whole bytes, and padding ends a group, so that pieces encoded one
// after another are each read right. A line starting with "--" ends it: no base64 line does,
// and GMime leaves a boundary line that lost its form in the part.
QByteArray lenientBase64(QByteArrayView text)
{
    QByteArray out;
    out.reserve(text.size() / 4 * 3 + 3);
    quint32 bits = 0;
    int count = 0;
    bool lineStart = true;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (lineStart && c == '-' && i + 1 < text.size() && text[i + 1] == '-') {
            break;
        }
        lineStart = c == '\n';
        const int rank = base64Rank(c);
        if (rank < 0) {
            if (c == '=') {
                bits = 0;
                count = 0;
            }
            continue;
        }
        bits = (bits << 6) | quint32(rank);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.append(char((bits >> count) & 0xFF));
            bits &= (1u << count) - 1;
        }
    }
    return out;
}

int hexValue(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

QByteArray qWordBytes(const QString& text)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const int high = i + 2 < text.size() ? hexValue(text.at(i + 1)) : -1;
        const int low = i + 2 < text.size() ? hexValue(text.at(i + 2)) : -1;
        if (ch == u'_') {
            bytes.append(' ');
        } else if (ch == u'=' && high >= 0 && low >= 0) {
            bytes.append(char(high * 16 + low));
            i += 2;
        } else {
            bytes.append(char(ch.unicode() & 0xFF));
        }
    }
    return bytes;
}

// Outlook splits a long name over several encoded words, even inside a character, and GMime
// drops what follows a base64 word that ends in padding. So each run of encoded words in one
// charset, with nothing but blanks between them, becomes one word of all their bytes before
// GMime reads the header.
QByteArray joinedEncodedWords(const QByteArray& header)
{
    static const QRegularExpression word(
        QStringLiteral("=\\?([^?*\\s]+)(?:\\*[^?\\s]*)?\\?([BbQq])\\?([^?\\s]*)\\?="));
    const QString text = QString::fromUtf8(header);
    QString out;
    qsizetype copied = 0;
    QString runCharset;
    QByteArray runBytes;
    qsizetype runStart = -1;
    qsizetype runEnd = -1;
    int runWords = 0;
    const auto flush = [&] {
        if (runWords == 1) {
            out += text.mid(runStart, runEnd - runStart);
        } else if (runWords > 1) {
            out += QStringLiteral("=?") + runCharset + QStringLiteral("?B?") +
                   QString::fromLatin1(runBytes.toBase64()) + QStringLiteral("?=");
        }
        runWords = 0;
        runBytes.clear();
    };
    for (auto matches = word.globalMatch(text); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        const QString charset = match.captured(1);
        const bool base64 =
            match.captured(2).compare(QStringLiteral("b"), Qt::CaseInsensitive) == 0;
        const QByteArray bytes =
            base64 ? lenientBase64(match.captured(3).toLatin1()) : qWordBytes(match.captured(3));
        const QStringView gap = QStringView(text).sliced(copied, match.capturedStart() - copied);
        const bool joins = runWords > 0 && gap.trimmed().isEmpty() &&
                           charset.compare(runCharset, Qt::CaseInsensitive) == 0;
        if (!joins) {
            flush();
            out += gap;
            runCharset = charset;
            runStart = match.capturedStart();
        }
        runBytes += bytes;
        runEnd = match.capturedEnd();
        ++runWords;
        copied = match.capturedEnd();
    }
    flush();
    out += QStringView(text).sliced(copied);
    return out.toUtf8();
}

// A header's value as the message holds it, made ready for GMime to read; none when absent.
std::optional<QByteArray> rawHeader(GMimeObject* object, const char* name)
{
    GMimeHeader* header =
        g_mime_header_list_get_header(g_mime_object_get_header_list(object), name);
    if (!header) {
        return std::nullopt;
    }
    return joinedEncodedWords(utf8Header(g_mime_header_get_raw_value(header)));
}

// Subject and sender, decoded on one line.
QString headerText(GMimeObject* object, const char* name)
{
    const std::optional<QByteArray> raw = rawHeader(object, name);
    if (!raw) {
        return {};
    }
    char* decoded = g_mime_utils_header_decode_text(parserOptions(), raw->constData());
    const QString text = fromGlib(decoded).simplified();
    g_free(decoded);
    return text;
}

// The first of `names` in the list, the extended (RFC 2231) form before the plain one: mail
// programs give both, the plain one folded to ASCII.
QString parameterOf(GMimeParamList* params, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        GMimeParam* plain = nullptr;
        for (int i = 0; i < g_mime_param_list_length(params); ++i) {
            GMimeParam* param = g_mime_param_list_get_parameter_at(params, i);
            if (g_ascii_strcasecmp(g_mime_param_get_name(param), name) != 0) {
                continue;
            }
            if (g_mime_param_get_encoding_method(param) == GMIME_PARAM_ENCODING_METHOD_RFC2231) {
                return fromGlib(g_mime_param_get_value(param)).trimmed();
            }
            if (!plain) {
                plain = param;
            }
        }
        if (plain) {
            return fromGlib(g_mime_param_get_value(plain)).trimmed();
        }
    }
    return {};
}

// The part's file name: Content-Disposition first, then Content-Type.
QString filenameOf(GMimeObject* object)
{
    if (const auto raw = rawHeader(object, "Content-Disposition")) {
        const Owned<GMimeContentDisposition> disposition(
            g_mime_content_disposition_parse(parserOptions(), raw->constData()));
        const QString name = parameterOf(
            g_mime_content_disposition_get_parameters(disposition.get()), {"filename", "name"});
        if (!name.isEmpty()) {
            return name;
        }
    }
    if (const auto raw = rawHeader(object, "Content-Type")) {
        const Owned<GMimeContentType> type(
            g_mime_content_type_parse(parserOptions(), raw->constData()));
        return parameterOf(g_mime_content_type_get_parameters(type.get()), {"name", "filename"});
    }
    return {};
}

// A stream in memory that collects what is written to it.
class ByteSink {
public:
    ByteSink()
        : m_bytes(g_byte_array_new()), m_stream(g_mime_stream_mem_new_with_byte_array(m_bytes))
    {
        g_mime_stream_mem_set_owner(GMIME_STREAM_MEM(m_stream.get()), FALSE);
    }
    ~ByteSink() { g_byte_array_free(m_bytes, TRUE); }
    ByteSink(const ByteSink&) = delete;
    ByteSink& operator=(const ByteSink&) = delete;

    GMimeStream* stream() const { return m_stream.get(); }
    QByteArray bytes() const
    {
        return QByteArray(reinterpret_cast<const char*>(m_bytes->data), qsizetype(m_bytes->len));
    }

private:
    GByteArray* m_bytes;
    Owned<GMimeStream> m_stream;
};

// The content as the message holds it, still encoded.
QByteArray encodedBytes(GMimeDataWrapper* content)
{
    GMimeStream* stream = g_mime_data_wrapper_get_stream(content);
    ByteSink sink;
    g_mime_stream_reset(stream);
    g_mime_stream_write_to_stream(stream, sink.stream());
    return sink.bytes();
}

// The content decoded with GMime's own filter for its transfer encoding.
QByteArray decodedBytes(GMimeDataWrapper* content)
{
    ByteSink sink;
    g_mime_data_wrapper_write_to_stream(content, sink.stream());
    return sink.bytes();
}

QByteArray decodedWith(GMimeContentEncoding encoding, QByteArrayView encoded)
{
    const Owned<GMimeStream> source(
        g_mime_stream_mem_new_with_buffer(encoded.data(), size_t(encoded.size())));
    const Owned<GMimeDataWrapper> wrapper(
        g_mime_data_wrapper_new_with_stream(source.get(), encoding));
    return decodedBytes(wrapper.get());
}

// The uuencoded files in a text, "begin <mode> <name>" up to "end", each read as far as it goes.
QList<ParsedEmailAttachment> uuencodedFiles(const QByteArray& text)
{
    static const QRegularExpression begin(
        QStringLiteral("^begin[ \\t]+[0-7]{3,4}[ \\t]+([^\\r\\n]+?)[ \\t]*\\r?$"),
        QRegularExpression::MultilineOption);
    static const QRegularExpression end(QStringLiteral("^end[ \\t]*\\r?$"),
                                        QRegularExpression::MultilineOption);
    QList<ParsedEmailAttachment> files;
    if (!text.contains("begin ")) {
        return files;
    }
    // Latin-1 keeps one character per byte, so positions are byte offsets.
    const QString latin = QString::fromLatin1(text);
    for (auto matches = begin.globalMatch(latin); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        const QRegularExpressionMatch close = end.match(latin, match.capturedEnd());
        const qsizetype stop = close.hasMatch() ? close.capturedEnd() : latin.size();
        const QByteArray name = text.sliced(match.capturedStart(1), match.capturedLength(1));
        files.append({QString::fromUtf8(utf8Header(name.constData())),
                      decodedWith(GMIME_CONTENT_ENCODING_UUENCODE,
                                  QByteArrayView(text).sliced(match.capturedStart(),
                                                              stop - match.capturedStart()))});
    }
    return files;
}

class Reader {
public:
    explicit Reader(ParsedEmail& out) : m_out(out) {}

    void walk(GMimeObject* object, int depth)
    {
        if (depth > EmailMimeParser::kMaxDepth) {
            unreadable(QStringLiteral("iç içe bölüm sayısı çok fazla"));
            return;
        }
        if (GMIME_IS_MULTIPART(object)) {
            GMimeMultipart* multipart = GMIME_MULTIPART(object);
            const int count = g_mime_multipart_get_count(multipart);
            // No part found: the delimiters are missing or the boundary is not the one used.
            if (count == 0) {
                unreadable(QStringLiteral("bölümleri bulunamadı"));
            }
            for (int i = 0; i < count; ++i) {
                walk(g_mime_multipart_get_part(multipart, i), depth + 1);
            }
        } else if (GMIME_IS_MESSAGE_PART(object)) {
            GMimeMessage* inner = g_mime_message_part_get_message(GMIME_MESSAGE_PART(object));
            if (inner && g_mime_message_get_mime_part(inner)) {
                walk(g_mime_message_get_mime_part(inner), depth + 1);
            }
        } else if (GMIME_IS_PART(object)) {
            leaf(GMIME_PART(object));
        }
    }

private:
    void unreadable(const QString& why)
    {
        if (!m_out.unreadable) {
            m_out.unreadable = why;
        }
    }

    void add(const QString& name, QByteArray bytes)
    {
        if (EmailMimeParser::isImportableFilename(name)) {
            m_out.attachments.append({name, std::move(bytes)});
        }
    }

    void leaf(GMimePart* part)
    {
        GMimeDataWrapper* content = g_mime_part_get_content(part);
        if (!content) {
            return;
        }
        const QString name = filenameOf(GMIME_OBJECT(part));
        const GMimeContentEncoding encoding = g_mime_data_wrapper_get_encoding(content);
        if (encoding == GMIME_CONTENT_ENCODING_UUENCODE) {
            for (const ParsedEmailAttachment& file : uuencodedFiles(encodedBytes(content))) {
                add(name.isEmpty() ? file.filename : name, file.bytes);
            }
            return;
        }
        if (!name.isEmpty()) {
            if (!EmailMimeParser::isImportableFilename(name)) {
                return;
            }
            add(name, encoding == GMIME_CONTENT_ENCODING_BASE64
                          ? lenientBase64(encodedBytes(content))
                          : decodedBytes(content));
            return;
        }
        // Older programs put files into the text itself, uuencoded.
        GMimeContentType* type = g_mime_object_get_content_type(GMIME_OBJECT(part));
        if (type && g_mime_content_type_is_type(type, "text", "*")) {
            for (ParsedEmailAttachment& file : uuencodedFiles(decodedBytes(content))) {
                add(file.filename, std::move(file.bytes));
            }
        }
    }

    ParsedEmail& m_out;
};

}  // namespace

ParsedEmail EmailMimeParser::read(const QByteArray& raw)
{
    ParsedEmail parsed;
    GMimeParserOptions* options = parserOptions();
    const Owned<GMimeStream> stream(
        g_mime_stream_mem_new_with_buffer(raw.constData(), size_t(raw.size())));
    const Owned<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    const Owned<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), options));
    if (!message) {
        parsed.unreadable = QStringLiteral("ileti başlığı okunamadı");
        return parsed;
    }
    parsed.subject = headerText(GMIME_OBJECT(message.get()), "Subject");
    parsed.sender = headerText(GMIME_OBJECT(message.get()), "From");
    if (GMimeObject* body = g_mime_message_get_mime_part(message.get())) {
        Reader(parsed).walk(body, 0);
    }
    return parsed;
}

bool EmailMimeParser::isImportableFilename(const QString& name)
{
    const QString lower = name.toLower();
    for (const char* extension : {".pdf", ".jpg", ".jpeg", ".png"}) {
        if (lower.endsWith(QLatin1String(extension))) {
            return true;
        }
    }
    return false;
}
