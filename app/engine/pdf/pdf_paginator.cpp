/*
 * Fills pages from top to bottom, with `cursor` as the height used on the current page. Each block
 * is placed whole if it fits, else cut where chooseCut finds a place, else retried on a new page
 * before a forced cut or an error. The layouts are not changed; the slices point to them by index.
 */
#include "engine/pdf/pdf_paginator.h"

#include <algorithm>
#include <optional>

#include "utils/app_error.h"

namespace {

constexpr double kEpsilon = 0.01;

// The cut to use in (from, from + room]: the lowest one on the page among the cuts between
// rows or parts, and the cuts inside a row or part that is taller than a whole page (it cannot
// go anywhere whole, so moving it on would only leave a page empty).
std::optional<PdfBreak> chooseCut(const PdfLayout& block, double from, double room,
                                  double bodyHeight)
{
    // Finds the stretch between the nearest level-0 cuts around `at`, with the block's ends as
    // limits. For a cut at 400 between level-0 cuts at 100 and 900 the stretch is 800, tall for a
    // body of 785 but not for one of 850.
    const auto unitIsTall = [&](double at) {
        double start = 0;
        double end = block.height;
        for (const PdfBreak& cut : block.breaks) {
            if (cut.level == 0 && cut.resume <= at + kEpsilon) {
                start = std::max(start, cut.resume);
            }
            if (cut.level == 0 && cut.end >= at - kEpsilon) {
                end = std::min(end, cut.end);
            }
        }
        return end - start > bodyHeight + kEpsilon;
    };
    std::optional<PdfBreak> best;
    for (const PdfBreak& cut : block.breaks) {
        // A cut at `from` itself would make an empty slice and no progress.
        if (cut.end <= from + kEpsilon || cut.end > from + room + kEpsilon) {
            continue;
        }
        if (cut.level > 0 && !unitIsTall(cut.end)) {
            continue;
        }
        // The lowest cut wins; at equal height the shallower level does.
        if (!best || cut.end > best->end + kEpsilon ||
            (qAbs(cut.end - best->end) <= kEpsilon && cut.level < best->level)) {
            best = cut;
        }
    }
    return best;
}

}  // namespace

QList<QList<PdfSlice>> PdfPaginator::paginate(const QList<PdfLayout>& blocks, double bodyHeight)
{
    // Each forced cut advances by the body height, so a height near zero could not make progress.
    if (bodyHeight <= kEpsilon) {
        throw AppError(QStringLiteral("Sayfada içerik için yer kalmadı."));
    }
    QList<QList<PdfSlice>> pages{{}};
    double cursor = 0;
    const auto newPage = [&] {
        pages.append(QList<PdfSlice>());
        cursor = 0;
    };
    for (qsizetype index = 0; index < blocks.size(); ++index) {
        const PdfLayout& block = blocks.at(index);
        // A space is skipped at the top of a page. One that does not fit ends the page and is
        // dropped, so the next block starts at the top.
        if (block.collapsible) {
            if (cursor > 0 && cursor + block.height <= bodyHeight + kEpsilon) {
                cursor += block.height;
            } else if (cursor > 0) {
                newPage();
            }
            continue;
        }
        double from = 0;
        // The second condition lets a block of no height be placed once.
        while (from < block.height - kEpsilon || (from == 0 && block.height <= kEpsilon)) {
            const double room = bodyHeight - cursor;
            const bool fresh = pages.last().isEmpty();
            if (block.height - from <= room + kEpsilon) {
                pages.last().append({index, from, block.height, cursor});
                cursor += block.height - from;
                break;
            }
            std::optional<PdfBreak> cut = chooseCut(block, from, room, bodyHeight);
            // The same part is tried again with the full body height; a fresh page cannot come
            // here, so this does not repeat.
            if (!cut && !fresh) {
                newPage();
                continue;
            }
            if (!cut && !block.splittable) {
                throw AppError(QStringLiteral("Bir bölüm tek bir sayfaya sığmıyor."));
            }
            // Only reached on a fresh page, where the room is the whole body height.
            if (!cut) {
                cut = PdfBreak{from + room, from + room, 0};
            }
            pages.last().append({index, from, cut->end, cursor});
            newPage();
            // The gap between `end` and `resume` is printed on neither page.
            from = cut->resume;
        }
    }
    // A space at the very end can have opened a page that nothing followed.
    if (pages.size() > 1 && pages.last().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}
