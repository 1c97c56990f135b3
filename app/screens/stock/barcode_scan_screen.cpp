#include "screens/stock/barcode_scan_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "theme/material_icons.h"
#include "widgets/page_stack.h"

namespace {

constexpr int kIconSize = 96;

}  // namespace

BarcodeScanScreen::BarcodeScanScreen(const QString& title, QWidget* parent)
    : ShellPage(title, parent)
{
    setObjectName(QStringLiteral("barcodeScanScreen"));
    auto* column = new QVBoxLayout;
    column->setContentsMargins(32, 16, 32, 32);
    column->setSpacing(16);
    column->addStretch();
    auto* icon = new QLabel(this);
    icon->setPixmap(MaterialIcons::pixmap(QStringLiteral("qr_code_scanner"), Qt::gray, kIconSize));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* notice = new QLabel(
        QStringLiteral("Barkod tarama sadece telefonda (Android/iOS) çalışır — bu ekran kamera "
                       "gerektirir."),
        this);
    notice->setObjectName(QStringLiteral("scanNotice"));
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignCenter);
    column->addWidget(notice);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("scanCodeField"));
    m_field->setPlaceholderText(QStringLiteral("Barkodu yazın ya da el okuyucusuyla okutun"));
    m_field->setClearButtonEnabled(true);
    m_field->setMaximumWidth(420);
    column->addWidget(m_field, 0, Qt::AlignHCenter);
    column->addStretch();
    body()->addLayout(column, 1);
    // A hand scanner types into whatever has the focus.
    setFocusProxy(m_field);
    connect(m_field, &QLineEdit::returnPressed, this, &BarcodeScanScreen::answer);
}

void BarcodeScanScreen::answer()
{
    const QString code = m_field->text().trimmed();
    if (code.isEmpty()) {
        return;
    }
    m_field->setEnabled(false);
    // Off the stack first, so that whatever the code opens lands on top.
    if (PageStack* stack = PageStack::of(this)) {
        stack->closePage(this);
    }
    emit codeRead(code);
}

BarcodeScanScreen* BarcodeScanScreen::open(QWidget* context, const QString& title,
                                           std::function<void(const QString&)> onCode)
{
    PageStack* stack = PageStack::of(context);
    if (!stack) {
        return nullptr;
    }
    auto* page = new BarcodeScanScreen(title);
    const QPointer<QWidget> asker(context);
    connect(page, &BarcodeScanScreen::codeRead, context,
            [asker, onCode = std::move(onCode)](const QString& code) {
                if (asker) {
                    onCode(code);
                }
            });
    stack->push(page);
    page->m_field->setFocus();
    return page;
}
