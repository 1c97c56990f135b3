#pragma once

#include <QAbstractButton>

#include "modules/business_type.h"

// A sector to choose: a radio mark, the sector's label in bold and its description. The
// chosen card has a filled mark, a primary border and a tinted background.
class BusinessTypeCard : public QAbstractButton {
    Q_OBJECT
public:
    explicit BusinessTypeCard(BusinessType type, QWidget* parent = nullptr);

    BusinessType type() const { return m_type; }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect(int width) const;

    BusinessType m_type;
};
