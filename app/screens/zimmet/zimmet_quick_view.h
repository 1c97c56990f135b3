#pragma once

#include <QList>

#include "models/zimmet_kaydi.h"
#include "widgets/worker_quick_view.h"

// The assignment list's side panel: how many items the worker holds, then every item of theirs
// with a dot in its status colour, "Baret (2)" and the status, or "Henüz zimmet kaydı yok".
class ZimmetQuickView : public WorkerQuickView {
    Q_OBJECT
public:
    explicit ZimmetQuickView(QWidget* parent = nullptr);

    void setWorker(const Employee& worker, const QList<ZimmetKaydi>& items);
    const QuickLinesModel* lines() const { return m_lines; }

private:
    QuickLinesModel* m_lines;
};
