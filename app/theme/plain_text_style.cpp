#include "theme/plain_text_style.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

void PlainTextStyle::install(QApplication& application)
{
    static QPointer<PlainTextStyle> installed;
    if (!installed) {
        installed = new PlainTextStyle;
        application.setStyle(installed);
    }
}

QString PlainTextStyle::buttonText(const QString& typed)
{
    QString text = typed;
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void PlainTextStyle::polish(QWidget* widget)
{
    // Only the guessing format is settled: a label set to rich (or Markdown) text keeps it.
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->textFormat() == Qt::AutoText) {
        label->setTextFormat(Qt::PlainText);
    }
    QProxyStyle::polish(widget);
}
