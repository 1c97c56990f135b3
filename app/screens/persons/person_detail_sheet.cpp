/*
 * Shows one person in a modal dialog: contact rows for the fields that are filled in, rows leading
 * to the person's areas, and buttons to edit or delete. Calling, copying and sharing are done
 * here. The rest is only announced: the sheet closes itself and emits destinationChosen,
 * editRequested or deleteRequested for its owner to act on. The constructor builds everything once
 * from the person it is given, and later taps work on the copy in m_person.
 */
#include "screens/persons/person_detail_sheet.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "operations/client_offers.h"
#include "services/file_share_service.h"
#include "services/url_launch_service.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/divider_line.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/person_avatar.h"
#include "widgets/person_role_style.h"
#include "widgets/rounded_panel.h"
#include "widgets/scroll_page.h"
#include "widgets/snack_bar.h"
#include "widgets/tap_row.h"
#include "widgets/text_column.h"
#include "widgets/variant_button.h"

namespace {

constexpr int kHeaderAvatarRadius = 28;
constexpr int kRowIconSize = 20;

// Gives the leading icons and the chevrons one size and passes them through TapRow::passive, as is
// done with the rows' text labels.
QLabel* iconLabel(const QString& icon, const QColor& color, QWidget* parent)
{
    return TapRow::passive(iconOnlyLabel(icon, color, kRowIconSize, parent));
}

}  // namespace

PersonDetailSheet::PersonDetailSheet(const Employee& person, QWidget* parent)
    : QDialog(parent), m_person(person)
{
    setObjectName(QStringLiteral("personDetailSheet"));
    // The dialog deletes itself when closed, so it has to be created with new, and its owner
    // should not hold a plain pointer to it beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(person.fullName);
    setModal(true);
    resize(440, 640);
    const auto& theme = AppTheme::current();

    auto* outer = paddedColumn(this, {0, 8, 0, 0});
    addDragHandle(outer, this);
    const auto [scroll, content, column] = ScrollPage::column(this, {20, 12, 20, 20}, 4);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll, 1);

    auto* header = new QHBoxLayout;
    auto* avatar = namedLabel(QStringLiteral("sheetAvatar"), content);
    avatar->setPixmap(PersonAvatar::pixmap(person, kHeaderAvatarRadius, devicePixelRatioF()));
    header->addWidget(avatar);
    auto* titles = new QVBoxLayout;
    auto* name =
        namedLabel(QStringLiteral("sheetName"), theme.titleLarge(), content, person.fullName);
    name->setWordWrap(true);
    titles->addWidget(name);
    auto* chip =
        namedLabel(QStringLiteral("sheetRoleChip"), content, PersonRoleStyle::label(person.role));
    chip->setStyleSheet(PersonRoleStyle::badgeStyleSheet(person.role));
    titles->addWidget(chip, 0, Qt::AlignLeft);
    header->addLayout(titles, 1);
    column->addLayout(header);
    column->addSpacing(8);

    // The row calls, the button at its end copies. The tap reads m_person because `person` is a
    // reference that may be gone by the time someone taps.
    if (!person.phone.isEmpty()) {
        column->addWidget(contactRow(
            QStringLiteral("phoneRow"), QStringLiteral("phone"), person.phone,
            [this] { call(m_person.phone); }, copyButton(person.phone, QStringLiteral("Telefon"))));
    }
    if (!person.iban.isEmpty()) {
        // The bank name is for reading only: the row shows two lines, yet both the tap and the
        // button copy the IBAN alone, ready to paste into a payment form.
        const QString text = person.bankName.isEmpty()
                                 ? person.iban
                                 : person.bankName + QLatin1Char('\n') + person.iban;
        column->addWidget(contactRow(
            QStringLiteral("ibanRow"), QStringLiteral("account_balance"), text,
            [this] { copy(m_person.iban, QStringLiteral("IBAN")); },
            copyButton(person.iban, QStringLiteral("IBAN"))));
        auto* share =
            namedButton(QStringLiteral("shareIbanButton"), content, QStringLiteral("IBAN'ı paylaş"),
                        MaterialIcons::icon(QStringLiteral("share"), theme.scheme.primary, 18));
        connect(share, &QPushButton::clicked, this, &PersonDetailSheet::shareIban);
        column->addWidget(share);
    }
    // The empty braces are an empty std::function: contactRow() then makes the row untappable, and
    // the address can only be copied with its button.
    if (!person.invoiceAddress.isEmpty()) {
        column->addWidget(contactRow(
            QStringLiteral("addressRow"), QStringLiteral("location_on"), person.invoiceAddress, {},
            copyButton(person.invoiceAddress, QStringLiteral("Fatura adresi"))));
    }
    // Neither tap nor copy button: the number is there to be read. The note below is built the
    // same way.
    if (!person.idNumber.isEmpty()) {
        column->addWidget(contactRow(QStringLiteral("idRow"), QStringLiteral("badge"),
                                     QStringLiteral("No: ") + person.idNumber, {}, nullptr));
    }
    if (!person.note.isEmpty()) {
        column->addWidget(contactRow(QStringLiteral("noteRow"), QStringLiteral("notes"),
                                     person.note, {}, nullptr));
    }

    addDivider(column, content, theme.scheme.outlineVariant.name());

    // The title is more than a label: addDestination() emits it as the row's identity. The area
    // titles have to equal those of Person360Screen's cards, or cardTitled() will not find them;
    // this first row is the overview itself and matches no card.
    addDestination(column, QStringLiteral("dashboard"), QStringLiteral("360° Görünüm"),
                   QStringLiteral("Tüm modüllerdeki güncel durum, tek ekranda"));
    addDestination(column, QStringLiteral("folder"), QStringLiteral("Belgeler"),
                   QStringLiteral("Aç, tek tek veya toplu paylaş"));
    // Same role and offer conditions as the account card of the overview page. Module switches are
    // not asked here, so a row can appear for a module that is off.
    if (person.isTrader() && ClientOffers::offers(QStringLiteral("cari.hesap"))) {
        addDestination(column, QStringLiteral("account_balance_wallet"),
                       QStringLiteral("Cari Hesap"), QStringLiteral("Borç, alacak, ödeme geçmişi"));
    }
    // Attendance needs only the role, as its card in the overview does; the three rows inside ask
    // for the machine's offer as well.
    if (person.isWorker()) {
        addDestination(column, QStringLiteral("calendar_month"), QStringLiteral("Puantaj"), {});
        // Leave, reviews and items live on each machine: a client shows no row for them.
        if (ClientOffers::offers(QStringLiteral("izin"))) {
            addDestination(column, QStringLiteral("beach_access"), QStringLiteral("İzin"),
                           QStringLiteral("Yıllık izin bakiyesi, izin kayıtları"));
        }
        if (ClientOffers::offers(QStringLiteral("performans"))) {
            addDestination(column, QStringLiteral("insights"), QStringLiteral("Performans"),
                           QStringLiteral("Otomatik metrikler, dönemsel değerlendirme"));
        }
        if (ClientOffers::offers(QStringLiteral("zimmet"))) {
            addDestination(column, QStringLiteral("construction"), QStringLiteral("Zimmet"),
                           QStringLiteral("Verilen KKD/ekipman kayıtları"));
        }
    }
    column->addSpacing(12);

    auto* buttons = new QHBoxLayout;
    auto* edit = namedButton(QStringLiteral("editPersonButton"), content, QStringLiteral("Düzenle"),
                             MaterialIcons::icon(QStringLiteral("edit"), theme.scheme.primary, 18));
    auto* remove =
        namedButton(QStringLiteral("deletePersonButton"), content, QStringLiteral("Sil"),
                    MaterialIcons::icon(QStringLiteral("delete"), theme.scheme.error, 18));
    remove->setStyleSheet(QStringLiteral("color: %1;").arg(theme.scheme.error.name()));
    buttons->addWidget(edit, 1);
    buttons->addWidget(remove, 1);
    column->addLayout(buttons);
    column->addStretch();

    // Closes first, so that the modal sheet is out of the way when the receiver opens the editor.
    // Emitting afterwards still works, because delete-on-close goes through deleteLater() and the
    // object lives until control is back in the event loop.
    connect(edit, &QPushButton::clicked, this, [this] {
        close();
        emit editRequested();
    });
    // Deletes nothing itself: the question to the user and the deletion are left to whoever
    // receives the signal. The order is the same as for editing.
    connect(remove, &QPushButton::clicked, this, [this] {
        close();
        emit deleteRequested();
    });
}

// Strips whitespace anywhere in the number, since people type it in groups: "12 34 56" becomes
// "tel:123456". Other characters, such as dashes or brackets, stay. A number of blanks only gives
// nullopt and so no address without digits.
std::optional<QUrl> PersonDetailSheet::telUrl(const QString& phone)
{
    // Static, so the pattern is compiled once and not on each call.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString number = phone;
    number.remove(blanks);
    if (number.isEmpty()) {
        return std::nullopt;
    }
    return QUrl(QStringLiteral("tel:") + number);
}

// One item per line: name, bank, IBAN. Without a bank name its line is left out, giving two lines
// and no blank one between.
QString PersonDetailSheet::ibanShareText(const Employee& person)
{
    QStringList lines = {person.fullName};
    if (!person.bankName.isEmpty()) {
        lines.append(person.bankName);
    }
    lines.append(person.iban);
    return lines.join(QLatin1Char('\n'));
}

// Both `tap` and `trailing` may be empty. The label gets the object name with "Text" added, so
// "ibanRow" holds "ibanRowText".
QWidget* PersonDetailSheet::contactRow(const QString& objectName, const QString& icon,
                                       const QString& text, std::function<void()> tap,
                                       QWidget* trailing)
{
    auto* row = new TapRow(this);
    row->setObjectName(objectName);
    auto* layout = paddedRow(row, {4, 6, 0, 6}, 14);
    layout->addWidget(iconLabel(icon, AppTheme::current().scheme.primary, row));
    auto* label = TapRow::passive(namedLabel(objectName + QStringLiteral("Text"), row, text));
    // Notes and addresses are typed by people; without this QLabel could take text that looks like
    // markup for rich text and hide part of it.
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSize(15);
    label->setFont(font);
    label->setWordWrap(true);
    layout->addWidget(label, 1);
    if (trailing) {
        // copyButton() makes the button as a child of the sheet; from here the row owns it and it
        // goes when the row goes.
        trailing->setParent(row);
        layout->addWidget(trailing);
    }
    if (tap) {
        connect(row, &TapRow::clicked, this, std::move(tap));
    } else {
        // Without an action the row must not behave as if it could be tapped.
        row->setTappable(false);
    }
    return row;
}

// The handler captures its own copies of both strings, so it does not depend on the caller's
// arguments. `label` also forms the object name, as in "copy_IBAN".
QWidget* PersonDetailSheet::copyButton(const QString& text, const QString& label)
{
    QToolButton* button =
        headToolButton(QStringLiteral("copy_") + label, QStringLiteral("content_copy"),
                       QStringLiteral("Kopyala"), this, palette().placeholderText().color(), 18);
    connect(button, &QToolButton::clicked, this, [this, text, label] { copy(text, label); });
    return button;
}

// The label only words the message, for example "IBAN kopyalandı"; the clipboard gets `text` as it
// is.
void PersonDetailSheet::copy(const QString& text, const QString& label)
{
    QApplication::clipboard()->setText(text);
    SnackBar::show(this, label + QStringLiteral(" kopyalandı"));
}

void PersonDetailSheet::call(const QString& phone)
{
    // An address that cannot be opened is ignored without a word.
    const std::optional<QUrl> url = telUrl(phone);
    // Tests the optional first: a number of blanks only has no address to ask about.
    if (url && UrlLaunchService::canLaunch(*url)) {
        UrlLaunchService::launch(*url);
    }
}

void PersonDetailSheet::shareIban()
{
    // Runs as a slot, and Qt does not support exceptions thrown out of a slot into its event loop,
    // so everything is caught here.
    try {
        FileShareService::shareText(ibanShareText(m_person));
    } catch (...) {
        // Sharing reports nothing of its own.
    }
}

// `title` does three jobs: visible text, part of the object name and value of the signal.
// Rewording it for display therefore changes what the receiver gets.
void PersonDetailSheet::addDestination(QVBoxLayout* layout, const QString& icon,
                                       const QString& title, const QString& subtitle)
{
    const auto& scheme = AppTheme::current().scheme;
    auto* row = new TapRow(this);
    row->setObjectName(QStringLiteral("destination_") + title);
    auto* line = paddedRow(row, {4, 6, 4, 6}, 14);
    line->addWidget(iconLabel(icon, scheme.primary, row));
    QVBoxLayout* texts = addTextColumn(line, 0);
    auto* titleLabel = TapRow::passive(new QLabel(title, row));
    texts->addWidget(titleLabel);
    // Attendance passes no subtitle; skipping the label keeps an empty line out of the row.
    if (!subtitle.isEmpty()) {
        auto* subtitleLabel = TapRow::passive(new QLabel(subtitle, row));
        subtitleLabel->setStyleSheet(
            QStringLiteral("color: %1; font-size: 12px;").arg(scheme.onSurfaceVariant.name()));
        texts->addWidget(subtitleLabel);
    }
    line->addWidget(iconLabel(QStringLiteral("chevron_right"), scheme.onSurfaceVariant, row));
    // `title` is captured by copy, as the caller's string is gone by the time of the tap. As with
    // the buttons, the sheet closes before the signal goes out.
    connect(row, &TapRow::clicked, this, [this, title] {
        close();
        emit destinationChosen(title);
    });
    layout->addWidget(row);
}
