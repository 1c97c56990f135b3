/*
 * Builds a list of printers from the channel's maps, sorted once in the constructor. Each row
 * shows a composed label but carries the bare printer name as item data, and chosenPrinter reads
 * that data back, so the label can change without altering which printer is addressed. Qt's parent
 * ownership deletes the widgets with the dialog. chosenPrinter reports the current row however the
 * dialog was closed, so callers must check the result of exec first.
 */
#include "services/ui/printer_choice_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "utils/turkish_text.h"

PrinterChoiceDialog::PrinterChoiceDialog(const QVariantList& printers, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("printerChoiceDialog"));
    setWindowTitle(QStringLiteral("Yazıcı seç"));

    QList<QVariantMap> sorted;
    for (const QVariant& printer : printers) {
        sorted.append(printer.toMap());
    }
    // The sort is stable, so printers that compare equal keep the channel's order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const QVariantMap& a, const QVariantMap& b) {
        const bool aDefault = a.value(QStringLiteral("isDefault")).toBool();
        const bool bDefault = b.value(QStringLiteral("isDefault")).toBool();
        // When just one of the two is the default, it goes first; two equal flags fall through to
        // the names, which keeps the ordering strict, as the sort requires.
        if (aDefault != bDefault) {
            return aDefault;
        }
        return TurkishText::lessThan(a.value(QStringLiteral("name")).toString(),
                                     b.value(QStringLiteral("name")).toString());
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Belgenin yazdırılacağı yazıcıyı seçin:"), this));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("printerList"));
    for (const QVariantMap& printer : sorted) {
        const QString name = printer.value(QStringLiteral("name")).toString();
        QString label = name;
        const QString description = printer.value(QStringLiteral("description")).toString();
        // A description equal to the name would only repeat it. "Ofis" with the description "Kat
        // 2", marked as default, reads "Ofis — Kat 2 (varsayılan)".
        if (!description.isEmpty() && description != name) {
            label += QStringLiteral(" — ") + description;
        }
        if (printer.value(QStringLiteral("isDefault")).toBool()) {
            label += QStringLiteral(" (varsayılan)");
        }
        // Giving the list as parent also appends the item and hands over its ownership.
        auto* item = new QListWidgetItem(label, m_list);
        item->setData(Qt::UserRole, name);
    }
    // The first row is the default printer when there is one, so the dialog can be accepted
    // without a selection.
    if (m_list->count() > 0) {
        m_list->setCurrentRow(0);
    }
    layout->addWidget(m_list);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* print = buttons->addButton(QStringLiteral("Yazdır"), QDialogButtonBox::AcceptRole);
    print->setObjectName(QStringLiteral("printButton"));
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Vazgeç"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(buttons);
}

QString PrinterChoiceDialog::chosenPrinter() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}
