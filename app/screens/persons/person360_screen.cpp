/*
 * Builds a page about one person out of a fixed table of cards and fills the cards with figures
 * read in the background. The constructor makes one card per table entry, then queues load(),
 * which awaits the reads one after another, stores what it got in m_figures and calls refresh().
 * refresh() does no reading: it works out visibility and text from m_figures, m_loading and
 * m_failed, so it can run again on each change signal. A tap goes through openCard() and pageFor()
 * to areaPage(), which builds the area's own page.
 */
#include "screens/persons/person360_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "modules/module_settings_service.h"
#include "operations/client_offers.h"
#include "operations/zimmet_operations.h"
#include "providers/app_state.h"
#include "screens/cari/cari_screen.h"
#include "screens/leave/leave_screen.h"
#include "screens/performance/performance_screen.h"
#include "screens/personal_docs/employee_docs_screen.h"
#include "screens/persons/person360_texts.h"
#include "screens/persons/summary_card.h"
#include "screens/puantaj/employee_puantaj_screen.h"
#include "screens/zimmet/zimmet_screen.h"
#include "theme/app_theme.h"
#include "utils/clock.h"
#include "widgets/ground_card.h"
#include "widgets/hint_label.h"
#include "widgets/loading_stack.h"
#include "widgets/page_stack.h"
#include "widgets/person_avatar.h"
#include "widgets/person_role_style.h"
#include "widgets/scroll_page.h"
#include "widgets/still_shown.h"
#include "widgets/variant_button.h"

namespace {

constexpr int kOverviewAvatarRadius = 28;

// Whose card it is.
enum class Holder { anyone, worker, trader };

// One row of the table that drives the page: the constructor, refresh(), shownCards() and
// cardTitled() walk it, so a new card needs an entry here as well as its read in load(), its text
// in refresh() and its case in areaPage().
struct CardLook {
    Person360Screen::Card card;
    const char* icon;
    QRgb color;
    const char* title;
    Holder holder;
    // What this machine must offer and the module that must be on; none where null.
    const char* offer;
    // Looked up in the module settings by shows() alone; offered() leaves it out, so it decides
    // what is visible and not what is read.
    const char* module;
};

// In the order the page shows them.
const CardLook kCardLooks[] = {
    {Person360Screen::Card::puantaj, "calendar_month", 0x0F6E56, "Puantaj", Holder::worker, nullptr,
     nullptr},
    {Person360Screen::Card::izin, "beach_access", 0x0E7C86, "İzin", Holder::worker, "izin", "izin"},
    {Person360Screen::Card::zimmet, "checkroom", 0xAD1457, "Zimmet", Holder::worker, "zimmet",
     "zimmet"},
    {Person360Screen::Card::performans, "insights", 0x6A4C93, "Performans", Holder::worker,
     "performans", "performans"},
    {Person360Screen::Card::cari, "account_balance_wallet", 0x854F0B, "Cari Hesap", Holder::trader,
     "cari.hesap", "cari"},
    {Person360Screen::Card::belgeler, "folder_shared", 0x185FA5, "Belgeler", Holder::anyone,
     nullptr, nullptr},
};

// Linear search, as the table is a handful of rows. The last row is the fallback for a value
// without an entry, which lets the function return a reference in every case; the documents row
// there asks for no role, offer or module.
const CardLook& lookOf(Person360Screen::Card card)
{
    for (const CardLook& look : kCardLooks) {
        if (look.card == card) {
            return look;
        }
    }
    return kCardLooks[std::size(kCardLooks) - 1];
}

// Whether this machine offers the card's area (the account lives on each machine: a client
// never offers it).
bool machineOffers(const CardLook& look)
{
    // A null offer means the area is there on every machine, so the client's list is not asked.
    return !look.offer || ClientOffers::offers(QString::fromLatin1(look.offer));
}

bool holds(const Employee& person, Holder holder)
{
    // Without a default, a compiler that checks switches can point out a Holder added later but
    // not handled. `anyone` drops out to the true below.
    switch (holder) {
    case Holder::worker:
        return person.isWorker();
    case Holder::trader:
        return person.isTrader();
    case Holder::anyone:
        break;
    }
    return true;
}

}  // namespace

// The base class is initialised before the members, so the title is read from `person` before it
// is moved into m_person. From the body on, only m_person may be used.
Person360Screen::Person360Screen(AppState& state, Employee person, QWidget* parent)
    : ShellPage(person.fullName, parent), m_state(state), m_person(std::move(person))
{
    setObjectName(QStringLiteral("person360Screen"));
    const auto& theme = AppTheme::current();
    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);

    const auto [scroll, inner, column] = ScrollPage::column(m_body, {16, 12, 16, 16}, 8);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = scroll;

    auto* header = new QHBoxLayout;
    header->setSpacing(16);
    auto* avatar = namedLabel(QStringLiteral("person360Avatar"), inner);
    // Initials only: the overview shows no photo.
    Employee drawn = m_person;
    // Cleared on a copy: m_person is handed on to the area pages and keeps its photo path.
    drawn.photoPath.clear();
    avatar->setPixmap(PersonAvatar::pixmap(drawn, kOverviewAvatarRadius, devicePixelRatioF()));
    header->addWidget(avatar, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* name =
        namedLabel(QStringLiteral("person360Name"), theme.font(20, 700), inner, m_person.fullName);
    name->setWordWrap(true);
    names->addWidget(name);
    auto* role =
        namedLabel(QStringLiteral("person360Role"), inner, PersonRoleStyle::label(m_person.role));
    GroundCard::ink(role, theme.scheme.onSurfaceVariant);
    names->addWidget(role);
    if (!m_person.phone.isEmpty()) {
        auto* phone = namedLabel(QStringLiteral("person360Phone"), inner, m_person.phone);
        GroundCard::ink(phone, theme.scheme.onSurfaceVariant);
        names->addWidget(phone);
    }
    header->addLayout(names, 1);
    column->addLayout(header);
    column->addSpacing(8);
    m_retry = namedButton(QStringLiteral("person360Retry"), inner, QStringLiteral("Tekrar Dene"));
    // load() sets neither flag at its start, so both are set here. refresh() has to come between:
    // it hides the button and brings the loading state up before the first read begins.
    connect(m_retry, &QPushButton::clicked, this, [this] {
        m_failed = false;
        m_loading = true;
        refresh();
        load();
    });
    column->addWidget(m_retry, 0, Qt::AlignLeft);

    // Every table entry gets a card, even one the person's role rules out. refresh() looks the
    // cards up by the same table and uses them without a null check, so it may be called only
    // after this loop.
    for (const CardLook& look : kCardLooks) {
        auto* card = new SummaryCard(QString::fromLatin1(look.icon), QColor::fromRgb(look.color),
                                     cardTitle(look.card), inner);
        const Card which = look.card;
        connect(card, &SummaryCard::clicked, this, [this, which] { openCard(which); });
        m_cards.insert(int(which), card);
        column->addWidget(card);
    }
    column->addStretch(1);
    m_body->addWidget(m_content);

    // Module switches and the persons may change while the page is open: the cards follow,
    // the figures stay as read.
    connect(&m_state, &AppState::changed, this, &Person360Screen::refresh);
    connect(&ModuleSettingsService::instance(), &ModuleSettingsService::changed, this,
            &Person360Screen::refresh);
    refresh();
    // Once the page is in place, so that the first frame shows its loading state.
    QTimer::singleShot(0, this, [this] { load(); });
}

QString Person360Screen::cardTitle(Card card)
{
    // The titles hold letters outside Latin-1, such as the first one of "İzin", hence fromUtf8
    // here where the icon names use fromLatin1.
    return QString::fromUtf8(lookOf(card).title);
}

// The comparison is exact, so a row title in the person's sheet has to match the table letter for
// letter: "Cari Hesap" gives Card::cari, while the sheet's "360° Görünüm" is no card and gives
// nullopt.
std::optional<Person360Screen::Card> Person360Screen::cardTitled(const QString& title)
{
    for (const CardLook& look : kCardLooks) {
        if (cardTitle(look.card) == title) {
            return look.card;
        }
    }
    return std::nullopt;
}

// Checks the id and the machine's offer but neither role nor module; pageFor() adds those for taps
// on this page. The page is created without a parent, so the caller has to place it.
QWidget* Person360Screen::areaPage(Card card, AppState& state, const Employee& person)
{
    // The documents open for everyone; the other areas need the stored person.
    if (card == Card::belgeler) {
        return new EmployeeDocsScreen(state, person);
    }
    if (!person.id || !machineOffers(lookOf(card))) {
        return nullptr;
    }
    switch (card) {
    case Card::puantaj: {
        const QDate today = Clock::now().date();
        // The attendance screen takes the month as its first day: on 17 March it is given 1 March.
        return new EmployeePuantajScreen(state, person, QDate(today.year(), today.month(), 1));
    }
    case Card::izin:
        return new LeaveScreen(person);
    case Card::zimmet:
        return new ZimmetScreen(person);
    case Card::performans:
        return new PerformanceScreen(person);
    case Card::cari:
        return new CariScreen(person, &state);
    case Card::belgeler:
        break;
    }
    return nullptr;
}

// load() asks this rather than shows(), so the figures of a switched-off module are read too.
// Switching the module on while the page is open then brings up a card that already has its value.
bool Person360Screen::offered(Card card) const
{
    const CardLook& look = lookOf(card);
    return holds(m_person, look.holder) && machineOffers(look);
}

// Adds two conditions that can change after opening: the module switch, and the refusals found by
// load(). Until the load ends `refused` is empty, so a card can be visible at first and vanish
// once its read was refused.
bool Person360Screen::shows(Card card) const
{
    const char* module = lookOf(card).module;
    return offered(card) && !m_figures.refused.contains(card) &&
           (!module || ModuleSettingsService::isEnabled(QString::fromLatin1(module)));
}

// Goes by the rules and not by the widgets' isVisible(), which Qt reports as false for a child as
// long as its window is hidden.
QList<Person360Screen::Card> Person360Screen::shownCards() const
{
    QList<Card> shown;
    for (const CardLook& look : kCardLooks) {
        if (shows(look.card)) {
            shown.append(look.card);
        }
    }
    return shown;
}

// Reads in table order inside one try block, so the first exception skips the reads after it. If
// the items fail, attendance and leave are kept, while items, review, account and documents stay
// empty and show as not read. A person without an id has nothing stored to read, and the load goes
// straight to its end.
QCoro::Task<> Person360Screen::load()
{
    const QPointer<QWidget> self(this);
    if (m_person.id) {
        const qint64 id = *m_person.id;
        Figures read;
        try {
            if (offered(Card::puantaj)) {
                read.month =
                    co_await PersonOverviewOperations::monthAttendance(id, Clock::now().date());
                // An empty result without an exception is a refusal, not a failure: the card is
                // hidden and m_failed stays as it was. The document count below follows the same
                // rule.
                if (!read.month) {
                    read.refused.append(Card::puantaj);
                }
            }
            if (offered(Card::izin)) {
                read.leave = co_await PersonOverviewOperations::leaveBalance(m_person);
            }
            if (offered(Card::zimmet)) {
                read.items = co_await ZimmetOperations::items(id);
            }
            if (offered(Card::performans)) {
                // Fills the outer optional even when there is no review. Outer empty means "not
                // read", inner empty means "read, none there", and refresh() words the two
                // differently.
                read.review.emplace(co_await PersonOverviewOperations::latestReview(id));
            }
            if (offered(Card::cari)) {
                read.cari = co_await PersonOverviewOperations::cariSummary(id);
            }
            read.documents = co_await PersonOverviewOperations::documentCount(id);
            if (!read.documents) {
                read.refused.append(Card::belgeler);
            }
        } catch (...) {
            m_failed = true;
        }
        if (!isStillPlaced(self)) {
            co_return;
        }
        // Replaces the whole set, refusals included, so a retry keeps nothing from the attempt
        // before it.
        m_figures = std::move(read);
    }
    // Must come before refresh(), which returns without writing any value while m_loading is set.
    m_loading = false;
    refresh();
    emit loaded();
}

// Visibility is settled first, also during loading; the values are written only once the load has
// ended.
void Person360Screen::refresh()
{
    m_body->showState(m_loading, m_content);
    for (const CardLook& look : kCardLooks) {
        SummaryCard* shown = m_cards.value(int(look.card));
        shown->setVisible(shows(look.card));
    }
    m_retry->setVisible(m_failed && !m_loading);
    if (m_loading) {
        return;
    }
    // A card whose figure a failed read did not reach says so.
    const auto show = [this](Card card, bool read, const QString& text, bool warns) {
        SummaryCard* shown = m_cards.value(int(card));
        // Both conditions are needed: after a load without failure an empty figure gets its normal
        // text, such as "Bakiye yok" for a person without a leave balance.
        if (m_failed && !read) {
            shown->setValue(Person360Texts::kNotRead, false);
        } else {
            shown->setValue(text, warns);
        }
    };
    // Empty counts stand in for an unread month so that the text can be built either way;
    // has_value() still tells `show` whether it was read.
    const auto counts = m_figures.month.value_or(PersonOverviewOperations::MonthCounts{});
    show(Card::puantaj, m_figures.month.has_value(), Person360Texts::puantaj(counts),
         counts.absences > 0);
    // Warns when more leave was taken than earned: -2 days left warns, 0 does not.
    show(Card::izin, m_figures.leave.has_value(), Person360Texts::leave(m_figures.leave),
         m_figures.leave && m_figures.leave->remainingDays() < 0);
    const QList<ZimmetKaydi> items = m_figures.items.value_or(QList<ZimmetKaydi>());
    show(Card::zimmet, m_figures.items.has_value(), Person360Texts::zimmet(items),
         ZimmetOperations::lostCount(items) > 0);
    // Folds the two levels into one: unread and "no review" both become empty here, and only the
    // outer has_value() passed below keeps them apart.
    const std::optional<PerformanceReview> review =
        m_figures.review.value_or(std::optional<PerformanceReview>());
    // A score of 2 warns, 3 does not; without a review there is nothing to warn about.
    show(Card::performans, m_figures.review.has_value(), Person360Texts::performance(review),
         review && review->score < 3);
    show(Card::cari, m_figures.cari.has_value(),
         Person360Texts::cari(m_figures.cari, m_person.role),
         Person360Texts::cariWarns(m_figures.cari));
    show(Card::belgeler, m_figures.documents.has_value(),
         Person360Texts::documents(m_figures.documents.value_or(0)), false);
}

// Stricter than areaPage(): the card must be showing, and even the documents need a stored person
// here.
QWidget* Person360Screen::pageFor(Card card)
{
    if (!m_person.id || !shows(card)) {
        return nullptr;
    }
    return areaPage(card, m_state, m_person);
}

// Where pageFor() gives null, as for a person without an id, the tap does nothing.
void Person360Screen::openCard(Card card)
{
    // Coming back does not read the figures again.
    if (QWidget* page = pageFor(card)) {
        PageStack::pushOver(this, page);
    }
}
