#include "widgets/persons_unread.h"

#include <QBoxLayout>
#include <QLabel>
#include <QVariant>

#include "widgets/hint_label.h"
#include "widgets/link_choice.h"

namespace {

const QString kUnread = QStringLiteral("Kişiler okunamadı");

// The box layout under `layout` that holds `widget` itself; null for none.
QBoxLayout* holderOf(QLayout* layout, QWidget* widget)
{
    if (!layout) {
        return nullptr;
    }
    if (layout->indexOf(widget) >= 0) {
        return qobject_cast<QBoxLayout*>(layout);
    }
    for (int i = 0; i < layout->count(); ++i) {
        if (QBoxLayout* found = holderOf(layout->itemAt(i)->layout(), widget)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void markPersonsUnread(LinkChoice* choice, const std::optional<QString>& reason)
{
    const QString name = choice->objectName() + QStringLiteral("ReadError");
    QWidget* parent = choice->parentWidget();
    auto* hint = parent ? parent->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly) : nullptr;
    // The choice's own placeholder ("Seçin") comes back once persons were read.
    const char* const kOwnPlaceholder = "placeholderBeforeUnread";
    if (!reason) {
        if (const QVariant own = choice->property(kOwnPlaceholder); own.isValid()) {
            choice->setPlaceholderText(own.toString());
            choice->setProperty(kOwnPlaceholder, QVariant());
        }
        if (hint) {
            hint->hide();
        }
        return;
    }
    if (!choice->property(kOwnPlaceholder).isValid()) {
        choice->setProperty(kOwnPlaceholder, choice->placeholderText());
    }
    choice->setPlaceholderText(kUnread);
    if (!hint && parent) {
        hint = hintLabel(QString(), parent);
        hint->setObjectName(name);
        if (QBoxLayout* holder = holderOf(parent->layout(), choice)) {
            holder->insertWidget(holder->indexOf(choice) + 1, hint);
        }
    }
    if (hint) {
        hint->setText(kUnread + QStringLiteral(": ") + *reason);
        hint->show();
    }
}
