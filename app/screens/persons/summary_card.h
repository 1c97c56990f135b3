#pragma once

#include <QColor>

#include "widgets/tap_row.h"

class QLabel;

// One area of the person overview as a card: the icon in a circle tinted with the area's
// colour, the title, the value under it (red while it warns) and a chevron. A tap is reported
// as clicked(). Named "summaryCard_<title>"; its value "summaryValue_<title>".
class SummaryCard : public TapRow {
    Q_OBJECT
public:
    SummaryCard(const QString& icon, const QColor& color, const QString& title,
                QWidget* parent = nullptr);

    void setValue(const QString& value, bool warning);
    QString value() const;
    bool warns() const { return m_warning; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_value;
    bool m_warning = false;
};
