#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

#include "widgets/progress_dialog.h"

// Answers the next modal dialog that opens (past the spinner of long work): once it is the active
// modal widget, the action runs on it (select a file, press a button, reject). Polls until the
// dialog shows.
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(QWidget*)> action) : m_action(std::move(action))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // The spinner of long work asks nothing: the dialog after it is the one answered.
            if (modal && modal->isVisible() && !qobject_cast<ProgressDialog*>(modal)) {
                m_timer.stop();
                m_seen = modal->metaObject()->className();
                m_action(modal);
            }
        });
        m_timer.start();
    }

    // The class name of the dialog that was answered; empty when none opened.
    const QString& seen() const { return m_seen; }

private:
    std::function<void(QWidget*)> m_action;
    QTimer m_timer;
    QString m_seen;
};
