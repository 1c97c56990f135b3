#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "modules/business_type.h"

class PageMarks;
class QButtonGroup;
class QPushButton;
class QStackedWidget;

// The first-start tour: four pages of first steps, then the choice of the firm's sector.
// "Başla" stores the chosen sector (its module switches and starter checklists) and emits
// finished(true); "Atla" stores nothing and emits finished(false). Whoever shows the screen
// records that it has been seen.
class OnboardingScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageCount = 5;
    static constexpr int kTypePage = kPageCount - 1;

    // Adds the sector's starter checklist templates that do not exist yet; may throw.
    using ChecklistSeeder = std::function<void(BusinessType)>;

    explicit OnboardingScreen(ChecklistSeeder seeder = {}, QWidget* parent = nullptr);

    int currentPage() const;
    std::optional<BusinessType> selectedType() const { return m_selected; }

signals:
    void finished(bool started);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildInfoPage(const QString& icon, const QString& title, const QString& body);
    QWidget* buildTypePage();
    void goTo(int index, bool animated);
    void next();
    void start();

    ChecklistSeeder m_seeder;
    QStackedWidget* m_pages;
    PageMarks* m_marks;
    QPushButton* m_next;
    QButtonGroup* m_cards;
    std::optional<BusinessType> m_selected;
    int m_pressX = -1;
    bool m_busy = false;
};
