#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QDialog;
class QLabel;
class QLineEdit;
class QVBoxLayout;

#include "engine/sla_service.h"
#include "models/servis_talebi.h"

// How the service screens show a request's state and its response-time level.
namespace ServisStyle {

// The column of a small dialog under its bold title, which is also the window's title.
QVBoxLayout* dialogColumn(QDialog* dialog, const QString& title);

// The red message under `field`, hidden until shown and again once the field is edited.
QLabel* fieldError(QLineEdit* field, const QString& name, QVBoxLayout* column);
// Shows a validator's message in `error`; true when there was one.
bool showFieldError(QLabel* error, const std::optional<QString>& message);

// Material icon name of the state.
QString durumIcon(ServisDurumu durum);
QColor durumColor(ServisDurumu durum);
// An amount put back into a field so that it reads back as itself: "249.9", "12,125", "1500".
QString amountText(double amount);

}  // namespace ServisStyle

// Material green 700, orange 800 and red 700.
QColor slaColor(SlaLevel level);
