#include "widgets/choice_unread.h"

#include <QBoxLayout>
#include <QLabel>
#include <QVariant>

#include "widgets/hint_label.h"
#include "widgets/link_choice.h"

namespace {

// The box layout that holds `widget` itself, wherever in its window; null for none. The choice
// may sit in a section's layout while its parent is the dialog.
QBoxLayout* holderOf(QWidget* widget)
{
    for (QBoxLayout* layout : widget->window()->findChildren<QBoxLayout*>()) {
        if (layout->indexOf(widget) >= 0) {
            return layout;
        }
    }
    return nullptr;
}

}  // namespace

void markChoiceUnread(LinkChoice* choice, const QString& unreadText,
                      const std::optional<QString>& reason)
{
    const QString name = choice->objectName() + QStringLiteral("ReadError");
    QBoxLayout* holder = holderOf(choice);
    // The hint belongs to the widget whose layout shows it beside the choice.
    QWidget* parent =
        holder && holder->parentWidget() ? holder->parentWidget() : choice->parentWidget();
    auto* hint = parent ? parent->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly) : nullptr;
    // The choice's own placeholder ("Seçin") comes back once its records were read.
    const char* const kOwnPlaceholder = "placeholderBeforeUnread";
    if (!reason) {
        // Unless the caller has since given the choice a placeholder of its own.
        if (const QVariant own = choice->property(kOwnPlaceholder);
            own.isValid() && choice->placeholderText() == unreadText) {
            choice->setPlaceholderText(own.toString());
        }
        choice->setProperty(kOwnPlaceholder, QVariant());
        if (hint) {
            hint->hide();
        }
        return;
    }
    if (choice->placeholderText() != unreadText) {
        choice->setProperty(kOwnPlaceholder, choice->placeholderText());
    }
    choice->setPlaceholderText(unreadText);
    if (!hint && parent) {
        hint = hintLabel(QString(), parent);
        hint->setObjectName(name);
        if (holder) {
            holder->insertWidget(holder->indexOf(choice) + 1, hint);
        }
    }
    if (hint) {
        hint->setText(unreadText + QStringLiteral(": ") + *reason);
        hint->show();
    }
}
