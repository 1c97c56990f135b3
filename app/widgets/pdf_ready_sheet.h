#pragma once

#include <QColor>
#include <QString>

#include "widgets/cut_corner_dialog.h"

// The sheet after a PDF was saved: a drag handle and a close button, "<title>" with a green tick,
// then "Aç", "Paylaş", "Yazdır" and "Doğrudan Yazdır". Each entry closes the sheet, then acts on
// the saved file; a failure of the desktop shows its reason in a snack bar over the anchor. Esc,
// the close button and a click beside the sheet close it choosing nothing.
class QVBoxLayout;
class TapRow;

class PdfReadySheet : public CutCornerDialog {
    Q_OBJECT
public:
    enum class Choice { none, open, share, print, directPrint };

    PdfReadySheet(const QString& title, QWidget* parent = nullptr);

    Choice choice() const { return m_choice; }

    // Opens the sheet over `anchor` for the file at `path`, leaving `anchor`'s window free to
    // close; "Paylaş" hands it on with `shareText`. Answers the open sheet.
    static PdfReadySheet* showFor(QWidget* anchor, const QString& title, const QString& path,
                                  const QString& shareText);
    // Carries out a choice for the file; false after showing why it failed.
    static bool act(QWidget* anchor, Choice choice, const QString& path, const QString& shareText);

    // The column of a sheet of this look on `sheet`: 20 px margins, `top` above, the drag handle
    // with the close button at its right (SheetExits, which also closes the sheet on Esc and on
    // a click beside it), and `gap` under them.
    static QVBoxLayout* startSheet(QDialog* sheet, int top, int gap);
    // One entry of such a sheet, named `name`: the icon in `colour`, the text (in `textColour`
    // when given) and, when given, a second line in the muted colour.
    static TapRow* addRow(QVBoxLayout* column, QWidget* sheet, const QString& name,
                          const QString& icon, const QColor& colour, const QString& text,
                          const QString& subtitle, const QColor& textColour = {});

private:
    Choice m_choice = Choice::none;
};
