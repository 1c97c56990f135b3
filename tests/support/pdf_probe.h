#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

// A built PDF saved into a test folder and read back with poppler's tools. With
// ORVANTA_REPORT_SAMPLES=<folder> a copy is kept there for a look.
class PdfProbe {
public:
    PdfProbe(const QByteArray& pdf, const QString& folder, const QString& name);

    const QString& path() const { return m_path; }
    // The text of one page, or of all pages when `page` is 0, in reading order.
    QString text(int page = 0) const;
    // The same with poppler's physical layout: a table row stays on one line of text.
    QString layoutText(int page = 0) const;
    int pageCount() const;
    // The page drawn at 72 dots per inch, one pixel a point.
    QImage render(int page = 1) const;

    // The pixels of `area` for which `match` holds.
    static int countPixels(const QImage& image, const QRect& area,
                           const std::function<bool(const QColor&)>& match);

    // Runs a tool and gives its standard output; a failure to run fails the test.
    static QString runTool(const QString& program, const QStringList& arguments);

private:
    QString readText(int page, bool layout) const;

    QString m_path;
};
