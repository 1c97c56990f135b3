#pragma once

#include <QList>

#include "models/taseron_calisani.h"
#include "widgets/worker_quick_view.h"

// The subcontractor list's side panel: the firm under its helmet badge, its crew size and the
// members with missing papers (red while any), then every member with a green or red dot, the
// name and the job, or "Henüz saha çalışanı eklenmemiş".
class TaseronQuickView : public WorkerQuickView {
    Q_OBJECT
public:
    explicit TaseronQuickView(QWidget* parent = nullptr);

    void setFirm(const Employee& firm, const QList<TaseronCalisani>& crew);
    const QuickLinesModel* lines() const { return m_lines; }

private:
    QuickLinesModel* m_lines;
};
