#pragma once

#include <QColor>

#include "widgets/tap_row.h"

class QLabel;

// One figure under the balance card: an icon and a label in the chip's tone, the value in
// larger bold text, an optional smaller line, and a chevron when a tap opens something.
class SummaryChip : public TapRow {
    Q_OBJECT
public:
    SummaryChip(const QString& icon, const QString& label, const QString& value,
                const QString& extra, const QColor& tone, bool tappable, QWidget* parent = nullptr);

    QString label() const;
    QString value() const;

private:
    QLabel* m_label;
    QLabel* m_value;
};
