/*
 * Makes the save button and switches a set of such buttons between idle and saving.
 * showSaveFailed() puts the failure in a snack bar, then frees the buttons through showSaving().
 */
#include "widgets/save_button.h"

#include <QPushButton>

#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "widgets/snack_bar.h"

QPushButton* createSaveButton(QWidget* parent, const QString& objectName, int minimumHeight)
{
    auto* button = new QPushButton(MaterialIcons::icon(QStringLiteral("save"), Qt::white, 18),
                                   QStringLiteral("Kaydet"), parent);
    button->setObjectName(objectName);
    button->setProperty("variant", QStringLiteral("filled"));
    button->setMinimumHeight(minimumHeight);
    return button;
}

void showSaving(const QList<QPushButton*>& buttons, bool saving)
{
    // The caption is overwritten, not remembered, so a button that began with another text ends up
    // as "Kaydet".
    for (QPushButton* button : buttons) {
        button->setEnabled(!saving);
        button->setText(saving ? QStringLiteral("Kaydediliyor...") : QStringLiteral("Kaydet"));
    }
}

void showSaveFailed(QWidget* page, const QList<QPushButton*>& buttons, std::exception_ptr failure)
{
    SnackBar::show(page, friendlyError(failure));
    showSaving(buttons, false);
}
