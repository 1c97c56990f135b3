/*
 * Lays out a page with a title bar, two flat buttons and a bordered drawing pad, and turns the
 * drawing into a PNG. Saving asks the pad for the image, sends it out through the `captured`
 * signal and closes the page. When the pad has no image to give, a snack bar says so and the page
 * stays open for another try.
 */
#include "screens/servis/signature_capture_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/page_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/rounded_panel.h"
#include "widgets/save_button.h"
#include "widgets/signature_pad.h"
#include "widgets/snack_bar.h"
#include "widgets/variant_button.h"

SignatureCaptureScreen::SignatureCaptureScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("signatureCaptureScreen"));
    auto* column = edgeColumn(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new PageTitleBar(QStringLiteral("Müşteri İmzası"), this), 1);
    auto* clear = namedButton(QStringLiteral("signatureClearPad"), this, QStringLiteral("Temizle"));
    clear->setFlat(true);
    bar->addWidget(clear);
    m_save = namedButton(QStringLiteral("signatureSave"), this, QStringLiteral("Kaydet"));
    m_save->setFlat(true);
    bar->addWidget(m_save);
    bar->addSpacing(12);
    column->addLayout(bar);

    auto* hint = wrappedLabel(
        QStringLiteral("Müşteriden aşağıdaki alana parmak/mouse ile imza atmasını isteyin."), this);
    hint->setStyleSheet(QStringLiteral("color: grey;"));
    hint->setContentsMargins(16, 0, 16, 0);
    column->addWidget(hint);
    QFrame* box = roundedPanel(this, QStringLiteral("signatureBox"), QStringLiteral("white"),
                               QStringLiteral("1px solid #BDBDBD"));
    auto* boxLayout = paddedColumn(box, QMargins(4, 4, 4, 4));
    m_pad = new SignaturePad(box);
    m_pad->setObjectName(QStringLiteral("signaturePad"));
    boxLayout->addWidget(m_pad);
    auto* padding = new QVBoxLayout;
    padding->setContentsMargins(16, 8, 16, 16);
    padding->addWidget(box);
    // The stretch of 1 gives the pad the height left over by the bar and the hint.
    column->addLayout(padding, 1);

    connect(clear, &QPushButton::clicked, m_pad, &SignaturePad::clear);
    connect(m_save, &QPushButton::clicked, this, &SignatureCaptureScreen::save);
}

void SignatureCaptureScreen::save()
{
    // Drops a second press during a save. After a successful capture the flag stays set, so a late
    // click while the page closes cannot emit `captured` twice.
    if (m_saving) {
        return;
    }
    m_saving = true;
    showSaving({m_save}, true);
    const std::optional<QByteArray> png = m_pad->exportPng();
    // Flag and button are both put back here; otherwise the guard above would ignore the next
    // press.
    if (!png) {
        m_saving = false;
        showSaving({m_save}, false);
        SnackBar::show(this, QStringLiteral("Önce imza çizin."));
        return;
    }
    // Emitted before the close, so directly connected slots run while this page is still open.
    emit captured(*png);
    PageStack::closeOwn(this);
}
