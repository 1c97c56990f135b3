#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

#include "engine/sla_service.h"
#include "models/servis_talebi.h"

// How the service screens show a request's state and its response-time level.
namespace ServisStyle {

// Material red 700: an urgent request, a missed response time, a refusal.
inline const QColor kRed(0xD3, 0x2F, 0x2F);

// Material icon name of the state.
QString durumIcon(ServisDurumu durum);
QColor durumColor(ServisDurumu durum);

// A flat icon button of a page's head, named `name`, in the text colour of `parent`.
QToolButton* toolAction(const QString& icon, const QString& tip, const QString& name,
                        QWidget* parent);
// A grey line that names what follows it.
QLabel* caption(const QString& text, QWidget* parent);
// The state's card, named `name`, at the end of `column`: the state's icon on its colour at a
// tenth, beside the column returned for the card's lines.
QVBoxLayout* statusCard(ServisDurumu durum, const QString& name, QVBoxLayout* column,
                        QWidget* parent);

}  // namespace ServisStyle

// Material green 700, orange 800 and red 700.
QColor slaColor(SlaLevel level);
