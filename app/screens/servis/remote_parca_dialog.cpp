/*
 * Collects a material and a quantity, with no price. The constructor fills the combo box in the
 * order of m_materials, and accept() uses the chosen index to find the material again. It closes
 * the dialog only after storing a complete part, so part() stays empty when the dialog is
 * dismissed.
 */
#include "screens/servis/remote_parca_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "utils/turkish_format.h"

RemoteParcaDialog::RemoteParcaDialog(QList<StokMalzeme> materials, QWidget* parent)
    : CutCornerDialog(parent), m_materials(std::move(materials))
{
    setObjectName(QStringLiteral("remoteParcaDialog"));
    setWindowTitle(QStringLiteral("Parça Ekle"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    auto* heading = new QLabel(QStringLiteral("Parça Ekle"), this);
    heading->setFont(AppTheme::current().titleMedium());
    column->addWidget(heading);
    column->addWidget(new QLabel(QStringLiteral("Malzeme"), this));
    m_material = new QComboBox(this);
    m_material->setObjectName(QStringLiteral("partMaterial"));
    for (const StokMalzeme& material : m_materials) {
        m_material->addItem(material.name + QStringLiteral(" (") + material.unit +
                            QLatin1Char(')'));
    }
    // Undoes the combo box's automatic choice of the first item, so that accept() can tell that
    // nothing was chosen.
    m_material->setCurrentIndex(-1);
    column->addWidget(m_material);
    column->addWidget(new QLabel(QStringLiteral("Miktar"), this));
    m_quantity = new QLineEdit(QStringLiteral("1"), this);
    m_quantity->setObjectName(QStringLiteral("partQuantity"));
    m_quantity->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(m_quantity);
    addAnswerRow(column, QStringLiteral("Ekle"), "partAdd");
}

void RemoteParcaDialog::accept()
{
    const int index = m_material->currentIndex();
    if (index < 0 || index >= m_materials.size() || !m_materials[index].id) {
        return;
    }
    // Unreadable text counts as 0 and is therefore held back by the same test as a typed 0 or a
    // negative number.
    const double miktar = TurkishFormat::parseAmount(m_quantity->text()).value_or(0);
    if (miktar <= 0) {
        return;
    }
    m_part = Part{*m_materials[index].id, miktar};
    // The base accept() closes the dialog, so it runs only once m_part is set; the early returns
    // above leave the dialog open.
    CutCornerDialog::accept();
}
