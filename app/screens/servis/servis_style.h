#pragma once

#include <QColor>
#include <QString>

#include "engine/sla_service.h"
#include "models/servis_talebi.h"

// How the service screens show a request's state and its response-time level.
namespace ServisStyle {

// Material icon name of the state.
QString durumIcon(ServisDurumu durum);
QColor durumColor(ServisDurumu durum);

}  // namespace ServisStyle

// Material green 700, orange 800 and red 700.
QColor slaColor(SlaLevel level);
