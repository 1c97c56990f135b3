#pragma once

#include <QListView>
#include <QTest>
#include <QWidget>

#include "widgets/segment_person_picker.h"

// Clicks the person named `name` in the person list `modal`.
inline void pickPerson(QWidget* modal, const QString& name)
{
    QListView* list = qobject_cast<SegmentPersonPicker*>(modal)->list();
    const QModelIndex person =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, name).value(0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(person).center());
}

// The person the list `modal` shows as picked.
inline QString pickedPerson(QWidget* modal)
{
    return qobject_cast<SegmentPersonPicker*>(modal)
        ->list()
        ->currentIndex()
        .data(Qt::DisplayRole)
        .toString();
}
