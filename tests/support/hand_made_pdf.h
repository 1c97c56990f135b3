#pragma once

#include <QByteArray>
#include <QString>

// PDFs written object by object, as a careless or hostile writer leaves them.
namespace HandMadePdf {

// How the page tree holds the pages. Poppler shows every page of each of them; qpdf follows
// only the sound one.
enum class PageTree {
    Sound,
    // The root's /Kids is one page's reference instead of an array: qpdf finds no page.
    KidsNotArray,
    // The pages sit in an array inside /Kids: qpdf takes the array for one page.
    KidsNested,
    // The root lists itself among its kids: qpdf refuses the loop.
    Loop,
};

// `pages` pages in Helvetica, page i saying "Sayfa <i+1> <text>" (ASCII), under `tree`.
QByteArray withPageTree(int pages, PageTree tree, const QByteArray& text = "Ali Veli");

// One page whose drawing nests forms sixteen deep, each drawing the next four times: poppler
// works on the innermost text for ever and keeps growing while it reads it.
QByteArray endlessPage();

}  // namespace HandMadePdf
