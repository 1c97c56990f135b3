/*
 * Builds the small dialog offered once a stamped copy is ready and records which of its two
 * buttons was pressed. It neither opens nor shares the copy: the caller reads choice() after the
 * dialog closes and acts on it.
 */
#include "screens/personal_docs/stamped_copy_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/hint_label.h"
#include "widgets/sheet_exits.h"
#include "widgets/variant_button.h"

StampedCopySheet::StampedCopySheet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("stampedCopySheet"));
    const AppThemeData& theme = AppTheme::current();
    auto* column = new QVBoxLayout(this);
    auto* heading = new QHBoxLayout;
    heading->addWidget(fontLabel(QStringLiteral("Damgalı kopya hazır"), theme.titleMedium(), this),
                       1);
    SheetExits::addTo(this, heading);
    column->addLayout(heading);
    auto* buttons = new QHBoxLayout;
    auto* open =
        namedButton(QStringLiteral("stampedOpen"), this, QStringLiteral("Aç"),
                    MaterialIcons::icon(QStringLiteral("open_in_new"), theme.scheme.primary, 18));
    auto* share =
        namedButton(QStringLiteral("stampedShare"), this, QStringLiteral("Paylaş"),
                    MaterialIcons::icon(QStringLiteral("share"), theme.scheme.primary, 18));
    buttons->addWidget(open);
    buttons->addWidget(share);
    column->addLayout(buttons);
    // The choice is set before accept(), because accept() ends the dialog and emits its signals,
    // and whoever reacts to them reads choice(). Closing without either button leaves it at
    // Choice::none.
    connect(open, &QPushButton::clicked, this, [this] {
        m_choice = Choice::open;
        accept();
    });
    connect(share, &QPushButton::clicked, this, [this] {
        m_choice = Choice::share;
        accept();
    });
}
