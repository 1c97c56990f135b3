#include "screens/stock/label_count_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "theme/app_theme.h"

LabelCountDialog::LabelCountDialog(const QString& title, const QString& label, QWidget* parent)
    : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("labelCountDialog"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(12);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("labelCountTitle"));
    heading->setFont(AppTheme::current().titleLarge());
    column->addWidget(heading);
    column->addWidget(new QLabel(label, this));
    m_count = new QLineEdit(QStringLiteral("1"), this);
    m_count->setObjectName(QStringLiteral("labelCountField"));
    m_count->setInputMethodHints(Qt::ImhDigitsOnly);
    column->addWidget(m_count);
    addAnswerRow(column, QStringLiteral("Yazdır"), "labelCountPrint");
    m_count->setFocus();
    m_count->selectAll();
}

int LabelCountDialog::count() const
{
    bool ok = false;
    const int value = m_count->text().trimmed().toInt(&ok);
    return ok ? value : 1;
}

std::optional<int> LabelCountDialog::ask(QWidget* parent, const QString& title,
                                         const QString& label)
{
    // On the heap: the page that owns it may go while the question waits.
    const QPointer<LabelCountDialog> dialog(new LabelCountDialog(title, label, parent));
    const int answer = dialog->exec();
    std::optional<int> count;
    if (dialog && answer == QDialog::Accepted) {
        count = dialog->count();
    }
    delete dialog.data();
    return count;
}
