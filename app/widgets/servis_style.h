#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

#include "engine/sla_service.h"
#include "models/servis_talebi.h"

// How the service screens, and the equipment's service history, show a request's state and its
// response-time level.
namespace ServisStyle {

// Material icon name of the state.
QString durumIcon(ServisDurumu durum);
QColor durumColor(ServisDurumu durum);

// A grey line that names what follows it, named `name` where one is given.
QLabel* caption(const QString& text, QWidget* parent, const QString& name = {});
// The caption, then `text` under it (wrapping when asked, named `name` where one is given), at
// the end of `column`; the text's label is returned.
QLabel* addCaptioned(QVBoxLayout* column, const QString& caption, const QString& text,
                     QWidget* parent, bool wraps = false, const QString& name = {});
// The request's response-time line in its level's colour, named `name`; none without a level.
QLabel* slaLine(const ServisTalebi& talep, const QString& name, QWidget* parent);
// The state's card, named `name`, at the end of `column`: the state's icon on its colour at a
// tenth, beside the column returned for the card's lines.
QVBoxLayout* statusCard(ServisDurumu durum, const QString& name, QVBoxLayout* column,
                        QWidget* parent);

}  // namespace ServisStyle

// Material green 700, orange 800 and red 700.
QColor slaColor(SlaLevel level);
