/*
 * Builds and runs the form for one person. The constructor lays out the widgets, fills them from
 * the given person or an empty one, and only then connects change tracking, so filling does not
 * count as an edit. Text stays in its widgets, while the role, colour and photo path live in
 * members that their setters keep in step with what is drawn. A new person's state also travels
 * through a JSON draft, out by collectDraft and back by applyDraft. On saving, validate shows the
 * messages, and write builds a copy from the form and hands it to AppState.
 */
#include "screens/persons/employee_editor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "engine/duplicate_check_service.h"
#include "models/text_limits.h"
#include "providers/app_state.h"
#include "services/storage_service.h"
#include "services/ui/cross_platform_picker.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "utils/comma_list.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "utils/validators.h"
#include "widgets/confirm_dialog.h"
#include "widgets/draft_editor.h"
#include "widgets/edge_layout.h"
#include "widgets/form_dialog.h"
#include "widgets/form_errors.h"
#include "widgets/hint_label.h"
#include "widgets/money_field.h"
#include "widgets/person_avatar.h"
#include "widgets/person_role_style.h"
#include "widgets/popup_actions.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/text_length_limit.h"
#include "widgets/tile_painter.h"
#include "widgets/unsaved_changes_guard.h"
#include "widgets/variant_button.h"

namespace {

constexpr int kPhotoRadius = 40;
constexpr int kSwatchRadius = 18;
const QString kRequired = QStringLiteral("Bu alan gerekli");
const QString kWarningColor = QStringLiteral("#EF6C00");

// A key missing from the draft yields an undefined value, whose toString is an empty string, so
// the caller clears that field instead of failing.
QString draftText(const QJsonObject& draft, const char* key)
{
    return draft.value(QLatin1String(key)).toString();
}

// Stores the person as new or over the stored one; true once stored.
QCoro::Task<bool> keep(AppState& state, Employee person, bool stored)
{
    if (stored) {
        co_await state.updateEmployee(std::move(person));
    } else {
        co_await state.addEmployee(std::move(person));
    }
    co_return true;
}

}  // namespace

// ARGB numbers with full opacity: 4279592384 is 0xFF1565C0, that is alpha FF, red 15, green 65 and
// blue C0. Such values exceed a signed 32-bit int, hence qint64. The position in this list is also
// the position in m_swatches, and setColor relies on that.
const QList<qint64>& EmployeeEditor::colors()
{
    static const QList<qint64> all = {4279592384, 4281236786, 4291176488,
                                      4285143962, 4293880832, 4278223759};
    return all;
}

// Returning nothing for 0 lets fill show a person without a wage as a blank field rather than as
// "0".
QString EmployeeEditor::wageText(double wage)
{
    if (wage <= 0) {
        return {};
    }
    // The shared writer with its unneeded decimals dropped: 850 and 850,5.
    return TurkishFormat::formatTrimmed(wage, 2);
}

EmployeeEditor::EmployeeEditor(AppState& state, std::optional<Employee> person, QWidget* parent)
    : EditorPage(QStringLiteral("employeeEditor"), parent),
      m_state(state),
      m_person(std::move(person))
{
    const auto& theme = AppTheme::current();
    Form form;
    form.title = m_person ? QStringLiteral("Kişiyi Düzenle") : QStringLiteral("Yeni Kişi");
    form.footSave = true;
    form.barSave = false;
    form.footSaveIcon = false;
    QVBoxLayout* column = buildForm(form);
    QWidget* page = formPage();
    // The field pointers are not set yet here, so these callbacks must not run before the widgets
    // below exist. The draft is kept for a new person only, by the second argument.
    keepDraft(
        kDraftKey, !m_person, [this] { return collectDraft(); },
        [this](const QJsonObject& draft) { applyDraft(draft); }, [this] { resetForm(); });
    if (!m_person) {
        // A new person's input lives on in its draft: leaving does not ask.
        disconnect(draft(), &DraftEditor::dirtyChanged, guard(), &UnsavedChangesGuard::setDirty);
    }

    m_photoButton = new QToolButton(page);
    m_photoButton->setObjectName(QStringLiteral("photoButton"));
    m_photoButton->setAutoRaise(true);
    m_photoButton->setIconSize(QSize(2 * kPhotoRadius, 2 * kPhotoRadius));
    connect(m_photoButton, &QToolButton::clicked, this, &EmployeeEditor::openPhotoMenu);
    column->addWidget(m_photoButton, 0, Qt::AlignHCenter);

    column->addWidget(fontLabel(QStringLiteral("Rol"), theme.titleMedium(), page));
    auto* roles = new QHBoxLayout;
    auto* roleGroup = new QButtonGroup(this);
    // Each chip is stored under its role text so that setRole can find it again. The clicked
    // signal comes from the user and not from setChecked, so fill and applyDraft can select a chip
    // without reporting a change.
    for (const QString& role : PersonRoleStyle::roles()) {
        QPushButton* chip = variantButton(QStringLiteral("role_") + role, QStringLiteral("chip"),
                                          page, PersonRoleStyle::label(role));
        chip->setCheckable(true);
        roleGroup->addButton(chip);
        m_roleChips.insert(role, chip);
        roles->addWidget(chip);
        connect(chip, &QPushButton::clicked, this, [this, role] {
            setRole(role);
            optionChanged();
        });
    }
    roles->addStretch();
    column->addLayout(roles);

    m_subcontractor = new QCheckBox(QStringLiteral("Bu bir taşeron firması"), page);
    m_subcontractor->setObjectName(QStringLiteral("subcontractorBox"));
    m_subcontractor->setToolTip(QStringLiteral("Taşeron modülünde listelenir"));
    // Connected to clicked rather than toggled, so that setChecked in fill and applyDraft does not
    // count as the user's edit.
    connect(m_subcontractor, &QCheckBox::clicked, this, &EmployeeEditor::optionChanged);
    column->addWidget(m_subcontractor);

    m_name = addLine(page, "nameField", QStringLiteral("Ad Soyad *"),
                     QStringLiteral("ör. Ahmet Yılmaz"), 100);
    // addLine names the title after the field, "nameField" plus "Label". The two texts must stay
    // in step: a failed lookup gives null, and setRole uses the pointer without a check.
    m_nameLabel = page->findChild<QLabel*>(QStringLiteral("nameFieldLabel"));
    m_nameError = addError(page, "nameError");
    // The icon and the text share one row widget, so checkDuplicate shows or hides both with a
    // single call. It starts hidden because no name has been checked yet.
    m_duplicateRow = new QWidget(page);
    auto* duplicateLine = edgeRow(m_duplicateRow);
    duplicateLine->addWidget(
        iconOnlyLabel(QStringLiteral("info"), QColor(kWarningColor), 16, m_duplicateRow), 0,
        Qt::AlignTop);
    m_duplicate = wrappedLabel({}, m_duplicateRow, QStringLiteral("duplicateWarning"));
    m_duplicate->setStyleSheet(QStringLiteral("color: %1;").arg(kWarningColor));
    duplicateLine->addWidget(m_duplicate, 1);
    m_duplicateRow->hide();
    column->addWidget(m_duplicateRow);
    m_phone = addLine(page, "phoneField", QStringLiteral("Telefon"),
                      QStringLiteral("0532 111 22 33"), 20);
    m_phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_phoneError = addError(page, "phoneError");
    m_email = addLine(page, "emailField", QStringLiteral("E-posta"),
                      QStringLiteral("ör. ornek@firma.com"), TextLimits::kName,
                      QStringLiteral("Müşteride doluysa servis tamamlanınca otomatik "
                                     "bilgilendirme gönderilebilir"));
    m_email->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_emailError = addError(page, "emailError");
    m_iban = addLine(page, "ibanField", QStringLiteral("IBAN"), QStringLiteral("TR.."), 26);
    m_ibanError = addError(page, "ibanError");
    m_bank = addLine(page, "bankField", QStringLiteral("Banka adı"),
                     QStringLiteral("ör. Ziraat Bankası"), TextLimits::kName,
                     QStringLiteral("IBAN paylaşımında ad ile birlikte gönderilir"));
    m_invoiceAddr = addLabelledTextBox(column, QStringLiteral("Fatura adresi (firma/tedarikçi)"),
                                       QStringLiteral("invoiceAddressField"), 2, 20);
    TextLengthLimit::apply(m_invoiceAddr, TextLimits::kNote);
    m_idNo = addLine(page, "idNumberField", QStringLiteral("TC / Sicil / Vergi No (opsiyonel)"), {},
                     20, QStringLiteral("Belgede geçerse eşleştirmeyi kesinleştirir"));
    m_idNo->setInputMethodHints(Qt::ImhDigitsOnly);
    m_aliases = addLine(page, "aliasesField", QStringLiteral("Takma adlar / alternatif yazımlar"),
                        QStringLiteral("virgülle ayır: Memo, M. Yılmaz"), 0);
    // The title, field, help and error of the wage sit in a box of their own, so that setRole can
    // hide them together. The box needs its layout before addLine and addError, which add to the
    // layout of the widget they are given.
    m_wageBox = new QWidget(page);
    edgeColumn(m_wageBox);
    // Made here because addLine would create a plain line edit. m_wage keeps the MoneyField type,
    // which validate and write need for reading() and amount().
    m_wage = new MoneyField(QString(), {Validators::AmountSign::NotNegative, true}, m_wageBox);
    addLine(m_wageBox, "wageField", QStringLiteral("Günlük ücret / yevmiye (opsiyonel)"), {}, 0,
            QStringLiteral("Puantaj ücret hesabı için"), m_wage);
    m_wageError = addError(m_wageBox, "wageError");
    column->addWidget(m_wageBox);
    m_note = addLabelledTextBox(column, QStringLiteral("Not (adres, açıklama…)"),
                                QStringLiteral("noteField"), 2, 20);
    TextLengthLimit::apply(m_note, TextLimits::kNote);

    column->addWidget(fontLabel(QStringLiteral("Renk"), theme.titleMedium(), page));
    auto* swatches = new QHBoxLayout;
    // One button for each colour, appended in the order of colors(), so the same index serves both
    // lists in setColor. The colour is copied into the handler, as the loop variable is gone by
    // the time of a click.
    for (int i = 0; i < colors().size(); ++i) {
        auto* swatch = new QToolButton(page);
        swatch->setObjectName(QStringLiteral("color_%1").arg(i));
        swatch->setFixedSize(2 * kSwatchRadius + 4, 2 * kSwatchRadius + 4);
        swatch->setIconSize(QSize(2 * kSwatchRadius, 2 * kSwatchRadius));
        swatch->setAutoRaise(true);
        const qint64 color = colors()[i];
        connect(swatch, &QToolButton::clicked, this, [this, color] {
            setColor(color);
            optionChanged();
        });
        m_swatches.append(swatch);
        swatches->addWidget(swatch);
    }
    swatches->addStretch();
    column->addLayout(swatches);

    finishForm();

    // Needs the widgets built above, since the setters called by fill touch the name title, the
    // wage box, the swatches and the photo button. It comes before the watches and the duplicate
    // check are connected, so opening a stored person neither marks it changed nor warns about its
    // name.
    fill(m_person.value_or(Employee()));
    // A new person starts as a worker, whatever role the empty Employee carried into fill.
    if (!m_person) {
        m_role = QStringLiteral("calisan");
        setRole(m_role);
    }
    // The list type is spelled out because m_wage is a MoneyField pointer: with mixed pointer
    // types the compiler could not deduce it.
    for (QLineEdit* field : std::initializer_list<QLineEdit*>{m_name, m_phone, m_email, m_iban,
                                                              m_bank, m_idNo, m_aliases, m_wage}) {
        draft()->watch(field);
    }
    draft()->watch(m_invoiceAddr);
    draft()->watch(m_note);
    connect(m_name, &QLineEdit::textChanged, this, &EmployeeEditor::checkDuplicate);
    // Restoring comes last, so a name brought back from the draft also passes through
    // checkDuplicate, which is connected by now.
    if (!m_person) {
        draft()->restore();
    }
}

// Stacks the title, the field and the optional help in the page's layout, which must already
// exist. A maxLength of 0 sets no limit, as for the aliases and the wage. The object name is put
// on the field, and with "Label" added on its title.
QLineEdit* EmployeeEditor::addLine(QWidget* page, const char* objectName, const QString& label,
                                   const QString& hint, int maxLength, const QString& help,
                                   QLineEdit* field)
{
    auto* title = namedLabel(QLatin1String(objectName) + QStringLiteral("Label"), page, label);
    page->layout()->addWidget(title);
    if (!field) {
        field = new QLineEdit(page);
    }
    field->setObjectName(QLatin1String(objectName));
    field->setPlaceholderText(hint);
    if (maxLength > 0) {
        field->setMaxLength(maxLength);
    }
    page->layout()->addWidget(field);
    if (!help.isEmpty()) {
        page->layout()->addWidget(hintLabel(help, page));
    }
    return field;
}

QLabel* EmployeeEditor::addError(QWidget* page, const char* objectName)
{
    QLabel* label = FormErrors::message(objectName, page);
    page->layout()->addWidget(label);
    return label;
}

// Sets the widgets through the same setters that a click uses, but without optionChanged. Aliases
// become one line, so "Memo" and "M. Yılmaz" show as "Memo, M. Yılmaz", which write splits again
// at the commas.
void EmployeeEditor::fill(const Employee& person)
{
    m_name->setText(person.fullName);
    m_phone->setText(person.phone);
    m_email->setText(person.email);
    m_iban->setText(person.iban);
    m_bank->setText(person.bankName);
    m_invoiceAddr->setPlainText(person.invoiceAddress);
    m_idNo->setText(person.idNumber);
    m_aliases->setText(person.aliases.join(QStringLiteral(", ")));
    m_wage->setText(wageText(person.dailyWage));
    m_note->setPlainText(person.note);
    m_subcontractor->setChecked(person.isSubcontractor);
    setRole(person.role);
    setColor(person.color);
    setPhotoPath(person.photoPath);
}

// The keys must match those read in applyDraft. The wage and the aliases are kept as typed rather
// than parsed, so a half-written amount comes back as it was left.
QJsonObject EmployeeEditor::collectDraft() const
{
    return {{QStringLiteral("fullName"), m_name->text()},
            {QStringLiteral("phone"), m_phone->text()},
            {QStringLiteral("email"), m_email->text()},
            {QStringLiteral("iban"), m_iban->text()},
            {QStringLiteral("bankName"), m_bank->text()},
            {QStringLiteral("invoiceAddress"), m_invoiceAddr->toPlainText()},
            {QStringLiteral("idNumber"), m_idNo->text()},
            {QStringLiteral("aliases"), m_aliases->text()},
            {QStringLiteral("wage"), m_wage->text()},
            {QStringLiteral("note"), m_note->toPlainText()},
            {QStringLiteral("role"), m_role},
            {QStringLiteral("isSubcontractor"), m_subcontractor->isChecked()},
            {QStringLiteral("color"), m_color},
            {QStringLiteral("photoPath"), m_photoPath}};
}

// A text missing from the draft empties its field, whereas a missing choice leaves the current one
// alone. Without the contains checks, a draft with no role would call setRole with an empty text
// and hide the wage box.
void EmployeeEditor::applyDraft(const QJsonObject& draft)
{
    m_name->setText(draftText(draft, "fullName"));
    m_phone->setText(draftText(draft, "phone"));
    m_email->setText(draftText(draft, "email"));
    m_iban->setText(draftText(draft, "iban"));
    m_bank->setText(draftText(draft, "bankName"));
    m_invoiceAddr->setPlainText(draftText(draft, "invoiceAddress"));
    m_idNo->setText(draftText(draft, "idNumber"));
    m_aliases->setText(draftText(draft, "aliases"));
    m_wage->setText(draftText(draft, "wage"));
    m_note->setPlainText(draftText(draft, "note"));
    if (draft.contains(QStringLiteral("role"))) {
        setRole(draft.value(QStringLiteral("role")).toString());
    }
    if (draft.contains(QStringLiteral("isSubcontractor"))) {
        m_subcontractor->setChecked(draft.value(QStringLiteral("isSubcontractor")).toBool());
    }
    if (draft.contains(QStringLiteral("color"))) {
        // A colour that is not stored as an integer falls back to the default one.
        setColor(draft.value(QStringLiteral("color")).toInteger(Employee::kDefaultColor));
    }
    if (draft.contains(QStringLiteral("photoPath"))) {
        setPhotoPath(draft.value(QStringLiteral("photoPath")).toString());
    }
}

// fill does not touch the error labels, so messages from an earlier refused save are hidden here.
// The duplicate warning needs no line of its own: emptying a typed name emits textChanged, which
// runs checkDuplicate.
void EmployeeEditor::resetForm()
{
    fill(Employee());
    for (QLabel* error : {m_nameError, m_phoneError, m_emailError, m_ibanError, m_wageError}) {
        error->hide();
    }
}

// Switches the parts of the form that depend on the role: the name title, the subcontractor box
// for "tedarikci" and the wage box for "calisan". Hiding does not clear what those widgets hold,
// so validate and write test the role again before using them.
void EmployeeEditor::setRole(const QString& role)
{
    m_role = role;
    if (QAbstractButton* chip = m_roleChips.value(role)) {
        chip->setChecked(true);
    } else {
        // A role text outside the four: no chip is chosen until the user picks one.
        for (QAbstractButton* other : std::as_const(m_roleChips)) {
            other->setChecked(false);
        }
    }
    const bool worker = role == QLatin1String("calisan");
    m_nameLabel->setText(worker ? QStringLiteral("Ad Soyad *")
                                : QStringLiteral("Ad / Firma adı *"));
    m_subcontractor->setVisible(role == QLatin1String("tedarikci"));
    m_wageBox->setVisible(worker);
}

// Redraws all swatches, as the tick has to leave the old one too. A colour outside colors() gets
// no tick but stays in m_color, so saving keeps it.
void EmployeeEditor::setColor(qint64 color)
{
    m_color = color;
    for (int i = 0; i < m_swatches.size(); ++i) {
        const int side = 2 * kSwatchRadius;
        QPixmap pixmap =
            TilePainter::roundBadge(side, QColor::fromRgba(static_cast<QRgb>(colors()[i])));
        if (colors()[i] == color) {
            // The tick is centred: with a side of 36 it is 18 wide and starts at 9, leaving 9 on
            // the far side. The temporary painter ends with this statement, before the pixmap is
            // used as an icon.
            QPainter(&pixmap).drawPixmap(
                side / 4, side / 4,
                MaterialIcons::pixmap(QStringLiteral("check"), Qt::white, side / 2));
        }
        m_swatches[i]->setIcon(pixmap);
        m_swatches[i]->setChecked(colors()[i] == color);
    }
    showPhoto();
}

void EmployeeEditor::setPhotoPath(const QString& path)
{
    m_photoPath = path;
    showPhoto();
}

// Composes the button's picture from m_photoPath. When the file is gone the grey person icon
// shows, but the path itself is kept and would be saved again.
void EmployeeEditor::showPhoto()
{
    const int side = 2 * kPhotoRadius;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!m_photoPath.isEmpty() && QFileInfo::exists(m_photoPath)) {
        Employee shown;
        shown.photoPath = m_photoPath;
        painter.drawPixmap(0, 0, PersonAvatar::pixmap(shown, kPhotoRadius));
    } else {
        // With a side of 80 the icon is 40 wide and starts at 20, so it sits in the middle of the
        // grey disc.
        TilePainter::dot(&painter, QRectF(0, 0, side, side), QColor(0xEE, 0xEE, 0xEE));
        painter.drawPixmap(
            kPhotoRadius / 2, kPhotoRadius / 2,
            MaterialIcons::pixmap(QStringLiteral("person"), Shade::grey500, kPhotoRadius));
    }
    // The camera badge at the lower right.
    const int badge = 26;
    // The badge covers 54 to 80 both ways. Its icon is 16 wide and starts at 59, which leaves a
    // rim of 5 around it.
    TilePainter::dot(&painter, QRectF(side - badge, side - badge, badge, badge),
                     AppTheme::current().scheme.primary);
    painter.drawPixmap(
        side - badge + 5, side - badge + 5,
        MaterialIcons::pixmap(QStringLiteral("photo_camera"), Qt::white, badge - 10));
    // Painting must end before the pixmap is handed to the icon, since a pixmap should not be
    // copied while a painter is still active on it.
    painter.end();
    m_photoButton->setIcon(pixmap);
}

void EmployeeEditor::openPhotoMenu()
{
    const QColor text = palette().text().color();
    const auto pick = [this] { pickPhoto(); };
    QList<PopupAction> actions = {
        {QStringLiteral("Fotoğraf çek"),
         {},
         pick,
         MaterialIcons::icon(QStringLiteral("photo_camera"), text)},
        {QStringLiteral("Galeriden seç"),
         {},
         pick,
         MaterialIcons::icon(QStringLiteral("image"), text)},
    };
    // Tests the path and not the file, so a link to a vanished picture can still be removed.
    if (!m_photoPath.isEmpty()) {
        // The file stays where it is; only the link goes.
        actions.append({QStringLiteral("Fotoğrafı kaldır"), QStringLiteral("removePhotoAction"),
                        [this] {
                            setPhotoPath({});
                            optionChanged();
                        },
                        MaterialIcons::icon(QStringLiteral("delete"), Shade::red800)});
    }
    popupActions(this, QStringLiteral("photoMenu"), actions,
                 m_photoButton->mapToGlobal(m_photoButton->rect().bottomLeft()));
}

void EmployeeEditor::pickPhoto()
{
    const QPointer<QWidget> self(this);
    const std::optional<PickedFile> picked = CrossPlatformPicker::pickImage(this);
    // The page may have been closed while the picker was open. The guarded pointer is tested
    // before a member is touched, and a cancelled pick ends here as well.
    if (!picked || !isStillShown(self)) {
        return;
    }
    QString path;
    // Reading the picked file and storing it may both throw. m_photoPath is set only after both
    // succeeded, so a failure leaves the shown picture and the draft untouched.
    try {
        path = StorageService::savePersonPhoto(picked->readAsBytes(),
                                               QFileInfo(picked->name()).suffix());
    } catch (...) {
        // The picture stays as it was; the reason shows.
        SnackBar::show(this, friendlyError(std::current_exception()));
        return;
    }
    setPhotoPath(path);
    optionChanged();
}

void EmployeeEditor::optionChanged()
{
    // A choice counts like a typed change: it marks a stored person changed and a new
    // person's draft follows it.
    draft()->changed();
}

// Runs at each change of the name and only warns: validate does not look at the result. A stored
// person's own id is passed along so that it can be left out of the search.
void EmployeeEditor::checkDuplicate()
{
    const std::optional<MatchResult> match = DuplicateCheckService::findPossibleDuplicate(
        m_name->text(), m_state.employees(), m_person ? m_person->id : std::nullopt);
    const std::optional<qint64> id =
        match ? std::optional<qint64>(match->employee.id.value_or(0)) : std::nullopt;
    // Typing on while the same person matches changes nothing. Going from no match to person 7
    // counts one redraw, further letters that still match 7 count none, and losing the match
    // counts a second and hides the row.
    if (id == m_duplicateId) {
        return;
    }
    m_duplicateId = id;
    ++m_duplicateRedraws;
    if (match) {
        m_duplicate->setText(
            QStringLiteral("\"") + match->employee.fullName +
            QStringLiteral("\" ile benzer — bu kayıt daha önce eklenmiş olabilir."));
    }
    m_duplicateRow->setVisible(match.has_value());
}

// Checks every field before returning, so that the messages appear together and not one per
// attempt. A name made of spaces counts as empty.
bool EmployeeEditor::validate()
{
    const std::optional<QString> name =
        m_name->text().trimmed().isEmpty() ? std::optional<QString>(kRequired) : std::nullopt;
    const std::optional<QString> phone = Validators::validatePhone(m_phone->text());
    const std::optional<QString> email = Validators::validateEmail(m_email->text());
    const std::optional<QString> iban = Validators::validateIban(m_iban->text());
    // The wage is read only for a worker. For other roles its box is hidden, and a refusal there
    // would block saving with a message that nobody can see.
    const std::optional<QString> wage =
        m_role == QLatin1String("calisan") ? m_wage->reading().message : std::nullopt;
    FormDialog::showRefusal(m_nameError, name.value_or(QString()));
    FormDialog::showRefusal(m_phoneError, phone.value_or(QString()));
    FormDialog::showRefusal(m_emailError, email.value_or(QString()));
    FormDialog::showRefusal(m_ibanError, iban.value_or(QString()));
    FormDialog::showRefusal(m_wageError, wage.value_or(QString()));
    // The fields are listed in their order on the form, with null for an accepted one, so the
    // first non-null entry is the topmost refused field.
    FormErrors::revealFirst({name ? m_name : nullptr, phone ? m_phone : nullptr,
                             email ? m_email : nullptr, iban ? m_iban : nullptr,
                             wage ? m_wage : nullptr});
    return !name && !phone && !email && !iban && !wage;
}

QCoro::Task<bool> EmployeeEditor::write()
{
    const bool worker = m_role == QLatin1String("calisan");
    const QString fullName = m_name->text().trimmed();
    // Starting from a copy of the stored person keeps its id and whatever else the form does not
    // show. m_person itself is not changed, so a refused save can be tried again.
    Employee person = m_person.value_or(Employee(fullName, m_role));
    person.fullName = fullName;
    person.role = m_role;
    person.phone = m_phone->text().trimmed();
    person.email = m_email->text().trimmed();
    person.iban = m_iban->text().trimmed();
    person.bankName = m_bank->text().trimmed();
    person.invoiceAddress = m_invoiceAddr->toPlainText().trimmed();
    person.photoPath = m_photoPath;
    person.note = m_note->toPlainText().trimmed();
    person.idNumber = m_idNo->text().trimmed();
    person.aliases = splitCommaList(m_aliases->text());
    person.color = m_color;
    // The box keeps its tick when the role changes and hides it, so the role is tested too: a
    // ticked supplier turned into a worker is saved as no subcontractor.
    person.isSubcontractor = m_role == QLatin1String("tedarikci") && m_subcontractor->isChecked();
    // A stored person who is not a worker keeps the wage already on record: someone with 850 who
    // becomes a supplier still has 850 if made a worker again. A new one gets 0, even if an amount
    // was typed before the role changed.
    if (worker) {
        person.dailyWage = m_wage->amount();
    } else if (!m_person) {
        person.dailyWage = 0;
    }
    // Success is read from the presence of a result, not from its value, which is why keep returns
    // something at all.
    const std::optional<bool> stored =
        co_await store(keep(m_state, std::move(person), m_person.has_value()));
    co_return stored.has_value();
}
