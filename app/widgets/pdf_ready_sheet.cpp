/*
 * Shows a sheet of rows for a saved file and carries out the one tapped. A tap stores its choice
 * and accepts the dialog; showFor listens for that, reads the choice back and passes it to act,
 * which hands the path or the file's bytes to a service. Closing the sheet without accepting
 * therefore starts nothing. startSheet and addRow are static and take the sheet as an argument, so
 * other sheets can share the look.
 */
#include "widgets/pdf_ready_sheet.h"

#include <QDialog>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "services/file_open_service.h"
#include "services/file_share_service.h"
#include "services/ui/print_service.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/app_error.h"
#include "utils/friendly_error.h"
#include "widgets/rounded_panel.h"
#include "widgets/sheet_exits.h"
#include "widgets/snack_bar.h"
#include "widgets/tap_row.h"

PdfReadySheet::PdfReadySheet(const QString& title, QWidget* parent) : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("pdfReadySheet"));
    setWindowTitle(title);
    const AppThemeData& theme = AppTheme::current();
    QVBoxLayout* column = startSheet(this, 18, 8);
    const auto row = [&](const char* name, const QString& icon, const QColor& colour,
                         const QString& text, const QString& subtitle, Choice choice) {
        TapRow* tap = addRow(column, this, QString::fromLatin1(name), icon, colour, text, subtitle);
        // Choice::none marks a row that only informs: it gets no click handler and cannot accept
        // the sheet.
        if (choice == Choice::none) {
            tap->setTappable(false);
        } else {
            connect(tap, &TapRow::clicked, this, [this, choice] {
                // Set before accept(), which emits accepted from inside the call; the handler in
                // showFor reads the choice at that moment.
                m_choice = choice;
                accept();
            });
        }
    };
    row("readyRow", QStringLiteral("check_circle"), QColor(0x2E, 0x7D, 0x32), title, {},
        Choice::none);
    row("openRow", QStringLiteral("open_in_new"), theme.scheme.onSurface, QStringLiteral("Aç"), {},
        Choice::open);
    row("shareRow", QStringLiteral("share"), theme.scheme.onSurface, QStringLiteral("Paylaş"), {},
        Choice::share);
    row("printRow", QStringLiteral("print"), theme.scheme.onSurface, QStringLiteral("Yazdır"), {},
        Choice::print);
    row("directPrintRow", QStringLiteral("local_printshop"), theme.scheme.onSurface,
        QStringLiteral("Doğrudan Yazdır"), QStringLiteral("Önizlemeden atla, yazıcı seç"),
        Choice::directPrint);
}

QVBoxLayout* PdfReadySheet::startSheet(QDialog* sheet, int top, int gap)
{
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(20, top, 20, 18);
    column->setSpacing(2);
    // The drag handle in the middle, the close button over the same row at its right end.
    auto* head = new QGridLayout;
    head->setContentsMargins(0, 0, 0, 0);
    auto* handle = new QVBoxLayout;
    addDragHandle(handle, sheet);
    // Handle and button share cell (0, 0), so the handle's layout spans the whole width. Side by
    // side, the button would push the handle off the middle.
    head->addLayout(handle, 0, 0, Qt::AlignVCenter);
    head->addWidget(SheetExits::closeButton(sheet), 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(head);
    column->addSpacing(gap);
    return column;
}

TapRow* PdfReadySheet::addRow(QVBoxLayout* column, QWidget* sheet, const QString& name,
                              const QString& icon, const QColor& colour, const QString& text,
                              const QString& subtitle, const QColor& textColour)
{
    auto* tap = new TapRow(sheet);
    tap->setObjectName(name);
    auto* line = new QHBoxLayout(tap);
    line->setContentsMargins(8, 8, 8, 8);
    line->setSpacing(14);
    auto* mark = new QLabel(tap);
    mark->setPixmap(MaterialIcons::pixmap(icon, colour, 22));
    line->addWidget(mark);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* label = new QLabel(text, tap);
    // The default argument is an invalid QColor; the label then keeps the colour its style gives
    // it.
    if (textColour.isValid()) {
        label->setStyleSheet(QStringLiteral("color: %1;").arg(textColour.name()));
    }
    texts->addWidget(label);
    if (!subtitle.isEmpty()) {
        auto* sub = new QLabel(subtitle, tap);
        sub->setStyleSheet(
            QStringLiteral("color: %1;").arg(AppTheme::current().scheme.onSurfaceVariant.name()));
        texts->addWidget(sub);
    }
    // The stretch hands the spare width to the texts, so they start at the same place in rows
    // whose icons are equally wide.
    line->addLayout(texts, 1);
    column->addWidget(tap);
    return tap;
}

PdfReadySheet* PdfReadySheet::showFor(QWidget* anchor, const QString& title, const QString& path,
                                      const QString& shareText)
{
    auto* sheet = new PdfReadySheet(title, anchor);
    const QPointer<QWidget> guard(anchor);
    // The anchor is the context object, so the connection ends with it; it must not be null, as
    // connect refuses a null receiver and no choice would be carried out. The sheet can be
    // captured as a plain pointer because it is the sender and exists while the signal runs.
    connect(sheet, &QDialog::accepted, anchor, [sheet, guard, path, shareText] {
        // The sheet is closed first; what the entry starts may open windows of its own.
        const Choice choice = sheet->choice();
        if (guard) {
            act(guard, choice, path, shareText);
        }
    });
    SheetExits::show(sheet);
    return sheet;
}

bool PdfReadySheet::act(QWidget* anchor, Choice choice, const QString& path,
                        const QString& shareText)
{
    try {
        // Runs only for the two print choices, which need the content; opening and sharing work on
        // the path. An unreadable file throws here and ends in the catch below, before any
        // printing starts.
        const auto bytes = [&path] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                throw AppError(QStringLiteral("Dosya okunamadı: ") + file.errorString());
            }
            return file.readAll();
        };
        switch (choice) {
        case Choice::none:
            break;
        case Choice::open:
            FileOpenService::open(path);
            break;
        case Choice::share:
            FileShareService::shareFiles({path}, shareText);
            break;
        case Choice::print:
            PrintService::layoutPdf(bytes());
            break;
        case Choice::directPrint:
            PrintService::directPrint(anchor, bytes());
            break;
        }
        // Choice::none comes here too: doing nothing counts as success.
        return true;
    } catch (...) {
        // Catches everything because showFor calls this from a slot, and Qt does not support
        // exceptions leaving one. current_exception() has to be taken inside the handler, where
        // the exception is still active.
        SnackBar::show(anchor, friendlyError(std::current_exception()));
        return false;
    }
}
