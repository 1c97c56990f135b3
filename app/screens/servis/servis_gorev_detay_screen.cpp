/*
 * Shows a technician one assigned request and sends the work done on it to the office: a change of
 * state with a note, photos and parts used. The constructor lays the page out once for the
 * request's current state, and later changes are not redrawn in place; the page closes instead.
 * The three sending coroutines share one pattern: they keep a guarded pointer to the page, await
 * the operation and learn through `movedOn` whether the request changed at the office meanwhile.
 * Successful photos and parts are counted and shown in one line.
 */
#include "screens/servis/servis_gorev_detay_screen.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "models/text_limits.h"
#include "operations/service_operations.h"
#include "screens/servis/parca_dialog.h"
#include "services/servis_talebi_changes.h"
#include "services/ui/cross_platform_picker.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "widgets/hint_label.h"
#include "widgets/page_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/scroll_page.h"
#include "widgets/servis_style.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/text_length_limit.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"
#include "widgets/write_from_dialog.h"

namespace {

const QString kFailurePrefix = QStringLiteral("Hata: ");

QString closingText(ServisDurumu durum)
{
    switch (durum) {
    case ServisDurumu::sahaTamamlandi:
        return QStringLiteral("Sahada bitirdiğinizi bildirdiniz — ofis faturalamayı tamamlayacak.");
    case ServisDurumu::tamamlandi:
        return QStringLiteral("Bu iş zaten faturalandı.");
    case ServisDurumu::iptal:
        return QStringLiteral("Bu talep iptal edildi.");
    case ServisDurumu::beklemede:
        return QStringLiteral("Bu talep henüz size atanmadı.");
    // Assigned and running requests get an action button instead of a closing text, so they need
    // no words here.
    default:
        return {};
    }
}

// The picked photo, read and sent to the office.
QCoro::Task<> sentPhoto(qint64 talepId, PickedFile picked)
{
    // The file is read inside the coroutine, so an exception while reading reaches the awaiting
    // caller in the same way as a failed send.
    const QByteArray bytes = picked.readAsBytes();
    const QString suffix = QFileInfo(picked.name()).suffix();
    // QFileInfo gives the suffix without its dot, from the last dot on: "kapi.2.png" becomes
    // ".png", and a name without a suffix becomes ".jpg".
    const QString extension = suffix.isEmpty() ? QStringLiteral(".jpg") : QLatin1Char('.') + suffix;
    co_await ServiceOperations::technicianAddPhoto(talepId, bytes, extension);
}

}  // namespace

using ServisStyle::caption;

// The state decides which widgets exist: photo buttons, part button and sent line only while the
// request is not closed, the action button only for an assigned or running one. That is why
// refreshSent(), setSaving() and setUploading() test their widgets first.
ServisGorevDetayScreen::ServisGorevDetayScreen(ServisTalebi talep, QString deviceText,
                                               QString customerName, QWidget* parent)
    : QWidget(parent), m_talep(std::move(talep))
{
    setObjectName(QStringLiteral("servisGorevDetayScreen"));
    const AppThemeData& theme = AppTheme::current();
    QVBoxLayout* outer = PageTitleBar::column(customerName, this);
    auto* number = caption(m_talep.servisNo(), this, QStringLiteral("gorevServisNo"));
    number->setContentsMargins(56, 0, 16, 4);
    outer->addWidget(number);

    const auto [scroll, page, column] = ScrollPage::column(this, {16, 8, 16, 16}, 10);
    outer->addWidget(scroll, 1);

    QVBoxLayout* statusText =
        ServisStyle::statusCard(m_talep.durum, QStringLiteral("gorevStatusCard"), column, page);
    auto* label = namedLabel(QStringLiteral("gorevStatusLabel"), theme.font(15, 600), page,
                             servisDurumuLabel(m_talep.durum));
    statusText->addWidget(label);
    if (m_talep.oncelik == ServisOnceligi::acil) {
        auto* urgent = new QLabel(QStringLiteral("ACİL"), page);
        urgent->setStyleSheet(
            QStringLiteral("color: %1; font-weight: bold;").arg(Shade::red700.name()));
        statusText->addWidget(urgent);
    }
    // slaLine() may return null, in which case the card simply has no such line.
    if (QLabel* sla = ServisStyle::slaLine(m_talep, QStringLiteral("gorevSla"), page)) {
        statusText->addWidget(sla);
    }

    auto* info = new QFrame(page);
    info->setObjectName(QStringLiteral("gorevInfoCard"));
    auto* infoColumn = new QVBoxLayout(info);
    QLabel* device = ServisStyle::addCaptioned(infoColumn, QStringLiteral("Cihaz"), deviceText,
                                               info, false, QStringLiteral("gorevDevice"));
    device->setFont(theme.font(14, 600));
    ServisStyle::addCaptioned(infoColumn, QStringLiteral("Şikayet"),
                              m_talep.sikayet.isEmpty() ? QStringLiteral("—") : m_talep.sikayet,
                              info, true);
    column->addWidget(info);

    const bool open = !ServisTalebiChanges::isClosed(m_talep);
    if (open) {
        column->addWidget(new QLabel(QStringLiteral("Fotoğraf / Parça"), page));
        auto* photoRow = new QHBoxLayout;
        m_camera = namedButton(
            QStringLiteral("photoCameraButton"), page, QStringLiteral("Fotoğraf Çek"),
            MaterialIcons::icon(QStringLiteral("photo_camera"), theme.scheme.primary, 18));
        m_gallery =
            namedButton(QStringLiteral("photoGalleryButton"), page, QStringLiteral("Galeriden"),
                        MaterialIcons::icon(QStringLiteral("photo"), theme.scheme.primary, 18));
        for (QPushButton* button : {m_camera, m_gallery}) {
            connect(button, &QPushButton::clicked, this, [this] { fotoEkle(); });
            photoRow->addWidget(button, 1);
        }
        column->addLayout(photoRow);
        auto* part = namedButton(
            QStringLiteral("addPartButton"), page, QStringLiteral("Parça Ekle"),
            MaterialIcons::icon(QStringLiteral("inventory_2"), theme.scheme.primary, 18));
        connect(part, &QPushButton::clicked, this, [this] { parcaEkle(); });
        column->addWidget(part);
        m_sent = namedLabel(QStringLiteral("sentLine"), page);
        m_sent->setStyleSheet(QStringLiteral("color: %1;").arg(Shade::green800.name()));
        m_sent->hide();
        column->addWidget(m_sent);
    }

    m_note = new QPlainTextEdit(m_talep.note, page);
    m_note->setObjectName(QStringLiteral("gorevNote"));
    TextLengthLimit::apply(m_note, TextLimits::kNote);
    m_note->setPlaceholderText(QStringLiteral("Not (ne yaptığınızı kısaca yazın)"));
    // Room for four lines of text plus 16 pixels for the edges; with a line spacing of 17 that
    // makes 84.
    m_note->setFixedHeight(QFontMetrics(m_note->font()).lineSpacing() * 4 + 16);
    column->addWidget(m_note);

    if (m_talep.durum == ServisDurumu::atandi || m_talep.durum == ServisDurumu::devamEdiyor) {
        // An assigned request can only be started and a running one only be reported as finished
        // in the field. The final completed state is not offered here, as billing belongs to the
        // office.
        const bool start = m_talep.durum == ServisDurumu::atandi;
        m_actionText = start ? QStringLiteral("İşe Başla") : QStringLiteral("Sahada Bitirdim");
        m_action = variantButton(
            start ? QStringLiteral("startWorkButton") : QStringLiteral("finishFieldButton"),
            QStringLiteral("filled"), page, m_actionText,
            MaterialIcons::icon(start ? QStringLiteral("build") : QStringLiteral("task_alt"),
                                Qt::white, 18));
        // The target is fixed when the page is built and copied into the handler, so a click asks
        // for exactly the step its button names.
        const ServisDurumu target =
            start ? ServisDurumu::devamEdiyor : ServisDurumu::sahaTamamlandi;
        connect(m_action, &QPushButton::clicked, this, [this, target] { updateDurum(target); });
        column->addWidget(m_action);
    } else {
        auto* text = caption(closingText(m_talep.durum), page, QStringLiteral("gorevStateText"));
        text->setWordWrap(true);
        column->addWidget(text);
    }
    column->addStretch();
}

QCoro::Task<> ServisGorevDetayScreen::updateDurum(ServisDurumu durum)
{
    // The coroutine gives control back to the event loop while it waits, so a second call could
    // otherwise send the same change twice.
    if (m_saving) {
        co_return;
    }
    // The page may be destroyed while the call is awaited; the guarded pointer then becomes null,
    // which a plain `this` would not reveal.
    const QPointer<QWidget> self(this);
    setSaving(true);
    const QString typed = m_note->toPlainText().trimmed();
    // Blanks send no note, so the stored one stays.
    std::optional<QString> note;
    if (!typed.isEmpty()) {
        note = typed;
    }
    // The operation sets this through a reference. It lives in the coroutine's frame, which stays
    // alive during the await.
    bool movedOn = false;
    const bool done = co_await awaitDone(
        self,
        notingMovedOn(ServiceOperations::technicianSetDurum(m_talep.id.value_or(0), durum, note),
                      movedOn),
        kFailurePrefix);
    // Runs after failure as well as success, so that after an error the button works again and the
    // technician can retry with the typed note still in place.
    if (isStillShown(self)) {
        setSaving(false);
    }
    // A request the office closed meanwhile: the list below reads it again.
    if (done || (movedOn && isStillShown(self))) {
        close();
    }
}

QCoro::Task<> ServisGorevDetayScreen::parcaEkle()
{
    const QPointer<QWidget> self(this);
    // The list is fetched before the dialog is built, so the dialog opens with its choices
    // complete. Without a result there is nothing to choose from.
    const std::optional<QList<StokMalzeme>> materials = co_await awaitValue(
        self, readBeforeAsking(self, ServiceOperations::officeMaterials()), kFailurePrefix);
    if (!materials) {
        co_return;
    }
    // An empty list is a successful answer, not an error, so it gets a message of its own rather
    // than a dialog in which nothing could be chosen.
    if (materials->isEmpty()) {
        SnackBar::show(this, QStringLiteral("Ofis henüz Stok/Malzeme eklememiş."));
        co_return;
    }
    auto* dialog = new ParcaDialog(*materials, ParcaDialog::Mode::remote, this);
    // Copied so that the sending lambda needs neither the page nor its request.
    const qint64 id = m_talep.id.value_or(0);
    bool movedOn = false;
    // Whether the office took the part.
    const bool sent = co_await writeFromDialog<ParcaDialog::Part>(
        self, dialog, [dialog] { return dialog->part(); },
        [id, &movedOn](ParcaDialog::Part part) {
            // Only the material and quantity are sent; the dialog's remote mode has no price
            // field, so the part's price is left out.
            return notingMovedOn(
                ServiceOperations::technicianAddPart(id, part.malzemeId, part.miktar), movedOn);
        },
        kFailurePrefix);
    // A request that has moved on takes no further parts from this page, so the page closes
    // whether or not a message was shown.
    if (movedOn && isStillShown(self)) {
        close();
    }
    if (sent) {
        ++m_partsSent;
        refreshSent();
        SnackBar::show(this, QStringLiteral("Parça eklendi."));
    }
}

QCoro::Task<> ServisGorevDetayScreen::fotoEkle()
{
    const QPointer<QWidget> self(this);
    const std::optional<PickedFile> picked = CrossPlatformPicker::pickImage(this);
    // The technician may cancel the picker, or the page may go away while it is open. Either way
    // nothing has been disabled yet, so leaving here needs no cleanup.
    if (!picked || !isStillShown(self)) {
        co_return;
    }
    // Set only once there is a photo to send, and undone at the end on success and on ordinary
    // failure.
    setUploading(true);
    bool movedOn = false;
    const bool sent = co_await awaitDone(
        self, notingMovedOn(sentPhoto(m_talep.id.value_or(0), *picked), movedOn), kFailurePrefix);
    if (movedOn) {
        // The office closed the request meanwhile: the list below shows it as it now stands.
        if (isStillShown(self)) {
            close();
        }
        // Leaves without enabling the buttons again, since the page is closing or already gone.
        co_return;
    }
    if (sent) {
        ++m_photosSent;
        refreshSent();
        SnackBar::show(this, QStringLiteral("Fotoğraf gönderildi."));
    }
    if (isStillShown(self)) {
        setUploading(false);
    }
}

// Builds the line from the counts above zero: two photos and one part read "2 fotoğraf · 1 parça
// gönderildi", three photos alone "3 fotoğraf gönderildi". With both at zero the line is hidden,
// so the bare ending is not seen.
void ServisGorevDetayScreen::refreshSent()
{
    QStringList parts;
    if (m_photosSent > 0) {
        parts.append(QString::number(m_photosSent) + QStringLiteral(" fotoğraf"));
    }
    if (m_partsSent > 0) {
        parts.append(QString::number(m_partsSent) + QStringLiteral(" parça"));
    }
    if (m_sent) {
        m_sent->setText(parts.join(QStringLiteral(" · ")) + QStringLiteral(" gönderildi"));
        m_sent->setVisible(!parts.isEmpty());
    }
}

// The flag is what updateDurum() checks against a second call; the disabled button is only its
// visible side. Once saving ends, the label returns to the text chosen for the state in the
// constructor.
void ServisGorevDetayScreen::setSaving(bool saving)
{
    m_saving = saving;
    if (m_action) {
        m_action->setEnabled(!saving);
        m_action->setText(saving ? QStringLiteral("Kaydediliyor...") : m_actionText);
    }
}

void ServisGorevDetayScreen::setUploading(bool uploading)
{
    // Both photo buttons are created together, so testing one covers the other. The camera button
    // carries the progress text whichever of the two was clicked.
    if (m_camera) {
        m_camera->setEnabled(!uploading);
        m_gallery->setEnabled(!uploading);
        m_camera->setText(uploading ? QStringLiteral("Gönderiliyor...")
                                    : QStringLiteral("Fotoğraf Çek"));
    }
}

// Hides QWidget::close() inside this class, so the calls above take the page off its PageStack
// rather than just closing a widget.
void ServisGorevDetayScreen::close()
{
    PageStack::closeOwn(this);
}
