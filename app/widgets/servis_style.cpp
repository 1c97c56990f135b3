/*
 * Turns a service request's state and response-time level into icons, colours and ready-made
 * labels. The state card draws on the two state lookups, and the response-time line takes its
 * colour from slaColor(). The helpers differ in placement: some append to the column they are
 * given, while others return a label the caller must add to a layout.
 */
#include "widgets/servis_style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "widgets/hint_label.h"
#include "widgets/rounded_panel.h"
#include "widgets/text_column.h"

QString ServisStyle::durumIcon(ServisDurumu durum)
{
    // Without a default case a compiler can warn about a state left out; the return after the
    // switch answers for a value outside the enum.
    switch (durum) {
    case ServisDurumu::beklemede:
        return QStringLiteral("hourglass_empty");
    case ServisDurumu::atandi:
        return QStringLiteral("person_pin_circle");
    case ServisDurumu::devamEdiyor:
        return QStringLiteral("build");
    case ServisDurumu::tamamlandi:
        return QStringLiteral("check_circle");
    case ServisDurumu::iptal:
        return QStringLiteral("cancel");
    case ServisDurumu::sahaTamamlandi:
        return QStringLiteral("task_alt");
    }
    return QStringLiteral("build");
}

QColor ServisStyle::durumColor(ServisDurumu durum)
{
    switch (durum) {
    case ServisDurumu::beklemede:
        return Shade::orange500;
    case ServisDurumu::atandi:
        return Shade::blue500;
    case ServisDurumu::devamEdiyor:
        return Shade::purple500;
    case ServisDurumu::tamamlandi:
        return Shade::green500;
    case ServisDurumu::iptal:
        return Shade::grey500;
    case ServisDurumu::sahaTamamlandi:
        return Shade::teal500;
    }
    return Shade::grey500;
}

QLabel* ServisStyle::caption(const QString& text, QWidget* parent, const QString& name)
{
    QLabel* label = namedLabel(name, parent, text);
    label->setStyleSheet(QStringLiteral("color: grey;"));
    return label;
}

QLabel* ServisStyle::addCaptioned(QVBoxLayout* column, const QString& caption, const QString& text,
                                  QWidget* parent, bool wraps, const QString& name)
{
    // The parameter `caption` hides the function of that name, so the call has to be qualified.
    column->addWidget(ServisStyle::caption(caption, parent));
    QLabel* label = namedLabel(name, parent, text);
    label->setWordWrap(wraps);
    column->addWidget(label);
    return label;
}

QLabel* ServisStyle::slaLine(const ServisTalebi& talep, const QString& name, QWidget* parent)
{
    const auto sla = SlaService::evaluate(talep);
    // No level means no label at all, so a caller checks for null before adding the line to a
    // layout.
    if (!sla) {
        return nullptr;
    }
    auto* line = namedLabel(name, AppTheme::current().font(13, 600), parent, sla->sentence());
    line->setStyleSheet(QStringLiteral("color: %1;").arg(slaColor(sla->level).name()));
    return line;
}

QVBoxLayout* ServisStyle::statusCard(ServisDurumu durum, const QString& name, QVBoxLayout* column,
                                     QWidget* parent)
{
    const QColor color = durumColor(durum);
    const QColor fill = withAlpha(color, 0.10);
    // HexArgb writes the colour as #AARRGGBB; the default name() would drop the alpha and fill the
    // card with the solid colour.
    QFrame* card = roundedPanel(parent, name, fill.name(QColor::HexArgb));
    auto* row = new QHBoxLayout(card);
    row->addWidget(iconOnlyLabel(durumIcon(durum), color, 32, card));
    QVBoxLayout* lines = addTextColumn(row, -1);
    column->addWidget(card);
    return lines;
}

QColor slaColor(SlaLevel level)
{
    switch (level) {
    case SlaLevel::yesil:
        // fromRgba() reads 0xAARRGGBB, so the leading FF makes the colour opaque.
        return QColor::fromRgba(0xFF388E3C);
    case SlaLevel::sari:
        return QColor::fromRgba(0xFFEF6C00);
    case SlaLevel::kirmizi:
        return Shade::red700;
    }
    return QColor::fromRgba(0xFF388E3C);
}
