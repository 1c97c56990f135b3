#pragma once

#include <QString>

#include <QCoroTask>

#include <exception>
#include <functional>

#include "widgets/scroll_page.h"

class LoadingStack;
class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The small pieces the two mail screens build their forms from.
namespace MailForm {

// The body of a mail page under its subtitle: the spinner named `spinnerName` until the first
// read, then the scrolling column that the page fills.
struct Body {
    LoadingStack* pages;
    ScrollPage::Column content;
};
Body addBody(QVBoxLayout* layout, QWidget* page, const QString& subtitle, const char* spinnerName);
// A cut-corner card named `name` holding a column with `spacing`; the column is returned.
QVBoxLayout* addCard(QWidget* parent, const char* name, int spacing);
// The filled button that ends a form card.
QPushButton* mainButton(const QString& text, QWidget* parent, const char* name);

// A read that failed: friendlyError's sentence over `page` while it is still there.
void showReadFailure(QWidget* page, const std::exception_ptr& failure);
// Asks whether the stored connection goes (`detail` says what is lost), then removes it with
// `remove` and reads the page again with `reload`.
QCoro::Task<> confirmRemoval(QWidget* page, QString detail, std::function<QCoro::Task<>()> remove,
                             std::function<QCoro::Task<>()> reload);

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
