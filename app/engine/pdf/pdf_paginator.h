#pragma once

#include <QList>

#include "engine/pdf/pdf_layout.h"

// The band [from, to] of a laid-out block, placed `top` points below the top of a page body.
struct PdfSlice {
    qsizetype block = 0;
    double from = 0;
    double to = 0;
    double top = 0;
};

// Places laid-out blocks one after another on pages whose body is `bodyHeight` high. A block
// that fits in what is left of a page goes there whole. Otherwise a table, wrap or stack is
// cut at its last row, line or part boundary that fits; any other block moves to the next page.
// A row, part or paragraph taller than a whole page is cut between its lines where it stands;
// without any such place a table, wrap or stack is cut at the page's end, and any other block
// throws AppError. Every run ends.
class PdfPaginator {
public:
    static QList<QList<PdfSlice>> paginate(const QList<PdfLayout>& blocks, double bodyHeight);
};
