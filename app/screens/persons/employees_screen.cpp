/*
 * Shows the directory of persons with a search field, role chips and an add button. Rows go from
 * AppState into m_model, through m_proxy, which applies the search text and the role, and on to
 * m_list. Two nested stacks choose what is visible: the outer one between loading, failure, the
 * empty page and the list page, the inner one between the list and the "no match" text. Adding,
 * editing and deleting do not touch the rows here; AppState reports a change, and refresh brings
 * rows, counts and visible page up to date.
 */
#include "screens/persons/employees_screen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "providers/app_state.h"
#include "screens/import/excel_import_screen.h"
#include "screens/persons/employee_editor.h"
#include "screens/persons/person360_screen.h"
#include "screens/persons/person_detail_sheet.h"
#include "screens/persons/person_filter_proxy.h"
#include "services/app_shortcut_registry.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/chip_scroll_row.h"
#include "widgets/confirm_question.h"
#include "widgets/destination_placeholder.h"
#include "widgets/edge_layout.h"
#include "widgets/empty_state.h"
#include "widgets/floating_action_button.h"
#include "widgets/hint_label.h"
#include "widgets/list_page_body.h"
#include "widgets/loading_stack.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/person_role_style.h"
#include "widgets/person_tile_delegate.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/search_field.h"
#include "widgets/spotlight_target.h"
#include "widgets/still_shown.h"
#include "widgets/write_feedback.h"

namespace {

constexpr int kChipRowHeight = 46;

// Joins only the parts that exist: a phone and three documents give "0532 111 22 33  ·  3 belge",
// no documents leaves the phone alone, and neither gives an empty line.
QString subtitleOf(const AppState& state, const Employee& person)
{
    QStringList parts;
    if (!person.phone.isEmpty()) {
        parts.append(person.phone);
    }
    const int documents = state.countFor(person.id);
    if (documents > 0) {
        parts.append(TurkishFormat::formatCount(documents) + QStringLiteral(" belge"));
    }
    return parts.join(QStringLiteral("  ·  "));
}
}  // namespace

EmployeesScreen::EmployeesScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Kişiler"), parent), m_state(state)
{
    setObjectName(QStringLiteral("employeesScreen"));

    QHBoxLayout* subtitleRow =
        moduleSubtitleRow(QStringLiteral("Çalışan, müşteri ve tedarikçi kayıtları"), this);
    auto* import = headToolButton(QStringLiteral("importButton"), QStringLiteral("table_view"),
                                  QStringLiteral("Excel'den İçe Aktar"), this);
    connect(import, &QToolButton::clicked, this, [this] {
        PageStack::pushNew<ExcelImportScreen>(this, ExcelImportKind::employees, m_state);
    });
    subtitleRow->addWidget(import);
    body()->addLayout(subtitleRow);

    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);

    QPushButton* firstPerson = ListPageBody::firstButton(
        QStringLiteral("İlk kişiyi ekle"), QStringLiteral("firstPersonButton"),
        MaterialIcons::icon(QStringLiteral("person_add"), Qt::white, 18));
    connect(firstPerson, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
    m_empty = new EmptyState(
        QStringLiteral("groups"), QStringLiteral("Henüz kişi yok"),
        QStringLiteral("Çalışanları, müşterileri ve tedarikçileri buraya ekle. Çalışanlar için "
                       "belge ayrıştırma ve puantaj; diğerleri için telefon/IBAN rehberi tek "
                       "listede toplanır."),
        firstPerson, m_body, QStringLiteral("personsEmpty"));
    m_body->addWidget(m_empty);

    m_listPage = new QWidget(m_body);
    auto* column = paddedColumn(m_listPage, {16, 8, 16, 0}, 8);
    m_search = searchField(QStringLiteral("personSearch"), QStringLiteral("Ara: isim, telefon…"),
                           m_listPage);
    m_search->setClearButtonEnabled(true);
    m_search->setFrame(false);
    m_search->setMinimumHeight(44);
    m_search->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; border-radius: 12px; padding: 0 8px; }")
            .arg(AppTheme::current().scheme.surfaceContainerHigh.name()));
    column->addWidget(m_search);

    auto* chipScroll = new ChipScrollRow(kChipRowHeight, m_listPage);
    m_chips = new QButtonGroup(this);
    m_chips->setExclusive(true);
    // The empty text stands for all roles, both as the key in m_chipByRole and as the argument of
    // chooseRole. The chips start without a text, because refresh writes their labels together
    // with the counts.
    QStringList chipRoles = {QString()};
    chipRoles.append(PersonRoleStyle::roles());
    for (const QString& role : chipRoles) {
        QPushButton* chip = chipScroll->addChip(
            {}, QStringLiteral("roleChip_") + (role.isEmpty() ? QStringLiteral("all") : role),
            m_chips);
        m_chipByRole.insert(role, chip);
        connect(chip, &QPushButton::clicked, this, [this, role] { chooseRole(role); });
    }
    chipScroll->finish();
    column->addWidget(chipScroll);

    // The second column and the tiles below both call subtitleOf, which asks AppState for the
    // document count at that moment. The count is not part of the row, which is why refresh has to
    // repaint even when the persons are unchanged.
    m_model = new RecordTableModel<Employee>(
        {{QStringLiteral("Ad"), [](const Employee& e) { return e.fullName; }},
         {QStringLiteral("Bilgi"), [this](const Employee& e) { return subtitleOf(m_state, e); }},
         {QStringLiteral("Rol"), [](const Employee& e) { return PersonRoleStyle::label(e.role); }}},
        this);
    m_proxy = new PersonFilterProxy(m_model, this);
    connect(m_search, &QLineEdit::textChanged, m_proxy, &RecordFilterProxy::setSearchText);

    m_results = new QStackedWidget(m_listPage);
    m_list = PersonTileDelegate::makeList(
        QStringLiteral("personList"), m_model, m_proxy,
        [this](const Employee& e) { return subtitleOf(m_state, e); },
        [this](const Employee& person) { openDetail(person); }, m_results);
    m_results->addWidget(m_list);
    m_noMatch = centredLabel(QStringLiteral("Bu filtreye uyan kişi yok."),
                             QStringLiteral("noMatchText"), m_results);
    m_results->addWidget(m_noMatch);
    column->addWidget(m_results, 1);
    // Search text goes straight from the field to the proxy, so this is how the screen learns that
    // the matches have changed and can swap the list for the text or back.
    ListPageBody::refreshOn(m_proxy, this, [this] { showMatches(); });
    m_body->addWidget(m_listPage);

    m_fab =
        new FloatingActionButton(QStringLiteral("person_add"), QStringLiteral("Kişi Ekle"), this);
    m_fab->setObjectName(QStringLiteral("kisiler-add-fab"));
    SpotlightTarget::mark(m_fab, m_fab->objectName());
    m_fab->followCorner(24, 24);
    // Keeps space free at the end of the list, so that the last person can be scrolled clear of
    // the floating button.
    m_list->setBottomRoom(m_fab->roomUnder());
    connect(m_fab, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });

    AppShortcutRegistry::registerSearch(m_search, [this] { m_search->setFocus(); });
    AppShortcutRegistry::registerAddNew(this, [this] { openEditor(std::nullopt); });

    connect(&m_state, &AppState::changed, this, &EmployeesScreen::refresh);
    // Nothing has been signalled yet, so the first state is set by hand: the chip for all roles is
    // checked, and refresh fills the rows, the labels and the visible page.
    m_chipByRole.value(QString())->setChecked(true);
    refresh();
}

// The registered handlers capture this screen and would be called on a destroyed object if they
// stayed. The search field still exists here, since child widgets are deleted after this body has
// run.
EmployeesScreen::~EmployeesScreen()
{
    AppShortcutRegistry::unregisterSearch(m_search);
    AppShortcutRegistry::unregisterAddNew(this);
}

// Runs at each change of AppState, also for changes that have nothing to do with persons, so the
// rows are replaced only when they differ.
void EmployeesScreen::refresh()
{
    if (m_model->rows() != m_state.employees()) {
        m_model->setRows(m_state.employees());
    } else {
        // Same persons, maybe other document counts.
        m_list->viewport()->update();
    }
    // With three workers and one supplier, the chip for all shows 4, those two show 3 and 1, and a
    // role nobody has shows 0. A person whose role has no chip counts only in the first.
    QHash<QString, int> counts;
    for (const Employee& person : m_state.employees()) {
        ++counts[person.role];
    }
    for (auto it = m_chipByRole.cbegin(); it != m_chipByRole.cend(); ++it) {
        const int count =
            it.key().isEmpty() ? int(m_state.employees().size()) : counts.value(it.key());
        const QString label =
            it.key().isEmpty() ? QStringLiteral("Tümü") : PersonRoleStyle::label(it.key());
        it.value()->setText(
            QStringLiteral("%1 (%2)").arg(label, TurkishFormat::formatCount(count)));
    }
    if (const std::optional<QString> unread = m_state.personsUnreadReason()) {
        // A failed read is no empty directory: its reason shows instead of "İlk kişiyi ekle".
        // The persons are read again as at start-up, so that the way on is not a restart.
        m_body->failWithRetry(*unread, QStringLiteral("personsError"), [this] { m_state.load(); });
    } else {
        m_body->clearFailure();
    }
    // The loading state needs an empty list as well, so a repeated load leaves the persons already
    // shown in place. The cast gives both branches of the choice one pointer type.
    m_body->showState(m_state.isLoading() && m_state.employees().isEmpty(),
                      m_state.hasNoEmployees() ? static_cast<QWidget*>(m_empty) : m_listPage);
    showMatches();
}

// Counts the proxy's rows, that is, what is left after both the search and the role, and not the
// persons stored.
void EmployeesScreen::showMatches()
{
    m_results->setCurrentWidget(m_proxy->rowCount() > 0 ? static_cast<QWidget*>(m_list)
                                                        : m_noMatch);
}

// The role must be one of the keys in m_chipByRole, as the lookup result is used without a check.
// An empty role becomes nullopt, which removes the filter instead of looking for persons with an
// empty role.
void EmployeesScreen::chooseRole(const QString& role)
{
    m_chipByRole.value(role)->setChecked(true);
    m_proxy->setRoleFilter(role.isEmpty() ? std::nullopt : std::optional<QString>(role));
    showMatches();
}

// Without a person the editor opens for a new one. It takes its own copy, so nothing on this
// screen changes until AppState reports the save.
void EmployeesScreen::openEditor(const std::optional<Employee>& person)
{
    auto* editor = new EmployeeEditor(m_state, person);
    PageStack::pushOver(this, editor);
}

// The handlers hold a copy of the person, because the reference may belong to a row that refresh
// replaces while the sheet is open. Editing and deleting therefore start from the person as it was
// when the sheet opened.
void EmployeesScreen::openDetail(const Employee& person)
{
    auto* sheet = new PersonDetailSheet(person, this);
    connect(sheet, &PersonDetailSheet::editRequested, this, [this, person] { openEditor(person); });
    connect(sheet, &PersonDetailSheet::deleteRequested, this,
            [this, person] { confirmDelete(person); });
    connect(
        sheet, &PersonDetailSheet::destinationChosen, this, [this, person](const QString& title) {
            PageStack* stack = PageStack::of(this);
            if (!stack) {
                return;
            }
            // Destinations arrive as their visible titles, so this text must match the one the
            // sheet sends. The overall view is handled first and the other titles are looked up as
            // cards.
            if (title == QStringLiteral("360° Görünüm")) {
                stack->push(new Person360Screen(m_state, person));
                return;
            }
            const std::optional<Person360Screen::Card> card = Person360Screen::cardTitled(title);
            QWidget* page = card ? Person360Screen::areaPage(*card, m_state, person) : nullptr;
            // A title without a card, or a card without a page, still leads somewhere: a
            // placeholder that carries the title.
            stack->push(page ? page : new DestinationPlaceholder(title));
        });
    sheet->open();
}

// The person is taken by value because the coroutine may outlive the handler that started it. That
// handler drops the task, which is fine for QCoro: it starts at once and runs on by itself.
QCoro::Task<> EmployeesScreen::confirmDelete(Employee person)
{
    const QPointer<QWidget> self(this);
    const QString text =
        person.isWorker() ? QStringLiteral(
                                "Kişi silinecek. Ona atanmış belgeler \"Gelen Kutusu\"na taşınır, "
                                "silinmez.")
                          : QStringLiteral("Rehber kaydı silinecek.");
    // The order matters: the screen may disappear while the question is open, so it is checked
    // after the answer. The id comes last and guards the dereference below; a person without one
    // has nothing stored to delete.
    if (!confirmQuestion(this, person.fullName + QStringLiteral(" silinsin mi?"), text,
                         QStringLiteral("Sil")) ||
        !isStillShown(self) || !person.id) {
        co_return;
    }
    // The row is not removed here. It goes when AppState reports the change and refresh sets the
    // rows anew.
    co_await awaitDone(self, m_state.deleteEmployee(*person.id));
}
