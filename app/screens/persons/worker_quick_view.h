#pragma once

#include <QWidget>

#include "models/employee.h"

class QColor;
class QFrame;
class QLabel;
class QVBoxLayout;

// A worker list's side panel in a wide window: the chosen worker's badge and name with
// "Kapat", the area's figures on a tinted box (or a line saying there are none), and
// "Tam Detayları Aç" into the worker's page. A kind of panel adds its lines to the box.
class WorkerQuickView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;

    const Employee& worker() const { return m_worker; }

signals:
    void closeRequested();
    void openRequested(const Employee& worker);

protected:
    // The parts are named "<name>QuickView", "<name>QuickBadge", …; the line shown without
    // figures says `noneText` and is named `noneName`.
    WorkerQuickView(const QString& name, const QString& noneText, const QString& noneName,
                    QWidget* parent);

    QFrame* box() const { return m_box; }
    QVBoxLayout* boxLines() const { return m_boxLines; }
    // Shows the worker's badge and name, and the box only when there are figures.
    void showWorker(const Employee& worker, bool hasFigures);
    // The box tinted in `tone`, its headline written in it.
    void tint(const QColor& tone, QLabel* headline);

private:
    QString m_name;
    Employee m_worker;
    QLabel* m_badge;
    QLabel* m_nameLabel;
    QLabel* m_none;
    QFrame* m_box;
    QVBoxLayout* m_boxLines;
};
