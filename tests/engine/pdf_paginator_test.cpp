/*
 * Runs PdfPaginator::paginate over small stacks of blocks on a page body 100 units high and
 * compares the resulting slices page by page. The helpers build layouts that carry only a height,
 * cuts and two flags, so a case can be worked out by hand. Every returned slice is flattened to a
 * tuple, which lets a whole document be compared in one step. A separate test covers the block
 * that fits nowhere and cannot be cut.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "engine/pdf/pdf_paginator.h"
#include "utils/app_error.h"

namespace {

PdfLayout block(double height, QList<PdfBreak> breaks = {}, bool splittable = false)
{
    PdfLayout layout;
    layout.height = height;
    layout.breaks = std::move(breaks);
    layout.splittable = splittable;
    return layout;
}

// A collapsible block may vanish at a page end: after 95 units a space of 10 no longer fits, so
// block 1 appears in no slice and block 2 starts the next page at top 0.
PdfLayout space(double height)
{
    PdfLayout layout = block(height);
    layout.collapsible = true;
    return layout;
}

// The end itself is excluded, so every(20, 150, 0) cuts at 20, 40 and so on up to 140. Both edges
// of a cut are equal, so no height is lost there.
QList<PdfBreak> every(double step, double until, int level)
{
    QList<PdfBreak> cuts;
    for (double y = step; y < until; y += step) {
        cuts.append({y, y, level});
    }
    return cuts;
}

// block, from, to, top
using Slice = std::tuple<qsizetype, double, double, double>;

struct PaginationCase {
    const char* name;
    QList<PdfLayout> blocks;
    QList<QList<Slice>> pages;
};

class PaginationTest : public ::testing::TestWithParam<PaginationCase> {};

constexpr double kBody = 100;

}  // namespace

TEST_P(PaginationTest, PlacesBlocksAsExpected)
{
    const QList<QList<PdfSlice>> pages = PdfPaginator::paginate(GetParam().blocks, kBody);
    QList<QList<Slice>> got;
    for (const QList<PdfSlice>& page : pages) {
        QList<Slice> slices;
        for (const PdfSlice& slice : page) {
            slices.append({slice.block, slice.from, slice.to, slice.top});
        }
        got.append(slices);
    }
    EXPECT_EQ(got, GetParam().pages);
}

// Level 1 cuts count only where the stretch between level 0 cuts is taller than a page, such as
// the row from 20 to 220. In the paragraph case 90 units remain after the first block, so the cut
// falls at 84 (7 × 12), then at 180. A cut with two edges, {85, 90}, ends one page at 85 and
// resumes at 90.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaginationTest,
    ::testing::Values(
        PaginationCase{"FitsWhole", {block(40), block(50)}, {{{0, 0, 40, 0}, {1, 0, 50, 40}}}},
        PaginationCase{"BlockMovesWhole",
                       {block(60), block(60, every(12, 60, 1))},
                       {{{0, 0, 60, 0}}, {{1, 0, 60, 0}}}},
        PaginationCase{"TableCutAtLastRowThatFits",
                       {block(30), block(150, every(20, 150, 0), true)},
                       {{{0, 0, 30, 0}, {1, 0, 60, 30}}, {{1, 60, 150, 0}}}},
        PaginationCase{"ParagraphTallerThanPageCutBetweenLines",
                       {block(10), block(250, every(12, 250, 1))},
                       {{{0, 0, 10, 0}, {1, 0, 84, 10}}, {{1, 84, 180, 0}}, {{1, 180, 250, 0}}}},
        PaginationCase{
            "RowTallerThanPageCutBetweenItsLinesWhereItStands",
            {block(240, QList<PdfBreak>{{20, 20, 0}, {220, 220, 0}} + every(10, 220, 1), true)},
            {{{0, 0, 100, 0}}, {{0, 100, 200, 0}}, {{0, 200, 240, 0}}}},
        PaginationCase{
            "LinesOfARowThatFitsAPageAreNotUsed",
            {block(50), block(120, QList<PdfBreak>{{60, 60, 0}} + every(10, 120, 1), true)},
            {{{0, 0, 50, 0}}, {{1, 0, 60, 0}}, {{1, 60, 120, 0}}}},
        PaginationCase{"SplittableWithoutCutsEndsAtPageEnd",
                       {block(250, {}, true)},
                       {{{0, 0, 100, 0}}, {{0, 100, 200, 0}}, {{0, 200, 250, 0}}}},
        PaginationCase{"SpaceDroppedWherePageEnds",
                       {block(95), space(10), block(20)},
                       {{{0, 0, 95, 0}}, {{2, 0, 20, 0}}}},
        PaginationCase{"GapBetweenWrapLinesNotCarriedOver",
                       {block(10), block(130, {{40, 45, 0}, {85, 90, 0}}, true)},
                       {{{0, 0, 10, 0}, {1, 0, 85, 10}}, {{1, 90, 130, 0}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PdfPaginator, BlockWithoutAnyCutTallerThanPageFails)
{
    EXPECT_THROW(PdfPaginator::paginate({block(10), block(120)}, kBody), AppError);
}
