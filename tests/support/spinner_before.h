#pragma once

#include <QApplication>
#include <QEvent>

#include <functional>
#include <utility>

#include "widgets/progress_dialog.h"

// While this lives, notes whether the spinner of long work showed before `done` said the work's
// result had arrived. Seen as it shows, so a result that comes at once is judged the same.
class SpinnerBefore : public QObject {
public:
    explicit SpinnerBefore(std::function<bool()> done) : m_done(std::move(done))
    {
        qApp->installEventFilter(this);
    }
    ~SpinnerBefore() override { qApp->removeEventFilter(this); }

    bool shown() const { return m_shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<ProgressDialog*>(watched) && !m_done()) {
            m_shown = true;
        }
        return false;
    }

private:
    std::function<bool()> m_done;
    bool m_shown = false;
};
