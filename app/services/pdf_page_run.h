#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

// The page reading program "pdf-pages" run over a PDF, bounded in time and memory. It needs
// nothing of the program but Qt Core, so that the printing part runs it as well.
//
// The program is kept running between files, so that a file pays for no process start: it
// reads requests on its standard input until that ends, each a mode byte (kText, kImage), the
// resolution and the PDF's length as four bytes each (most significant first) and the PDF. For
// each it writes frames on its standard output: one kind byte, the payload's length as four
// bytes and the payload, the last one kDone, kLocked, kDamaged or kPageFailed. A process that
// passes a bound, or ends, is ended and not used again.
namespace PdfPageRun {

inline constexpr int kHeaderSize = 5;
inline constexpr int kRequestHeaderSize = 9;
// The number of pages, as decimal text; first.
inline constexpr char kPageCount = 'N';
// One page's text, UTF-8, in page order; as a request's mode, the texts are asked for.
inline constexpr char kText = 'T';
// One page drawn at the asked resolution, as PNG, in page order; as a mode, the images.
inline constexpr char kImage = 'I';
// A page that could not be drawn: its one-based number as decimal text; the last frame.
inline constexpr char kPageFailed = 'F';
// The file opens only with a password; the only frame.
inline constexpr char kLocked = 'L';
// The file is no PDF poppler can open; the only frame.
inline constexpr char kDamaged = 'E';
// Every page was read; the last frame.
inline constexpr char kDone = 'D';

struct Bounds {
    // The longest wait for the next page (and for the page count first).
    std::chrono::milliseconds page;
    // The longest the whole file may take.
    std::chrono::milliseconds file;
    // The address space the reading process may take, in bytes.
    qint64 memory;
};

enum class Outcome {
    // Every page was read.
    Read,
    Locked,
    Damaged,
    // `failedPage` could not be drawn.
    PageFailed,
    // A bound was passed, or the process ran out of memory; it was ended.
    TooHeavy,
    // The program could not be started.
    NotStarted,
};

struct Result {
    Outcome outcome = Outcome::Read;
    int pages = 0;
    int failedPage = 0;
};

// Reads `pdf` with `program` in `mode` (kText, or kImage at `dpi`), handing each page's payload
// to `onPage` in order, within `bounds`.
Result run(const QString& program, char mode, int dpi, const QByteArray& pdf, const Bounds& bounds,
           const std::function<void(QByteArray)>& onPage);

}  // namespace PdfPageRun
