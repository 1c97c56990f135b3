#include "screens/stock/label_count_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "utils/validators.h"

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
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("labelCountError"));
    m_error->setStyleSheet(
        QStringLiteral("color: %1;").arg(AppTheme::current().scheme.error.name()));
    m_error->hide();
    column->addWidget(m_error);
    connect(m_count, &QLineEdit::textEdited, m_error, &QLabel::hide);
    addAnswerRow(column, QStringLiteral("Yazdır"), "labelCountPrint");
    m_count->setFocus();
    m_count->selectAll();
}

int LabelCountDialog::count() const
{
    return int(
        Validators::readWholeNumber(m_count->text(), -kMostLabels, kMostLabels).value.value_or(1));
}

void LabelCountDialog::accept()
{
    const Validators::WholeReading count =
        Validators::readWholeNumber(m_count->text(), 1, kMostLabels);
    if (count.aboveRange) {
        m_error->setText(*count.message);
        m_error->show();
        return;
    }
    CutCornerDialog::accept();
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
