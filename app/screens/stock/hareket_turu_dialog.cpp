/*
 * Offers two directions as buttons and keeps the one clicked for the caller to read through
 * chosen() afterwards. Cancelling, or closing with Escape, rejects the dialog and leaves m_chosen
 * empty, so an empty answer means that nothing was picked.
 */
#include "screens/stock/hareket_turu_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/edge_layout.h"
#include "widgets/hint_label.h"
#include "widgets/variant_button.h"

HareketTuruDialog::HareketTuruDialog(const QString& materialName, QWidget* parent)
    : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("hareketTuruDialog"));
    const auto& scheme = AppTheme::current().scheme;
    auto* column = paddedColumn(this, QMargins(24, 24, 24, 20), 12);
    QLabel* heading = namedLabel(QStringLiteral("hareketTuruTitle"),
                                 AppTheme::current().titleLarge(), this, materialName);
    column->addWidget(heading);
    column->addWidget(
        wrappedLabel(QStringLiteral("Bu malzeme için ne yapmak istiyorsunuz?"), this));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = namedButton(QStringLiteral("cancelButton"), this, QStringLiteral("Vazgeç"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    // Captures by reference, which holds because it runs only inside this constructor. The click
    // handler within outlives it and therefore copies `tur`.
    const auto choice = [&](const char* name, const QString& icon, const QString& label,
                            StokHareketTuru tur) {
        auto* button = namedButton(QString::fromLatin1(name), this, label,
                                   MaterialIcons::icon(icon, scheme.onSurface, 18));
        connect(button, &QPushButton::clicked, this, [this, tur] {
            // Set before accept(), so that whoever is told of the acceptance already finds the
            // direction in chosen().
            m_chosen = tur;
            accept();
        });
        buttons->addWidget(button);
    };
    choice("promptCikis", QStringLiteral("remove"), QStringLiteral("Çıkış"),
           StokHareketTuru::cikis);
    choice("promptGiris", QStringLiteral("add"), QStringLiteral("Giriş"), StokHareketTuru::giris);
    column->addLayout(buttons);
}
