/*
 * Builds a column of action buttons under a check mark and a title, and runs the chosen action
 * once the sheet is dismissed. The constructor gives each row a closure with its own copies of the
 * path, bytes or text it needs. A click goes through closeThen, which accepts the dialog before
 * calling that closure. showOver creates the sheet on the heap and returns it without waiting for
 * a choice.
 */
#include "screens/dashboard/report_ready_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "services/file_open_service.h"
#include "services/file_share_service.h"
#include "services/ui/print_service.h"
#include "theme/cut_corner_card.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "widgets/snack_bar.h"

ReportReadySheet::ReportReadySheet(const QString& path, const QByteArray& bytes,
                                   const QString& shareText, QWidget* context)
    : DashboardSheet(context),
      m_path(path),
      m_bytes(bytes),
      m_shareText(shareText),
      m_context(context)
{
    setObjectName(QStringLiteral("reportReadySheet"));
    auto* ready = new QHBoxLayout;
    auto* check = new QLabel(this);
    check->setPixmap(
        MaterialIcons::pixmap(QStringLiteral("check_circle"), QColor(0x4C, 0xAF, 0x50), 24));
    ready->addWidget(check);
    auto* readyText = new QLabel(QStringLiteral("Rapor hazır"), this);
    readyText->setObjectName(QStringLiteral("reportReadyTitle"));
    ready->addWidget(readyText, 1);
    column()->addLayout(ready);

    addRow(QStringLiteral("open_in_new"), QStringLiteral("Aç"), {}, QStringLiteral("reportOpen"),
           [path] { FileOpenService::open(path); });
    addRow(QStringLiteral("share"), QStringLiteral("Paylaş"), {}, QStringLiteral("reportShare"),
           [path, shareText] { FileShareService::shareFiles({path}, shareText); });
    addRow(QStringLiteral("print"), QStringLiteral("Yazdır"), {}, QStringLiteral("reportPrint"),
           [bytes] { PrintService::layoutPdf(bytes); });
    // Held as a QPointer because the sheet may stay open for long: if `context` is destroyed
    // meanwhile, the closure passes on null instead of a dangling pointer.
    QPointer<QWidget> anchor(context);
    addRow(QStringLiteral("print"), QStringLiteral("Doğrudan Yazdır"),
           QStringLiteral("Önizlemeden atla, yazıcı seç"), QStringLiteral("reportDirectPrint"),
           [anchor, bytes] { PrintService::directPrint(anchor, bytes); });
}

ReportReadySheet* ReportReadySheet::showOver(QWidget* context, const QString& path,
                                             const QByteArray& bytes, const QString& shareText)
{
    auto* sheet = new ReportReadySheet(path, bytes, shareText, context);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}

void ReportReadySheet::addRow(const QString& symbol, const QString& title, const QString& subtitle,
                              const QString& name, std::function<void()> action)
{
    // A subtitle becomes a second line of the button's own text; an empty one leaves the title
    // alone, as in the constructor's first three rows.
    auto* button =
        new QPushButton(MaterialIcons::icon(symbol, palette().text().color(), 22),
                        subtitle.isEmpty() ? title : title + QLatin1Char('\n') + subtitle, this);
    button->setObjectName(name);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 8px; }"));
    connect(button, &QPushButton::clicked, this,
            [this, action = std::move(action)] { closeThen(action); });
    column()->addWidget(button);
}

void ReportReadySheet::closeThen(const std::function<void()>& action)
{
    // Both are copied to the stack before accept(), which can lead to the sheet's deletion;
    // `action` belongs to a button's connection and would go with it. No member is touched after
    // accept().
    QPointer<QWidget> anchor(m_context);
    const std::function<void()> run = action;
    accept();
    // This catches what the action throws while it runs. With the context gone there is nothing to
    // show the message over, so the error is dropped.
    try {
        run();
    } catch (const std::exception& error) {
        if (anchor) {
            SnackBar::show(anchor, friendlyError(error));
        }
    }
}
