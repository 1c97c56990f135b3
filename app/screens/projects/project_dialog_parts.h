#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

#include "models/stok_malzeme.h"

class CutCornerDialog;
class LinkChoice;
class MoneyField;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The pieces every dialog of a project is made of, said once for this folder. A local stand-in:
// the shared form dialog announced for all record dialogs takes their place once it lands.
namespace ProjectDialogParts {

// The dialog's column under its title (also the window's title), at least `width` wide.
QVBoxLayout* column(CutCornerDialog* dialog, const QString& title, int width = 400,
                    bool wrapTitle = false);
// A label over a line edit named `name`.
QLineEdit* addLine(QBoxLayout* into, QWidget* owner, const char* name, const QString& label,
                   const QString& text = {});
// A field's message in the error colour, hidden until shown.
QLabel* addMessage(QBoxLayout* into, QWidget* owner, const char* name, bool wrap = false);
// Shows `text` in `label`; an empty text hides it.
void showMessage(QLabel* label, const QString& text);

// "Stoktan seç (opsiyonel)" over `materials`, which it puts in plain character order by name
// (upper case before lower case), "— elle gir —" for none and `stored` chosen; none without
// materials.
LinkChoice* addStockChoice(QBoxLayout* into, QWidget* owner, const QString& name,
                           QList<StokMalzeme>& materials, std::optional<qint64> stored);
// What a material picked from the stock fills in: its name, its unit and a cost price above 0.
void fillFromMaterial(const StokMalzeme* material, QLineEdit* description, QLineEdit* unit,
                      MoneyField* cost);

}  // namespace ProjectDialogParts

// The day a payment or an invoice is dated: the moment the dialog opened until a day is picked
// (from the start of that day), shown as "dd MMM yyyy" on a button that opens the calendar.
class ProjectDayButton {
public:
    ProjectDayButton(QWidget* owner, const char* name);
    QPushButton* button() const { return m_button; }
    qint64 dateMs() const;
    void setDay(const QDate& day);

private:
    void show();

    QPushButton* m_button;
    qint64 m_openedAt;
    std::optional<QDate> m_day;
};
