#include "screens/stock/barcode_scan_screen.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "screens/stock/scan_notice.h"
#include "widgets/page_stack.h"

BarcodeScanScreen::BarcodeScanScreen(const QString& title, QWidget* parent)
    : ShellPage(title, parent)
{
    setObjectName(QStringLiteral("barcodeScanScreen"));
    auto* notice = new ScanNotice(QStringLiteral("Barkod tarama sadece telefonda (Android/iOS) "
                                                 "çalışır — bu ekran kamera gerektirir."),
                                  this);
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("scanCodeField"));
    m_field->setPlaceholderText(QStringLiteral("Barkodu yazın ya da el okuyucusuyla okutun"));
    m_field->setClearButtonEnabled(true);
    m_field->setMinimumWidth(320);
    notice->addBelow(m_field);
    body()->addWidget(notice, 1);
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
    PageStack::closeOwn(this);
    emit codeRead(code);
}

BarcodeScanScreen* BarcodeScanScreen::open(QWidget* context, const QString& title,
                                           std::function<void(const QString&)> onCode)
{
    auto* page = PageStack::pushNew<BarcodeScanScreen>(context, title);
    if (!page) {
        return nullptr;
    }
    const QPointer<QWidget> asker(context);
    connect(
        page, &BarcodeScanScreen::codeRead, context,
        [asker, onCode = std::move(onCode)](const QString& code) {
            if (asker) {
                onCode(code);
            }
        },
        // Once the field's key press has ended: what the code opens may wait in a dialog,
        // and the page goes meanwhile.
        Qt::QueuedConnection);
    page->m_field->setFocus();
    return page;
}
