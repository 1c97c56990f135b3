/*
 * Edits one cash entry on a private copy and returns it through record(), leaving the writing and
 * deleting to the caller. The constructor builds the fields to suit a new or stored entry and
 * whether the lists of persons and projects could be read. Most fields are read only in record(),
 * but the photo is different: picking or removing one changes the copy at once and showPhoto()
 * follows. Fields that were not built leave their pointer null, and the readers must test for
 * that.
 */
#include "screens/cash/cash_entry_dialog.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "models/text_limits.h"
#include "services/file_open_service.h"
#include "services/storage_service.h"
#include "services/ui/cross_platform_picker.h"
#include "utils/photo_reader.h"
#include "utils/validators.h"
#include "widgets/cash_colors.h"
#include "widgets/choice_unread.h"
#include "widgets/flow_layout.h"
#include "widgets/link_choice.h"
#include "widgets/money_field.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"

namespace {

const QStringList kQuickCategories{QStringLiteral("Nalbur"),    QStringLiteral("Malzeme"),
                                   QStringLiteral("Yakıt"),     QStringLiteral("Yemek"),
                                   QStringLiteral("Konaklama"), QStringLiteral("Yol"),
                                   QStringLiteral("İşçilik"),   QStringLiteral("Diğer")};
constexpr int kThumbnail = 36;

}  // namespace

// Passes empty failure texts, so an empty list here simply leaves its field out.
CashEntryDialog::CashEntryDialog(const CashEntry& entry, bool isNew, const QList<Employee>& persons,
                                 const QList<Project>& projects, QWidget* parent)
    : CashEntryDialog(entry, isNew, Choices{persons, projects, {}, {}}, parent)
{}

CashEntryDialog::CashEntryDialog(const CashEntry& entry, bool isNew, const Choices& choices,
                                 QWidget* parent)
    : FormDialog(parent, Frame::window), m_entry(entry)
{
    const QList<Employee>& persons = choices.persons;
    const QList<Project>& projects = choices.projects;
    setObjectName(QStringLiteral("cashEntryDialog"));
    setMessageColor(CashColors::expense());
    // As wide as the account entry beside it: narrower, the category chips stand one a row and
    // push the answers off a small screen.
    setMinimumWidth(380);
    QVBoxLayout* layout =
        startForm(isNew ? QStringLiteral("Yeni Kayıt") : QStringLiteral("Kaydı Düzenle"),
                  "cashEntryTitle", Look::Plain);

    auto* types = new QHBoxLayout;
    m_type = new QButtonGroup(this);
    auto* income = namedButton(QStringLiteral("entryIncome"), this, QStringLiteral("↓ Gelir"));
    auto* expense = namedButton(QStringLiteral("entryExpense"), this, QStringLiteral("↑ Gider"));
    for (QPushButton* button : {income, expense}) {
        button->setCheckable(true);
        types->addWidget(button);
    }
    // These ids carry the meaning: 1 is income and 0 is expense, as record() and showType() read
    // them. The group is exclusive, so checking one button releases the other.
    m_type->addButton(income, 1);
    m_type->addButton(expense, 0);
    (entry.isIncome ? income : expense)->setChecked(true);
    layout->addLayout(types);

    m_amount = addMoney(QStringLiteral("Tutar"), "entryAmount",
                        {Validators::AmountSign::Positive, false, kAmountMessage});
    // A new entry leaves the field blank instead of showing the amount it came with, so the user
    // has to type one.
    if (!isNew) {
        m_amount->setAmount(entry.amount);
    }
    m_amount->setMessageLabel(addMessage("entryAmountError", nullptr, MessageLook::Body));

    m_note = addLine(QStringLiteral("Açıklama"), "entryNote", entry.note);
    m_category = addLine(QStringLiteral("Kategori (opsiyonel)"), "entryCategory", entry.category);
    m_category->setMaxLength(TextLimits::kName);
    m_category->setPlaceholderText(QStringLiteral("ör. Malzeme, Yakıt"));
    auto* chips = new QWidget(this);
    auto* chipLayout = new FlowLayout(chips, 0, 6, 6);
    for (const QString& name : kQuickCategories) {
        auto* chip = namedButton(QStringLiteral("entryChip_") + name, chips, name);
        chipLayout->addWidget(chip);
        // Replaces whatever category was typed; it does not append to it.
        connect(chip, &QPushButton::clicked, this, [this, name] { m_category->setText(name); });
    }
    layout->addWidget(chips);

    // A person can be linked only while the entry is new. For a stored entry neither branch runs,
    // m_person stays null and personId() gives no id.
    if (isNew && !persons.isEmpty()) {
        m_person = addChoice(QStringLiteral("Kişiye bağla (opsiyonel)"), "entryPerson");
        m_person->setToolTip(QStringLiteral("Cari hesaba tahsilat/ödeme olarak işlenir"));
        m_person->setNoneText(QStringLiteral("—"));
        m_person->offer(persons, &Employee::fullName);
    } else if (isNew && !choices.personsFailure.isEmpty()) {
        addUnreadChoice(QStringLiteral("Kişiye bağla (opsiyonel)"), "entryPerson", kPersonsUnread,
                        choices.personsFailure);
    }
    if (!projects.isEmpty()) {
        m_project = addChoice(QStringLiteral("Projeye bağla (opsiyonel)"), "entryProject");
        m_project->setNoneText(QStringLiteral("—"));
        m_project->offer(projects, &Project::name);
        m_project->setStored(entry.projectId);
    } else if (!choices.projectsFailure.isEmpty()) {
        // Not m_project: saving keeps the entry's project as stored.
        addUnreadChoice(QStringLiteral("Projeye bağla (opsiyonel)"), "entryProject",
                        kProjectsUnread, choices.projectsFailure);
    }

    auto* photoRow = new QHBoxLayout;
    auto* camera = namedButton(QStringLiteral("entryCamera"), this, QStringLiteral("Fiş çek"));
    auto* gallery = namedButton(QStringLiteral("entryGallery"), this, QStringLiteral("Galeri"));
    m_thumbnail = namedButton(QStringLiteral("entryThumbnail"), this);
    m_thumbnail->setFixedSize(kThumbnail, kThumbnail);
    m_thumbnail->setIconSize(QSize(kThumbnail, kThumbnail));
    m_removePhoto = namedButton(QStringLiteral("entryRemovePhoto"), this, QStringLiteral("✕"));
    photoRow->addWidget(camera);
    photoRow->addWidget(gallery);
    photoRow->addWidget(m_thumbnail);
    photoRow->addWidget(m_removePhoto);
    photoRow->addStretch();
    layout->addLayout(photoRow);
    connect(camera, &QPushButton::clicked, this, &CashEntryDialog::pickPhoto);
    connect(gallery, &QPushButton::clicked, this, &CashEntryDialog::pickPhoto);
    connect(m_thumbnail, &QPushButton::clicked, this, [this] {
        if (m_entry.photoPath) {
            FileOpenService::open(*m_entry.photoPath);
        }
    });
    connect(m_removePhoto, &QPushButton::clicked, this, [this] {
        // Only the path in the copied entry is cleared; the image file is not touched here.
        m_entry.photoPath.reset();
        showPhoto();
    });

    m_when = new QDateTimeEdit(QDateTime::fromMSecsSinceEpoch(entry.ts), this);
    m_when->setObjectName(QStringLiteral("entryWhen"));
    m_when->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm"));
    m_when->setCalendarPopup(true);
    // A stored date outside the picker's days stays as it is instead of being clamped.
    const QDate stored = m_when->date();
    // An entry of 03.05.2012 gives a range from that day to 01.01.2100, while one of 2024 leaves
    // both limits at their usual 2015 and 2100.
    m_when->setDateRange(std::min(QDate(2015, 1, 1), stored), std::max(QDate(2100, 1, 1), stored));
    m_when->setDateTime(QDateTime::fromMSecsSinceEpoch(entry.ts));
    // Read back from the field rather than built from entry.ts, so record() compares two values
    // that went through the same widget, and a difference means the field was changed.
    m_shownWhen = m_when->dateTime();
    layout->addWidget(m_when);

    QDialogButtonBox* buttons = addBoxAnswers("entrySave", QStringLiteral("Kaydet"), "entryCancel");
    if (!isNew) {
        QPushButton* remove =
            buttons->addButton(QStringLiteral("Sil"), QDialogButtonBox::DestructiveRole);
        remove->setObjectName(QStringLiteral("entryDelete"));
        // QDialog uses 0 for rejected and 1 for accepted, so 2 tells the caller apart that
        // deletion was asked for. The dialog deletes nothing itself.
        connect(remove, &QPushButton::clicked, this, [this] { done(kDeleteRequested); });
    }
    // idClicked comes from clicks, not from the setChecked() above, so the first placeholder needs
    // the direct call.
    connect(m_type, &QButtonGroup::idClicked, this, &CashEntryDialog::showType);
    showType();
    showPhoto();
    if (isNew) {
        m_amount->setFocus();
    }
}

// Starts from the private copy, which keeps the fields the form does not show and already holds
// the current photo path.
CashEntry CashEntryDialog::record() const
{
    CashEntry entry = m_entry;
    entry.amount = m_amount->amount();
    entry.isIncome = m_type->checkedId() == 1;
    entry.note = m_note->text().trimmed();
    entry.category = m_category->text().trimmed();
    // An untouched time keeps its seconds and milliseconds, or saving would move the entry.
    QDateTime when = m_when->dateTime();
    // An entry stored at 14:30:45.120 keeps exactly that time if the field was left alone. Set to
    // 14:35, it is saved as 14:35:00.000, because QTime built from hour and minute has zero
    // seconds and milliseconds.
    if (when != m_shownWhen) {
        when.setTime(QTime(when.time().hour(), when.time().minute()));
        entry.ts = when.toMSecsSinceEpoch();
    }
    // With a field, its choice replaces the stored project, even when the choice is none. Without
    // one, the project already in the copy stays.
    if (m_project) {
        entry.projectId = m_project->chosenId();
    }
    return entry;
}

std::optional<qint64> CashEntryDialog::personId() const
{
    return m_person ? m_person->chosenId() : std::nullopt;
}

// The field is deliberately not handed back or kept in a member: record() and personId() see a
// null pointer and ignore it, so a disabled field cannot overwrite a stored link.
void CashEntryDialog::addUnreadChoice(const QString& label, const char* name,
                                      const QString& unreadText, const QString& reason)
{
    LinkChoice* choice = addChoice(label, name);
    choice->setEnabled(false);
    markChoiceUnread(choice, unreadText, reason);
}

void CashEntryDialog::showType()
{
    m_note->setPlaceholderText(m_type->checkedId() == 1
                                   ? QStringLiteral("ör. Hakediş, Avans, Başlangıç")
                                   : QStringLiteral("ör. Nalbur, Otel, Yemek, İnox taş"));
}

void CashEntryDialog::pickPhoto()
{
    const std::optional<PickedFile> picked = CrossPlatformPicker::pickImage(this);
    if (!picked) {
        return;
    }
    try {
        // The path is assigned only after saveReceipt() has returned. If it throws, the entry
        // keeps its earlier photo and the thumbnail stays as it was; a cancelled pick above also
        // changes nothing.
        m_entry.photoPath = StorageService::saveReceipt(picked->path());
    } catch (...) {
        showCaughtFailure(this);
        return;
    }
    showPhoto();
}

void CashEntryDialog::showPhoto()
{
    const bool has = m_entry.photoPath.has_value();
    m_thumbnail->setVisible(has);
    m_removePhoto->setVisible(has);
    if (has) {
        // Icon sizes are in logical pixels, so the image is read at the screen's real density: 36
        // becomes 72 at a ratio of 2. Reading it at 36 would look blurred there.
        const QSize shown = m_thumbnail->iconSize() * m_thumbnail->devicePixelRatioF();
        m_thumbnail->setIcon(QPixmap::fromImage(PhotoReader::read(*m_entry.photoPath, shown)));
    }
}

void CashEntryDialog::check()
{
    // The amount is the only field checked here; note, category and links may stay empty.
    checkMoney(m_amount);
}
