#pragma once

#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

// Picks the entry reading `text` with the arrow keys a user presses on a closed drop-down, one
// step at a time from the current entry; every step picks the entry it lands on.
inline void chooseByKeys(QComboBox* box, const QString& text)
{
    const int target = box->findText(text);
    ASSERT_GE(target, 0) << text.toStdString();
    while (box->currentIndex() != target) {
        const int before = box->currentIndex();
        QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_NE(box->currentIndex(), before) << text.toStdString();
    }
}
