#include "widgets/save_button.h"

#include <QPushButton>

#include "theme/material_icons.h"

QPushButton* createSaveButton(QWidget* parent, const QString& objectName, int minimumHeight)
{
    auto* button = new QPushButton(MaterialIcons::icon(QStringLiteral("save"), Qt::white, 18),
                                   QStringLiteral("Kaydet"), parent);
    button->setObjectName(objectName);
    button->setProperty("variant", QStringLiteral("filled"));
    button->setMinimumHeight(minimumHeight);
    return button;
}

void showSaving(std::initializer_list<QPushButton*> buttons, bool saving)
{
    for (QPushButton* button : buttons) {
        button->setEnabled(!saving);
        button->setText(saving ? QStringLiteral("Kaydediliyor...") : QStringLiteral("Kaydet"));
    }
}
