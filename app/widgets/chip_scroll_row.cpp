/*
 * Builds a fixed-height scroll area around a single widget whose horizontal layout takes the chips
 * in the order they are added. finish() closes that order, so it comes after the last addChip().
 */
#include "widgets/chip_scroll_row.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

#include "theme/plain_text_style.h"

ChipScrollRow::ChipScrollRow(int height, QWidget* parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFixedHeight(height);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    auto* chips = new QWidget;
    m_row = new QHBoxLayout(chips);
    m_row->setContentsMargins(0, 0, 0, 0);
    setWidget(chips);
}

void ChipScrollRow::finish()
{
    // The stretch takes the spare width, which the buttons would otherwise share by growing. A
    // chip added after it would land at the far right end.
    m_row->addStretch();
}

QPushButton* ChipScrollRow::addChip(const QString& label, const QString& objectName,
                                    QButtonGroup* group, int id)
{
    auto* chip = new QPushButton(PlainTextStyle::buttonText(label), widget());
    chip->setObjectName(objectName);
    chip->setCheckable(true);
    chip->setProperty("variant", QStringLiteral("chip"));
    if (group) {
        group->addButton(chip, id);
    }
    m_row->addWidget(chip);
    return chip;
}
