#include "screens/personal_docs/stamped_copy_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/hint_label.h"

StampedCopySheet::StampedCopySheet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("stampedCopySheet"));
    const AppThemeData& theme = AppTheme::current();
    auto* column = new QVBoxLayout(this);
    column->addWidget(fontLabel(QStringLiteral("Damgalı kopya hazır"), theme.titleMedium(), this));
    auto* buttons = new QHBoxLayout;
    auto* open = new QPushButton(
        MaterialIcons::icon(QStringLiteral("open_in_new"), theme.scheme.primary, 18),
        QStringLiteral("Aç"), this);
    open->setObjectName(QStringLiteral("stampedOpen"));
    auto* share =
        new QPushButton(MaterialIcons::icon(QStringLiteral("share"), theme.scheme.primary, 18),
                        QStringLiteral("Paylaş"), this);
    share->setObjectName(QStringLiteral("stampedShare"));
    buttons->addWidget(open);
    buttons->addWidget(share);
    column->addLayout(buttons);
    connect(open, &QPushButton::clicked, this, [this] {
        m_choice = Choice::open;
        accept();
    });
    connect(share, &QPushButton::clicked, this, [this] {
        m_choice = Choice::share;
        accept();
    });
}
