#pragma once

#include <QColor>
#include <QFrame>

#include "services/docs_health.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The card on top of a person's folder: the person with the risk chip, a row of figures
// (documents, missing, expiring, completion, last action) and the checklist of tracked types.
// Each figure's value label is named "stat" + its label without blanks or Turkish letters
// ("statBelge", "statSuresiBitecek", "statSonIslem").
class HealthCard : public QFrame {
    Q_OBJECT
public:
    HealthCard(const Employee& person, const DocsHealth& health, QWidget* parent = nullptr);

    static QColor riskColor(DocsHealth::Risk risk);

private:
    void addMiniStat(QHBoxLayout* row, const QString& label, const QString& value,
                     const QColor& color);
    void addChecklistRow(QVBoxLayout* column, const TypeStatus& status);
};
