#pragma once

class QString;
class QWidget;

// "Şablonu Sil": asks whether the template named `name` goes, with "Sil" as yes. True only for
// yes while `page` is still shown.
bool confirmTemplateDeletion(QWidget* page, const QString& name);
