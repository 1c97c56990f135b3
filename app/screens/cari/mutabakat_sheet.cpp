#include "screens/cari/mutabakat_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "screens/cari/cari_form_parts.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/turkish_format.h"

MutabakatSheet::MutabakatSheet(const QList<CariMutabakat>& history, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("mutabakatSheet"));
    setWindowTitle(QStringLiteral("Mutabakat Geçmişi"));
    resize(480, 520);
    QVBoxLayout* column = sheetColumn(this);
    const QColor text = palette().text().color();

    auto* head = new QHBoxLayout;
    auto* title = new QLabel(windowTitle(), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(AppThemeData::scaled(titleFont, 1.2));
    head->addWidget(title, 1);
    auto* add = new QPushButton(MaterialIcons::icon(QStringLiteral("add"), text, 18),
                                QStringLiteral("Ekle"), this);
    add->setObjectName(QStringLiteral("mutabakatAdd"));
    head->addWidget(add);
    column->addLayout(head);
    connect(add, &QPushButton::clicked, this, [this] {
        close();
        emit addRequested();
    });

    if (history.isEmpty()) {
        auto* empty = new QLabel(
            QStringLiteral("Henüz mutabakat kaydı yok.\nTelefon/e-posta/yazılı yolla aldığınız "
                           "onayı buradan kaydedebilirsiniz."),
            this);
        empty->setObjectName(QStringLiteral("mutabakatEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setWordWrap(true);
        QPalette grey = empty->palette();
        grey.setColor(QPalette::WindowText, palette().color(QPalette::PlaceholderText));
        empty->setPalette(grey);
        column->addWidget(empty, 1);
        return;
    }
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    for (const CariMutabakat& mutabakat : history) {
        auto* row = new QWidget(list);
        row->setObjectName(QStringLiteral("mutabakatRow_") +
                           QString::number(mutabakat.id.value_or(0)));
        auto* line = new QHBoxLayout(row);
        auto* icon = new QLabel(row);
        icon->setPixmap(MaterialIcons::pixmap(QStringLiteral("handshake"), text, 22));
        line->addWidget(icon);
        auto* texts = new QVBoxLayout;
        auto* amount = new QLabel(TurkishFormat::formatMoney(mutabakat.balance), row);
        QFont bold = amount->font();
        bold.setBold(true);
        amount->setFont(bold);
        texts->addWidget(amount);
        auto* sub = new QLabel(subtitle(mutabakat), row);
        sub->setWordWrap(true);
        texts->addWidget(sub);
        line->addLayout(texts, 1);
        auto* remove = new QToolButton(row);
        remove->setObjectName(QStringLiteral("mutabakatDelete"));
        remove->setIcon(MaterialIcons::icon(QStringLiteral("delete_outline"), text, 20));
        remove->setAutoRaise(true);
        line->addWidget(remove);
        rows->addWidget(row);
        connect(remove, &QToolButton::clicked, this,
                [this, mutabakat] { emit deleteRequested(mutabakat); });
    }
    rows->addStretch();
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

QString MutabakatSheet::subtitle(const CariMutabakat& mutabakat)
{
    QString text = TurkishFormat::formatLongDate(QDateTime::fromMSecsSinceEpoch(mutabakat.date)) +
                   QStringLiteral(" · ") + mutabakat.methodLabel();
    if (!mutabakat.note.isEmpty()) {
        text += QStringLiteral(" · ") + mutabakat.note;
    }
    return text;
}
