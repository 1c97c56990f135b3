/*
 * Shows one firm and its crew in the side panel from data the caller passes in, reading nothing
 * itself. The constructor sets up one line model, and each setFirm call overwrites the header, the
 * summary and the rows, so nothing of the firm shown before may be left standing.
 */
#include "screens/taseron/taseron_quick_view.h"

#include <QLabel>

#include "operations/taseron_operations.h"
#include "screens/taseron/taseron_list_model.h"
#include "screens/taseron/taseron_style.h"
#include "theme/app_theme.h"
#include "widgets/ground_card.h"
#include "widgets/worker_rows.h"

TaseronQuickView::TaseronQuickView(QWidget* parent)
    : WorkerQuickView(QStringLiteral("taseron"), QStringLiteral("Henüz saha çalışanı eklenmemiş"),
                      QStringLiteral("taseronQuickEmpty"), parent)
{
    summaryLine();
    m_lines = new QuickLinesModel(this);
    addLines(m_lines);
}

void TaseronQuickView::setFirm(const Employee& firm, const QList<TaseronCalisani>& crew)
{
    showWorker(firm, !crew.isEmpty());
    showBadgeIcon(QStringLiteral("engineering"), TaseronListModel::kBrown);
    const int missing = TaseronOperations::missingPapers(crew);
    QString summary = TaseronListModel::crewText(int(crew.size()));
    if (missing > 0) {
        summary += QStringLiteral(" · ") + TaseronListModel::missingText(missing);
    }
    QLabel* line = summaryLine();
    line->setText(summary);
    // Set in both cases, since the label is reused: after a firm with missing papers the next one
    // would otherwise stay red.
    GroundCard::ink(line, missing > 0 ? WorkerRows::kRed : AppTheme::current().scheme.onSurface);

    QList<QuickLinesModel::Line> lines;
    lines.reserve(crew.size());
    for (const TaseronCalisani& member : crew) {
        lines.append(
            {TaseronStyle::papersColor(member.belgelerTam), member.fullName, member.gorev});
    }
    // Replaces all rows at once, in the crew's order; an empty crew clears them.
    m_lines->setRows(std::move(lines));
}
