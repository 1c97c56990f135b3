#pragma once

#include <QCoroTask>

#include "widgets/report_frame.h"
#include "widgets/shell_page.h"

class QVBoxLayout;

// A read-only cash view: the title with its subtitle strip and a "Yenile" button (also F5),
// then a spinner until the first read, and the page of figures. A failed first read shows the
// failure's sentence in place of the spinner; a failed refresh keeps the figures and names the
// failure in a snack bar. The view reads again after a write to the tables it shows.
class CashViewPage : public ShellPage {
    Q_OBJECT
public:
    bool isLoading() const { return m_frame->isLoading(); }
    // The failure's sentence on the page; empty while there is none.
    QString errorText() const { return m_frame->errorText(); }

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
    // Reads through frame()->read<T>(fetch, fill).
    ReportFrame* frame() const { return m_frame; }

private:
    ReportFrame* m_frame;
    QVBoxLayout* m_content;
};
