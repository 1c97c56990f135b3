#pragma once

#include <QString>

#include <QCoroTask>

#include <exception>
#include <functional>

#include "widgets/scroll_page.h"
#include "widgets/shell_page.h"

class LoadingStack;
class QBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// A mail page: under its subtitle the spinner named `spinnerName` until the first read, then the
// scrolling column that the page fills; the page's stored account read once it is in place.
class MailPage : public ShellPage {
public:
    bool isLoading() const { return m_loading; }
    bool isBusy() const { return m_busy; }
    bool isConfigured() const { return m_configured; }

protected:
    MailPage(const QString& title, const QString& subtitle, const char* spinnerName,
             QWidget* parent);

    // Reads the stored account and shows it.
    virtual QCoro::Task<> load() = 0;
    // Starts load() once the page is in place.
    void loadWhenShown();
    // The spinner while loading, else the column.
    void showPages();

    ScrollPage::Column m_column;
    bool m_loading = true;
    bool m_configured = false;
    bool m_busy = false;

private:
    LoadingStack* m_pages;
};

// The small pieces the two mail screens build their forms from.
namespace MailForm {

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

// A text button that shows or hides `help` under it, its arrow pointing up while shown.
QPushButton* addHelpToggle(QBoxLayout* layout, QWidget* parent, const QString& help);
// A form's title, wrapping, named `name` where one is given.
QLabel* heading(const QString& text, QWidget* parent, const QString& name = {});

// The message for a connect or save that failed: "Kaydedilemedi: " and the reason when the
// secure store refused the password, else "Bağlanamadı: " and the reason.
QString failureText(const std::exception_ptr& failure);
QString notConnected(const QString& reason);

}  // namespace MailForm
