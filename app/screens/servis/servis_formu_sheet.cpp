/*
 * Offers three things to do with a finished PDF form: open it, share it or print it. Opening and
 * sharing use the saved file's path, while printing uses the bytes in memory. Each button passes
 * its action to run(), which closes the sheet, performs the action and reports a failure on the
 * parent widget.
 */
#include "screens/servis/servis_formu_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "services/file_open_service.h"
#include "services/file_share_service.h"
#include "services/ui/print_service.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "utils/friendly_error.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/sheet_exits.h"
#include "widgets/snack_bar.h"
#include "widgets/variant_button.h"

ServisFormuSheet::ServisFormuSheet(QString path, QByteArray pdf, QWidget* parent)
    : CutCornerDialog(parent), m_path(std::move(path)), m_pdf(std::move(pdf))
{
    setObjectName(QStringLiteral("servisFormuSheet"));
    setWindowTitle(QStringLiteral("Servis Formu hazır"));
    auto* column = paddedColumn(this, QMargins(24, 20, 24, 16));
    auto* heading = new QHBoxLayout;
    heading->addWidget(iconOnlyLabel(QStringLiteral("check_circle"), Shade::green800, 24, this));
    auto* title =
        fontLabel(QStringLiteral("Servis Formu hazır"), AppTheme::current().titleMedium(), this);
    heading->addWidget(title, 1);
    SheetExits::addTo(this, heading);
    column->addLayout(heading);
    const QColor color = AppTheme::current().scheme.primary;
    const auto choice = [&](const char* icon, const QString& text, const char* name,
                            std::function<void()> action) {
        auto* button = namedButton(QString::fromLatin1(name), this, text,
                                   MaterialIcons::icon(QString::fromLatin1(icon), color, 20));
        button->setFlat(true);
        button->setStyleSheet(QStringLiteral("text-align: left; padding: 8px;"));
        // The action is captured by value because the click comes long after this helper and its
        // parameters are gone.
        connect(button, &QPushButton::clicked, this, [this, action] { run(action); });
        column->addWidget(button);
    };
    // The actions hold their own copy of the path or the bytes, so they do not reach into the
    // sheet after it has closed.
    choice("open_in_new", QStringLiteral("Aç"), "formOpen",
           [path = m_path] { FileOpenService::open(path); });
    choice("share", QStringLiteral("Paylaş"), "formShare", [path = m_path] {
        FileShareService::shareFiles({path}, QStringLiteral("Servis Formu"));
    });
    choice("print", QStringLiteral("Yazdır"), "formPrint",
           [pdf = m_pdf] { PrintService::layoutPdf(pdf); });
}

void ServisFormuSheet::run(const std::function<void()>& action)
{
    // Taken before the sheet closes, because a message on the sheet itself would no longer be
    // visible.
    QWidget* anchor = parentWidget();
    accept();
    try {
        action();
    } catch (...) {
        if (anchor) {
            SnackBar::show(anchor, friendlyError(std::current_exception()));
        }
    }
}
