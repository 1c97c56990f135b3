#pragma once

#include <QString>

#include <exception>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The small pieces the two mail screens build their forms from.
namespace MailForm {

// A caption over an input, added to `layout`; the input is returned.
QLineEdit* addField(QBoxLayout* layout, QWidget* parent, const char* objectName,
                    const QString& caption, const QString& hint, int stretch = 0);
// A text button that shows or hides `help` under it, its arrow pointing up while shown.
QPushButton* addHelpToggle(QBoxLayout* layout, QWidget* parent, const QString& help);
QLabel* heading(const QString& text, QWidget* parent);
QLabel* note(const QString& text, QWidget* parent);

// The message for a connect or save that failed: "Kaydedilemedi: " and the reason when the
// secure store refused the password, else "Bağlanamadı: " and the reason.
QString failureText(const std::exception_ptr& failure);
QString notConnected(const QString& reason);

}  // namespace MailForm
