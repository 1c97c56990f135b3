#pragma once

#include <QCoroTask>

#include <exception>

#include "screens/shell/shell_page.h"

class LoadingStack;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

// A read-only cash view: the title with its subtitle strip and a "Yenile" button (also F5),
// then a spinner until the first read, and the page of figures. A failed first read shows the
// failure's sentence in place of the spinner; a failed refresh keeps the figures and names the
// failure in a snack bar. The view reads again after a write to the tables it shows.
class CashViewPage : public ShellPage {
    Q_OBJECT
public:
    bool isLoading() const { return m_loading; }
    bool isReading() const { return m_reading; }
    // The failure's sentence on the page; empty while there is none.
    QString errorText() const { return m_error; }

    // Reads again; the figures stay on screen meanwhile.
    virtual QCoro::Task<> load() = 0;

signals:
    // Emitted at the end of every read, failed or not.
    void loaded();

protected:
    CashViewPage(const QString& title, const QString& subtitle, const char* name,
                 const QStringList& tables, QWidget* parent);

    // The column of the scrolling page, filled by the view.
    QVBoxLayout* content() const { return m_content; }
    // False while a read is running: the caller does not start another.
    bool beginRead();
    // Ends a read: the figures are shown, or the failure is.
    void finishRead(const std::exception_ptr& failure);

private:
    QString m_name;
    QToolButton* m_refresh;
    LoadingStack* m_body;
    QScrollArea* m_scroll;
    QVBoxLayout* m_content;
    QString m_error;
    bool m_loading = true;
    bool m_reading = false;
};
