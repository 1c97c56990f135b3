/*
 * Adds a stretching vertical layout to a row, which then owns it.
 */
#include "widgets/text_column.h"

#include <QBoxLayout>

QVBoxLayout* addTextColumn(QBoxLayout* row, int spacing)
{
    auto* texts = new QVBoxLayout;
    if (spacing >= 0) {
        texts->setSpacing(spacing);
    }
    row->addLayout(texts, 1);
    return texts;
}
