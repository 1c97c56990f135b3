#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include <QCoroTask>

#include "models/employee.h"
#include "models/leave_balance.h"
#include "models/performance_review.h"
#include "models/zimmet_kaydi.h"
#include "operations/person_overview_operations.h"
#include "services/cari_summary.h"
#include "widgets/shell_page.h"

class AppState;
class LoadingStack;
class QPushButton;
class SummaryCard;

// "360° Görünüm": one person across the areas, each a card that opens the area's page for the
// person: this month's attendance, the leave balance, the items held and the latest review for
// a worker, the current account for a customer or supplier, and everyone's documents. A card
// shows while the person's role has it, its module is on and this machine offers it: on a
// client only the attendance and the documents, which come from the office. The figures are
// read once when the page opens; a failed read ends the load with what was read, the cards not
// read saying "Yüklenemedi".
class Person360Screen : public ShellPage {
    Q_OBJECT
public:
    enum class Card { puantaj, izin, zimmet, performans, cari, belgeler };

    Person360Screen(AppState& state, Employee person, QWidget* parent = nullptr);

    const Employee& person() const { return m_person; }
    bool isLoading() const { return m_loading; }
    // The cards shown now, in their order.
    QList<Card> shownCards() const;
    SummaryCard* card(Card card) const { return m_cards.value(int(card)); }
    // The page the card opens; null where it opens none.
    QWidget* pageFor(Card card);
    void openCard(Card card);

    QCoro::Task<> load();

    static QString cardTitle(Card card);
    // The card whose title is `title`, as the person's sheet names its rows.
    static std::optional<Card> cardTitled(const QString& title);
    // The area's page of `person` that `card` names; null where the person has no id yet or
    // this machine does not offer the area. The attendance opens on this month.
    static QWidget* areaPage(Card card, AppState& state, const Employee& person);

signals:
    void loaded();

private:
    struct Figures {
        std::optional<PersonOverviewOperations::MonthCounts> month;
        std::optional<LeaveBalance> leave;
        std::optional<QList<ZimmetKaydi>> items;
        // Read, and the latest review when there is one.
        std::optional<std::optional<PerformanceReview>> review;
        std::optional<CariSummary> cari;
        std::optional<int> documents;
        // The cards whose figures the office does not show this login: left out.
        QList<Card> refused;
    };

    bool shows(Card card) const;
    // Whether this machine reads and shows the card's figures at all (its role and offer).
    bool offered(Card card) const;
    void refresh();

    AppState& m_state;
    Employee m_person;
    LoadingStack* m_body;
    QWidget* m_content;
    QHash<int, SummaryCard*> m_cards;
    Figures m_figures;
    bool m_loading = true;
    // A read failed: what was not read says so.
    bool m_failed = false;
    // Reads the figures again; shown while a read failed.
    QPushButton* m_retry;
};
