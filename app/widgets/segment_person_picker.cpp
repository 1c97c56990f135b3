/*
 * Asks for one person: a click on a list row, or on the button below the list, stores the answer
 * and accepts the dialog at once. Each row carries its person's id under a custom role, and the
 * answer is read back from the clicked index. The stored answer is empty both after the button and
 * after a plain close, so a caller must check the dialog's result before reading it.
 */
#include "widgets/segment_person_picker.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/divider_line.h"
#include "widgets/hint_label.h"
#include "widgets/person_avatar.h"
#include "widgets/rounded_panel.h"
#include "widgets/variant_button.h"

namespace {
constexpr int kIdRole = Qt::UserRole + 1;
}

SegmentPersonPicker::SegmentPersonPicker(const QList<Employee>& persons, QWidget* parent,
                                         const QString& question, const QString& leaveLabel)
    : QDialog(parent), m_list(new QListView(this))
{
    setObjectName(QStringLiteral("segmentPersonPicker"));
    setWindowTitle(question);
    const AppThemeData& theme = AppTheme::current();
    auto* column = new QVBoxLayout(this);
    addDragHandle(column, this, 32, theme.scheme.onSurfaceVariant);
    auto* title = fontLabel(question, theme.appBarTitle(), this);
    column->addWidget(title);

    auto* model = new QStandardItemModel(this);
    for (const Employee& person : persons) {
        auto* item = new QStandardItem(QIcon(PersonAvatar::pixmap(person, 16)), person.fullName);
        // The id is optional, so it is dereferenced only when present; a person without one gets
        // an invalid QVariant.
        item->setData(person.id ? QVariant(*person.id) : QVariant(), kIdRole);
        item->setEditable(false);
        model->appendRow(item);
    }
    m_list->setObjectName(QStringLiteral("pickerPersons"));
    m_list->setModel(model);
    m_list->setIconSize(QSize(32, 32));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        m_chosen = index.data(kIdRole).value<qint64>();
        accept();
    });
    column->addWidget(m_list);

    addDivider(column, this);
    auto* leave = namedButton(
        QStringLiteral("pickerLeaveUnnamed"), this, leaveLabel,
        MaterialIcons::icon(QStringLiteral("help_outline"), theme.scheme.onSurfaceVariant));
    leave->setFlat(true);
    // Accepting with an empty choice is what tells this answer from closing the dialog.
    connect(leave, &QPushButton::clicked, this, [this] {
        m_chosen.reset();
        accept();
    });
    column->addWidget(leave);
}
