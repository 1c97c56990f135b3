/*
 * Offers a finished PDF statement for opening, sharing and printing. The constructor builds a
 * headline and four tappable rows through one local helper, which gives them the same layout,
 * closing and error handling. Opening and sharing work on the file at `path`, printing on the
 * bytes in `pdf`.
 */
#include "screens/cari/statement_ready_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <functional>

#include "screens/cari/cari_colors.h"
#include "screens/cari/cari_form_parts.h"
#include "services/file_open_service.h"
#include "services/file_share_service.h"
#include "services/ui/print_service.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "widgets/snack_bar.h"
#include "widgets/tap_row.h"

StatementReadySheet::StatementReadySheet(const QString& path, const QByteArray& pdf,
                                         const QString& personName, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("statementReadySheet"));
    setWindowTitle(QStringLiteral("Cari ekstre PDF hazır"));
    resize(420, 320);
    QVBoxLayout* column = sheetColumn(this);
    const QColor text = palette().text().color();

    auto* head = new QHBoxLayout;
    auto* check = new QLabel(this);
    check->setPixmap(
        MaterialIcons::pixmap(QStringLiteral("check_circle"), CariColors::kPayment, 24));
    head->addWidget(check);
    auto* title = new QLabel(windowTitle(), this);
    title->setObjectName(QStringLiteral("statementReadyTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    head->addWidget(title, 1);
    column->addLayout(head);

    // The parent stays to show a failure after the sheet has closed.
    const QPointer<QWidget> owner(parent);
    // Builds one row and connects it. The helper ends with the constructor, so the click handler
    // keeps its own copy of `run`.
    const auto action = [this, column, text, owner](const char* name, const QString& icon,
                                                    const QString& label, const QString& hint,
                                                    std::function<void()> run) {
        auto* row = new TapRow(this);
        row->setObjectName(QString::fromLatin1(name));
        auto* line = new QHBoxLayout(row);
        auto* glyph = new QLabel(row);
        glyph->setPixmap(MaterialIcons::pixmap(icon, text, 22));
        // The labels let mouse events through, so that a press on the icon or the text reaches the
        // TapRow beneath.
        glyph->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(glyph);
        auto* texts = new QVBoxLayout;
        auto* main = new QLabel(label, row);
        main->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(main);
        // An empty hint adds no second label, so such a row has a single line of text.
        if (!hint.isEmpty()) {
            auto* sub = new QLabel(hint, row);
            sub->setAttribute(Qt::WA_TransparentForMouseEvents);
            texts->addWidget(sub);
        }
        line->addLayout(texts, 1);
        column->addWidget(row);
        connect(row, &TapRow::clicked, this, [this, run, owner] {
            // The sheet closes before the action runs, which is why a failure is shown on `owner`
            // and not on the sheet.
            close();
            try {
                run();
            } catch (...) {
                // The exception is caught in any case, as it must not leave a slot into Qt's event
                // loop. Without a living owner there is nowhere to show it.
                if (owner) {
                    SnackBar::show(owner, friendlyError(std::current_exception()));
                }
            }
        });
    };
    action("statementOpen", QStringLiteral("open_in_new"), QStringLiteral("Aç"), {},
           [path] { FileOpenService::open(path); });
    action("statementShare", QStringLiteral("share"), QStringLiteral("Paylaş"), {},
           [path, personName] {
               FileShareService::shareFiles({path}, personName + QStringLiteral(" cari ekstre"));
           });
    action("statementPrint", QStringLiteral("print"), QStringLiteral("Yazdır"), {},
           [pdf] { PrintService::layoutPdf(pdf); });
    // Passes `owner` and not the sheet, which is already closed when this runs.
    action("statementDirectPrint", QStringLiteral("print"), QStringLiteral("Doğrudan Yazdır"),
           QStringLiteral("Önizlemeden atla, yazıcı seç"),
           [pdf, owner] { PrintService::directPrint(owner, pdf); });
    // Takes up the spare height, so that the rows stay together under the headline.
    column->addStretch();
}
