/*
 * Builds the recurring pieces of the account sheets: the framed column, the day button with its
 * date picker, and the card list. The widgets and the list's model are created with the sheet or
 * owner as parent, so they are destroyed along with it.
 */
#include "screens/cari/cari_form_parts.h"

#include <QDialog>
#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/card_list_view.h"
#include "widgets/date_picker_dialog.h"

QVBoxLayout* sheetColumn(QDialog* sheet)
{
    // The sheet deletes itself on closing, so it must be created with new and not be used after it
    // has closed.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setModal(true);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(16, 8, 16, 16);
    auto* handle = new QFrame(sheet);
    handle->setFixedSize(36, 4);
    handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;")
                              .arg(AppTheme::current().scheme.outlineVariant.name()));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    return column;
}

QPushButton* dayButton(QWidget* owner, const QString& name)
{
    // The button starts without text; the caller writes the chosen day on it. The icon takes the
    // owner's text colour at this moment and does not follow later theme changes.
    auto* button = new QPushButton(
        MaterialIcons::icon(QStringLiteral("calendar_today"), owner->palette().text().color(), 18),
        QString(), owner);
    button->setObjectName(name);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("text-align: left;"));
    return button;
}

std::optional<QDate> askDay(QWidget* parent, const QDate& initial)
{
    // The picker is limited to days from 1 January 2015 to 1 January 2100.
    return DatePickerDialog::pick(parent, initial, QDate(2015, 1, 1), QDate(2100, 1, 1));
}

CardListView* addCardList(QVBoxLayout* column, QDialog* owner, const QString& name, qsizetype count,
                          CardListModel::Describe describe, CardListModel::Trailing trailing)
{
    auto* model =
        new CardListModel(std::move(describe), trailing, CardListModel::BusyLook::Disabled, owner);
    QStringList keys;
    for (qsizetype i = 0; i < count; ++i) {
        // A count of 3 gives the keys "0", "1" and "2", so a key converts straight back to an
        // index in the caller's data. A count of 0 gives an empty list.
        keys.append(QString::number(i));
    }
    model->setKeys(keys);
    auto* list = new CardListView(owner);
    list->setObjectName(name);
    list->setModel(model);
    // The stretch of 1 lets the list take the height left over in the column.
    column->addWidget(list, 1);
    return list;
}
