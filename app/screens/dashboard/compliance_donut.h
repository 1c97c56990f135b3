#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

#include "engine/compliance_row.h"

// How the tracked documents of all persons stand: a ring of Tamam / Yakında / Dolmuş / Eksik
// with the share of Tamam in its centre and a legend beside it.
class ComplianceDonut : public QWidget {
    Q_OBJECT
public:
    struct Segment {
        QString label;
        int count = 0;
        QColor color;
    };
    static constexpr int kRingSize = 96;
    static constexpr int kRingWidth = 18;

    explicit ComplianceDonut(const QList<ComplianceRow>& rows, QWidget* parent = nullptr);

    // The segments with a count above 0, in the fixed order.
    static QList<Segment> segments(const QList<ComplianceRow>& rows);
    // "%" and the rounded share of Tamam; empty when nothing is counted.
    static QString centreText(const QList<ComplianceRow>& rows);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Segment> m_segments;
    QString m_centre;
};
