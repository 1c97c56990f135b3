/*
 * Turns an icon name and a colour into a pixmap or QIcon by drawing one character of an icon font.
 * The name is looked up in a table of code points, the character is drawn with the font's family,
 * and the image is kept in QPixmapCache. Table and family sit in one shared state, filled on first
 * use and only read afterwards. That first use asks QFontDatabase, so it must come after the
 * QGuiApplication has been created.
 */
#include "theme/material_icons.h"

#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QRegularExpression>

namespace MaterialIcons {

namespace {

const QString kFontPath = QStringLiteral(
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");
const QString kCodepointsPath =
    QStringLiteral("/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss");

struct State {
    QString family;
    QHash<QString, char32_t> codepoints;
};

State& state()
{
    static State s = [] {
        State loaded;
        // These names resolve even when the style sheet cannot be opened.
        loaded.codepoints = {
            {QStringLiteral("add"), 0xe145},
            {QStringLiteral("arrow_back"), 0xe5c4},
            {QStringLiteral("check"), 0xe5ca},
            {QStringLiteral("check_box"), 0xe834},
            {QStringLiteral("check_box_outline_blank"), 0xe835},
            {QStringLiteral("clear"), 0xe14c},
            {QStringLiteral("close"), 0xe5cd},
            {QStringLiteral("delete"), 0xe872},
            {QStringLiteral("description"), 0xe873},
            {QStringLiteral("edit"), 0xe3c9},
            {QStringLiteral("folder_open"), 0xe2c8},
            {QStringLiteral("inbox"), 0xe156},
            {QStringLiteral("info"), 0xe88e},
            {QStringLiteral("people"), 0xe7fb},
            {QStringLiteral("qr_code"), 0xef6b},
            {QStringLiteral("save"), 0xe161},
            {QStringLiteral("search"), 0xe8b6},
            {QStringLiteral("select_all"), 0xe162},
            {QStringLiteral("sort"), 0xe164},
            {QStringLiteral("undo"), 0xe166},
            {QStringLiteral("warning"), 0xe002},
        };
        // The installed style sheet names every icon of the font; read it for the rest.
        QFile table(kCodepointsPath);
        if (table.open(QIODevice::ReadOnly | QIODevice::Text)) {
            static const QRegularExpression line(
                QStringLiteral("\"([a-z0-9_]+)\":\\s*([0-9a-f]+)"));
            auto it = line.globalMatch(QString::fromUtf8(table.readAll()));
            while (it.hasNext()) {
                const auto match = it.next();
                // An entry `"sort": e164` stores 0xe164 under "sort". insert() replaces an entry
                // of the same name, so the style sheet wins over the list above.
                loaded.codepoints.insert(match.captured(1), match.captured(2).toUInt(nullptr, 16));
            }
        }
        if (QFile::exists(kFontPath)) {
            const int id = QFontDatabase::addApplicationFont(kFontPath);
            // A font that fails to load has the id -1, which yields an empty family list and
            // leaves the family unset.
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty()) {
                loaded.family = families.first();
            }
        }
        // Without a family from the file, a copy already known to the font database will do.
        if (loaded.family.isEmpty() &&
            QFontDatabase::families().contains(QStringLiteral("Material Icons"))) {
            loaded.family = QStringLiteral("Material Icons");
        }
        return loaded;
    }();
    return s;
}

}  // namespace

bool available()
{
    return !state().family.isEmpty();
}

QString glyph(const QString& name)
{
    const auto found = state().codepoints.constFind(name);
    if (found == state().codepoints.constEnd()) {
        return {};
    }
    const char32_t code = *found;
    // The conversion from UCS-4 also covers codes above 0xffff, which take two QChars.
    return QString::fromUcs4(&code, 1);
}

QFont font(int pixelSize)
{
    QFont f(state().family);
    f.setPixelSize(pixelSize);
    // Keeps Qt from taking a glyph this font lacks out of some other font.
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

QPixmap pixmap(const QString& name, const QColor& color, int size)
{
    // Pages draw the same few icons at every open and every theme change: draw each once.
    const QString key =
        QStringLiteral("materialIcon:%1:%2:%3").arg(name).arg(color.rgba(), 0, 16).arg(size);
    QPixmap out;
    if (QPixmapCache::find(key, &out)) {
        return out;
    }
    out = QPixmap(size, size);
    // A new QPixmap has undefined content, so it is cleared before drawing and also when nothing
    // is drawn.
    out.fill(Qt::transparent);
    const QString text = glyph(name);
    if (available() && !text.isEmpty()) {
        QPainter painter(&out);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(font(size));
        painter.setPen(color);
        painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text);
    }
    // Blank results are cached too: the table and family stay fixed once loaded, so a retry would
    // give the same.
    QPixmapCache::insert(key, out);
    return out;
}

QIcon icon(const QString& name, const QColor& color, int size)
{
    QIcon out;
    out.addPixmap(pixmap(name, color, size));
    // The double size serves larger requests, as QIcon does not scale pixmaps up: 24 gives 24 and
    // 48 pixels.
    out.addPixmap(pixmap(name, color, size * 2));
    return out;
}

}  // namespace MaterialIcons
