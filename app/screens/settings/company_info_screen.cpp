/*
 * Builds a form and a letterhead preview for the firm's identity and fills them from CompanyInfo.
 * load runs from a zero timer once the constructor is done; until it clears m_loading, field
 * changes update counters and preview without marking the page changed. After that, edits go
 * through fieldEdited, which arms the unsaved-changes guard, and write stores the trimmed texts.
 * The logo takes its own way: pickLogo and removeLogo write to CompanyInfo first and touch the
 * members only once that has succeeded. refreshLogo then redraws from m_hasLogo, m_pickedLogo and
 * m_storedLogo.
 */
#include "screens/settings/company_info_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "models/company_info.h"
#include "services/ui/cross_platform_picker.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "utils/friendly_error.h"
#include "utils/photo_reader.h"
#include "widgets/busy_spinner.h"
#include "widgets/captioned_line.h"
#include "widgets/divider_line.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/loading_stack.h"
#include "widgets/picker_seam.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/unsaved_changes_guard.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"

namespace {

// Used both for the label's fixed size and for scaling the picture, so the logo never outgrows its
// box.
constexpr int kLogoBox = 120;
constexpr int kPreviewLogo = 32;

// Lives at file scope, so a replacement made through setImagePickerForTesting holds for every
// later instance of the page until it is replaced again.
PickerSeam<PickedFile> logoPicker([](QWidget* parent) {
    return CrossPlatformPicker::pickImage(parent);
});

// Fits the picture into a square with its proportions kept: a 400×200 logo becomes 120×60 for the
// large box and 32×16 for the preview. Bytes that can't be decoded give a null pixmap, which the
// caller has to expect.
QPixmap scaledLogo(const QByteArray& bytes, int size)
{
    const QImage image = PhotoReader::fromBytes(bytes, QSize(size, size));
    if (image.isNull()) {
        return {};
    }
    return QPixmap::fromImage(
        image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Takes the texts by value, so the coroutine holds its own copies and doesn't depend on the
// fields. Blank texts are passed on too, which is how clearing a field reaches the store.
QCoro::Task<bool> storeTexts(QString name, QString address, QString phone, QString taxId)
{
    CompanyInfo::setName(name);
    CompanyInfo::setAddress(address);
    CompanyInfo::setPhone(phone);
    CompanyInfo::setTaxId(taxId);
    co_return true;
}

}  // namespace

CompanyInfoScreen::CompanyInfoScreen(QWidget* parent)
    : EditorPage(QStringLiteral("companyInfoScreen"), parent)
{
    QVBoxLayout* column = buildForm({.title = QStringLiteral("Şirket Bilgileri"),
                                     .footSave = true,
                                     .loads = true,
                                     .barSave = false,
                                     .footSaveIcon = false,
                                     .margins = QMargins(16, 8, 16, 24),
                                     .spacing = 12});
    // Has to follow buildForm: findChild finds a LoadingStack only once the page holds one.
    findChild<LoadingStack*>()->spinner()->setObjectName(QStringLiteral("companyInfoSpinner"));
    scrollArea()->setObjectName(QStringLiteral("companyInfoContent"));
    QWidget* page = formPage();

    column->addWidget(hintLabel(
        QStringLiteral("Buraya girdiğin bilgiler, tüm PDF çıktılarının (denetim raporu, bordro, "
                       "saha raporu, kasa tablosu) üstünde antet olarak görünür — logo/ad "
                       "zorunlu değil, sadece doldurduğun alanlar gösterilir."),
        page));
    m_name = addField(column, "companyName", QStringLiteral("Şirket / firma adı"),
                      QStringLiteral("ör. ABC Ltd. Şti."), 100);
    m_address = addField(column, "companyAddress", QStringLiteral("Adres (opsiyonel)"),
                         QStringLiteral("ör. Organize San. Bölgesi, Balıkesir"), 300);
    m_phone = addField(column, "companyPhone", QStringLiteral("Telefon (opsiyonel)"),
                       QStringLiteral("ör. 0532 000 00 00"), 20);
    // Only steers input methods such as on-screen keyboards; it doesn't validate what is typed or
    // pasted.
    m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_taxId = addField(column, "companyTaxId", QStringLiteral("Vergi No (opsiyonel)"),
                       QStringLiteral("ör. 1234567890"), 20);

    column->addWidget(fontLabel(QStringLiteral("Logo"), AppTheme::current().titleMedium(), page));
    m_logoView = namedLabel(QStringLiteral("logoView"), page);
    m_logoView->setFixedSize(kLogoBox, kLogoBox);
    m_logoView->setAlignment(Qt::AlignCenter);
    m_logoView->setStyleSheet(QStringLiteral("background: #EEEEEE; border-radius: 12px;"));
    column->addWidget(m_logoView, 0, Qt::AlignHCenter);

    auto* logoButtons = new QHBoxLayout;
    logoButtons->addStretch();
    auto* pickLogo = namedButton(
        QStringLiteral("pickLogoButton"), page, QStringLiteral("Logo seç"),
        MaterialIcons::icon(QStringLiteral("file_upload"), palette().text().color(), 18));
    m_removeLogo = variantButton(
        QStringLiteral("removeLogoButton"), QStringLiteral("text"), page, QStringLiteral("Kaldır"),
        MaterialIcons::icon(QStringLiteral("delete"), palette().text().color(), 18));
    logoButtons->addWidget(pickLogo);
    logoButtons->addWidget(m_removeLogo);
    logoButtons->addStretch();
    column->addLayout(logoButtons);
    connect(pickLogo, &QPushButton::clicked, this, &CompanyInfoScreen::pickLogo);
    connect(m_removeLogo, &QPushButton::clicked, this, &CompanyInfoScreen::removeLogo);

    column->addWidget(fontLabel(QStringLiteral("Raporlarda böyle görünecek"),
                                AppTheme::current().titleMedium(), page));
    auto* card = new QFrame(page);
    card->setObjectName(QStringLiteral("previewCard"));
    // The #previewCard selector keeps the border off the child labels. The card is white in every
    // theme, so its label text is set to black instead of following the palette.
    card->setStyleSheet(QStringLiteral(
        "#previewCard { background: white; border: 1px solid #E0E0E0; border-radius: 8px; }"
        "#previewCard QLabel { color: black; }"));
    auto* cardLayout = paddedColumn(card, QMargins(14, 12, 14, 12));
    auto* nameLine = new QHBoxLayout;
    nameLine->setSpacing(10);
    m_previewLogo = namedLabel(QStringLiteral("previewLogo"), card);
    m_previewLogo->setFixedSize(kPreviewLogo, kPreviewLogo);
    m_previewLogo->setAlignment(Qt::AlignCenter);
    m_previewName = wrappedLabel(QString(), card, QStringLiteral("previewName"));
    nameLine->addWidget(m_previewLogo);
    nameLine->addWidget(m_previewName, 1);
    cardLayout->addLayout(nameLine);
    addDivider(cardLayout, card, kDividerGrey);
    m_previewSubtitle = hintLabel(QString(), card, QStringLiteral("previewSubtitle"));
    cardLayout->addWidget(m_previewSubtitle);
    column->addWidget(card);

    finishForm();

    // Draws the empty state first: business icon, no remove button, grey name placeholder. Both
    // calls use the fields and preview labels made above, so they can't move further up.
    refreshLogo();
    refreshPreview();
    // The spinner shows first; the stored identity is read once the page is up.
    QTimer::singleShot(0, this, &CompanyInfoScreen::load);
}

void CompanyInfoScreen::setImagePickerForTesting(ImagePicker picker)
{
    logoPicker.replace(std::move(picker));
}

// Adds a captioned field with a live counter under it and ties each change to fieldEdited. The
// returned pointer isn't stored here, so the caller must assign it to its member before anything
// triggers refreshPreview, which reads all four fields.
QLineEdit* CompanyInfoScreen::addField(QVBoxLayout* column, const char* name, const QString& label,
                                       const QString& hint, int maxLength)
{
    // The count of the field's characters goes under it, in a column of its own.
    auto* fieldColumn = new QVBoxLayout;
    fieldColumn->setSpacing(4);
    column->addLayout(fieldColumn);
    QLineEdit* field = addCaptionedLine(fieldColumn, formPage(), name, label, hint);
    field->setMaxLength(maxLength);
    auto* counter = namedLabel(field->objectName() + QStringLiteral("Counter"), formPage(),
                               QStringLiteral("0/%1").arg(maxLength));
    counter->setAlignment(Qt::AlignRight);
    counter->setStyleSheet(QStringLiteral("color: #757575; font-size: 11px;"));
    fieldColumn->addWidget(counter);
    // The size is in UTF-16 units, the same measure setMaxLength limits by, so the counter ends
    // exactly at the limit: "ABC" in the name field shows 3/100.
    connect(field, &QLineEdit::textChanged, this, [this, counter, maxLength](const QString& text) {
        counter->setText(QStringLiteral("%1/%2").arg(text.size()).arg(maxLength));
        fieldEdited();
    });
    return field;
}

void CompanyInfoScreen::load()
{
    CompanyInfo info;
    try {
        info = CompanyInfo::load();
        // Reached only when CompanyInfo::load succeeded. After a failure m_storedLogo stays empty
        // and m_hasLogo false, so the page shows no logo.
        m_storedLogo = info.logoBytes;
        m_hasLogo = info.logoBytes.has_value();
    } catch (...) {
        // An unreadable logo file still leaves every text as stored to edit: one left blank
        // here would be stored blank by the next save.
        info = CompanyInfo::loadTexts();
        SnackBar::show(this, friendlyError(std::current_exception()));
    }
    m_name->setText(info.name);
    m_address->setText(info.address);
    m_phone->setText(info.phone);
    m_taxId->setText(info.taxId);
    // Cleared only after the four setText calls. They emit textChanged, and with the flag already
    // down fieldEdited would take the loaded texts for the user's edits and mark the page changed.
    m_loading = false;
    showForm();
    refreshLogo();
    // Needed even after the setText calls: a field whose text stays the same emits no textChanged,
    // so with nothing stored the preview would not be redrawn.
    refreshPreview();
}

void CompanyInfoScreen::fieldEdited()
{
    if (!m_loading) {
        m_changed = true;
        guard()->setDirty(true);
    }
    refreshPreview();
}

void CompanyInfoScreen::pickLogo()
{
    // The picker returns only when the choice is over, and the page may be destroyed in the
    // meantime. The pointer then reads null and no member is touched.
    const QPointer<QWidget> self(this);
    const std::optional<PickedFile> picked = logoPicker.pick(this);
    if (!picked || !self) {
        return;
    }
    try {
        // Stored before the members change, so a failed write leaves the page showing the logo it
        // had. The guard isn't armed, as nothing is left to save.
        CompanyInfo::setLogo(picked->path());
    } catch (...) {
        showCaughtFailure(self);
        return;
    }
    if (!isStillShown(self)) {
        return;
    }
    // Takes precedence over m_storedLogo in logoImage, so the older bytes can stay where they are.
    m_pickedLogo = picked;
    m_hasLogo = true;
    refreshLogo();
    refreshPreview();
}

// Clears the store first; if that throws, the page keeps showing the logo. Both the picked file
// and the loaded bytes are then dropped, since either could be the source of the picture.
void CompanyInfoScreen::removeLogo()
{
    try {
        CompanyInfo::clearLogo();
    } catch (...) {
        SnackBar::show(this, friendlyError(std::current_exception()));
        return;
    }
    m_pickedLogo.reset();
    m_storedLogo.reset();
    m_hasLogo = false;
    refreshLogo();
    refreshPreview();
}

QCoro::Task<bool> CompanyInfoScreen::write()
{
    // storeTexts can only yield true, so the value itself says nothing. What counts is whether
    // store gives back a value at all; an empty optional makes write report failure.
    const std::optional<bool> stored =
        co_await store(storeTexts(m_name->text().trimmed(), m_address->text().trimmed(),
                                  m_phone->text().trimmed(), m_taxId->text().trimmed()));
    co_return stored.has_value();
}

void CompanyInfoScreen::afterSave()
{
    // The message lives in the window, so it outlasts this page.
    SnackBar::show(this, QStringLiteral("Şirket bilgileri kaydedildi."));
    EditorPage::afterSave();
}

std::optional<QByteArray> CompanyInfoScreen::logoImage() const
{
    if (m_pickedLogo) {
        try {
            return m_pickedLogo->readAsBytes();
        } catch (...) {
            // Reached when the picked file can no longer be read, for instance because it was
            // moved. Falling back to m_storedLogo would show the logo that the pick has replaced.
            return std::nullopt;
        }
    }
    return m_storedLogo;
}

// Separates having a logo from being able to draw it. With m_hasLogo set but unreadable bytes, the
// box shows the business icon while the remove button stays visible, so the logo can still be
// cleared.
void CompanyInfoScreen::refreshLogo()
{
    m_removeLogo->setVisible(m_hasLogo);
    const std::optional<QByteArray> bytes = m_hasLogo ? logoImage() : std::nullopt;
    const QPixmap logo = bytes ? scaledLogo(*bytes, kLogoBox) : QPixmap();
    if (!logo.isNull()) {
        m_logoView->setPixmap(logo);
    } else {
        m_logoView->setPixmap(
            MaterialIcons::pixmap(QStringLiteral("business"), Shade::grey600, 48));
    }
    const QPixmap small = bytes ? scaledLogo(*bytes, kPreviewLogo) : QPixmap();
    // A null pixmap empties the label, so no earlier logo lingers.
    m_previewLogo->setPixmap(small);
    // A hidden label takes no room in the row, so without a logo the name starts at the card's
    // left padding.
    m_previewLogo->setVisible(m_hasLogo);
}

QString CompanyInfoScreen::previewSubtitle() const
{
    return CompanyInfo::joinSubtitle(m_address->text(), m_phone->text(), m_taxId->text());
}

void CompanyInfoScreen::refreshPreview()
{
    // Trimmed as in write, so the preview shows the name as it would be stored; a name of spaces
    // alone counts as empty and gets the placeholder.
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        m_previewName->setText(QStringLiteral("(Şirket adı girilmedi)"));
        m_previewName->setStyleSheet(QStringLiteral("color: #9E9E9E;"));
    } else {
        m_previewName->setText(name);
        m_previewName->setStyleSheet(QStringLiteral("color: black; font-weight: bold;"));
    }
    const QString subtitle = previewSubtitle();
    m_previewSubtitle->setText(subtitle);
    m_previewSubtitle->setVisible(!subtitle.isEmpty());
}
